#pragma once

#include <QString>
#include <QVector>

namespace tarvo {

class DataGrid;

// One data row of a worksheet as the comparison sees it.
struct DiffRowText {
    int row = 0; // grid row, 0 when the row is not in that sheet
    QString code, name, place, variable, formula, quantity, unit, price, total;
};

// A row added, removed or changed between two versions of a worksheet.
struct RowChange {
    enum Kind { Added, Removed, Changed };
    Kind kind = Changed;
    DiffRowText before; // row 0 for an added row
    DiffRowText after;  // row 0 for a removed row
    bool moved = false; // a matched row whose place among the others changed
    long double quantityDelta = 0; // after − before, as displayed (0 counts for empty)
    long double totalDelta = 0;
};

// The quantities and 合价 of one item name in both versions.
struct ItemTotals {
    QString name;
    long double quantityBefore = 0, quantityAfter = 0;
    long double totalBefore = 0, totalAfter = 0;
};

struct SheetDiff {
    QVector<RowChange> changes; // in the order of the new sheet, removed rows where they stood
    QVector<ItemTotals> items;  // items whose quantity or 合价 changed, in order of first appearance
    bool same() const { return changes.isEmpty(); }
};

// Compares two worksheets' data rows. Rows are matched by norm code, item
// name and location; rows with the same key are matched in their order. A
// matched row is changed when its variable, formula, quantity, unit, base
// price or 合价 differ, and moved when it changed place among the matched
// rows. Empty rows are left out.
SheetDiff CompareSheets(const DataGrid &before, const DataGrid &after);

} // namespace tarvo

/*
 * Builds the variable list from a worksheet in two passes over its data rows. The first pass
 * gathers, per exact name in column col::kVariable, the count, the quantity sum and the last row,
 * and counts the distinct names. The second pass writes one list row whenever it reaches a name's
 * last row, so the list follows the order of those last rows. setUp shapes the grid; build calls
 * it itself before filling. insertSumRow reads a list made by build and writes a "sum(NAME)" row
 * back into the worksheet.
 */
#include "reports/variablelist.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "reports/sumgrid.h"
#include "worksheet/columns.h"
#include "worksheet/editcommands.h"
#include "worksheet/worksheet.h"

#include <QHash>

namespace tarvo::variablelist {

namespace {

const sumgrid::Column kColumns[] = {
    {u"", 30, HAlign::Default},       {u"项目名称", 150, HAlign::Left},
    {u"变量名", 60, HAlign::Center},   {u"个数", 50, HAlign::Center},
    {u"合计", 80, HAlign::Right},     {u"单位", 40, HAlign::Center},
};

// Per-name tally of the first pass. lastRow stays 0 until the name is first seen; data rows start
// at 1, so 0 never clashes with a real row.
struct NameTotal {
    int lastRow = 0;
    int count = 0;
    double sum = 0;
};

} // namespace

void setUp(DataGrid &out)
{
    sumgrid::setUp(out, kColumns, -1);
}

void build(const DataGrid &sheet, DataGrid &out)
{
    setUp(out);
    out.beginUpdate();
    QHash<QString, NameTotal> totals;
    int listRows = 0;
    // Row 0 is the title row and is skipped; an empty variable cell never enters the list.
    for (int row = 1; row < sheet.rowCount(); ++row) {
        const QString &name = sheet.text(col::kVariable, row);
        if (name.isEmpty())
            continue;
        // operator[] inserts a zeroed tally on first sight, which the lastRow == 0 test below uses
        // to count each distinct name once.
        NameTotal &t = totals[name];
        if (t.lastRow == 0)
            ++listRows;
        t.lastRow = row;
        ++t.count;
        // A quantity that is not a number adds 0 but still counts toward count.
        t.sum += double(numberOrZero(sheet.text(col::kAmount, row)));
    }

    // One title row plus one row per distinct name, sized before any text is written.
    out.setRowCount(listRows + 1);
    const NumberFormat format{2, true};
    int target = 1;
    // The target <= listRows bound ends the walk once every name has been written, without reading
    // the trailing rows.
    for (int row = 1; row < sheet.rowCount() && target <= listRows; ++row) {
        const QString &name = sheet.text(col::kVariable, row);
        if (name.isEmpty())
            continue;
        const NameTotal t = totals.value(name);
        // Only a name's last row produces output. For example, "A" at rows 3 and 7 has lastRow 7,
        // so row 3 is skipped and row 7 writes count 2 along with row 7's item name and unit.
        if (t.lastRow != row)
            continue;
        out.setText(kName, target, sheet.text(col::kName, row));
        out.setText(kVariable, target, name);
        out.setText(kCount, target, QString::number(t.count));
        out.setText(kSum, target, format.format(t.sum));
        out.setText(kUnit, target, sheet.text(col::kUnit, row));
        ++target;
    }
    // Numbering runs after filling, so it covers exactly the rows written above.
    sumgrid::numberRows(out);
    out.endUpdate();
}

int insertSumRow(Worksheet &sheet, const QRect &selection, const DataGrid &list, int listRow)
{
    // Rejects the title row, rows past the list and empty names before the worksheet is touched,
    // so -1 here means nothing changed.
    if (listRow < 1 || listRow >= list.rowCount() || list.text(kVariable, listRow).isEmpty())
        return -1;
    EditCommands(sheet).insertRows(QRect(selection.left(), selection.top(), selection.width(), 1));
    // The written row is the worksheet's current row after the insertion, not selection.top()
    // directly.
    const int row = sheet.currentCell().y();
    DataGrid &grid = sheet.grid();
    // Checks that the current row is a data row of the grid before writing into it.
    if (row < 1 || row >= grid.rowCount())
        return -1;
    grid.setText(col::kName, row, list.text(kName, listRow));
    grid.setText(col::kFormula, row,
                 QStringLiteral("sum(") + list.text(kVariable, listRow) + u')');
    grid.setText(col::kUnit, row, list.text(kUnit, listRow));
    return row;
}

} // namespace tarvo::variablelist

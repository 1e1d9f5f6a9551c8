/*
 * Turns a SheetDiff into the comparison table. The row count is fixed up front: one row per
 * change, plus a heading row and one row per item when there are item totals. Each RowChange then
 * fills one row, and the item totals follow under the tinted heading. delta() and kindText() turn
 * numbers and change kinds into the texts shown.
 */
#include "reports/comparetable.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "reports/sumgrid.h"
#include "worksheet/sheetdiff.h"

namespace tarvo::comparetable {

namespace {

const sumgrid::Column kColumns[] = {
    {u"", 30, HAlign::Default},        {u"变化", 40, HAlign::Center},
    {u"原行", 40, HAlign::Center},      {u"新行", 40, HAlign::Center},
    {u"定额编号", 70, HAlign::Left},    {u"项目名称", 130, HAlign::Left},
    {u"部位", 70, HAlign::Left},        {u"原公式", 150, HAlign::Left},
    {u"新公式", 150, HAlign::Left},     {u"原数量", 70, HAlign::Right},
    {u"新数量", 70, HAlign::Right},     {u"数量差", 70, HAlign::Right},
    {u"合价差", 80, HAlign::Right},
};

// Gives blank text for no change and puts a '+' in front of increases, so the sign always shows.
// For example, 2.5 with "0.00" becomes "+2.50", while a negative value keeps the sign that
// formatNumber writes.
QString delta(long double value, QStringView pattern)
{
    if (value == 0)
        return QString();
    const QString text = formatNumber(value, pattern);
    return value > 0 ? u'+' + text : text;
}

QString kindText(const RowChange &c)
{
    switch (c.kind) {
    case RowChange::Added:
        return QStringLiteral("增加");
    case RowChange::Removed:
        return QStringLiteral("删除");
    case RowChange::Changed:
        break;
    }
    // A changed row counts as 移动 only when it moved and both its formula and quantity texts are
    // equal. Any difference in either text makes it 修改, even if the row also moved.
    return c.moved && c.before.formula == c.after.formula && c.before.quantity == c.after.quantity
               ? QStringLiteral("移动")
               : QStringLiteral("修改");
}

} // namespace

void build(const SheetDiff &diff, DataGrid &out)
{
    sumgrid::setUp(out, kColumns, kName);
    out.beginUpdate();
    // The heading row is counted together with the item rows, so an empty item list adds neither
    // of them.
    const int itemRows = diff.items.isEmpty() ? 0 : int(diff.items.size()) + 1;
    out.setRowCount(1 + int(diff.changes.size()) + itemRows);
    int row = 1;
    for (const RowChange &c : diff.changes) {
        // The key columns come from the new side of the row, except for a removed row, which has
        // only its old side.
        const DiffRowText &key = c.kind == RowChange::Removed ? c.before : c.after;
        out.setText(kChange, row, kindText(c));
        // Only a row number above 0 is written; otherwise that side's row cell stays blank.
        if (c.before.row > 0)
            out.setText(kRowBefore, row, QString::number(c.before.row));
        if (c.after.row > 0)
            out.setText(kRowAfter, row, QString::number(c.after.row));
        out.setText(kCode, row, key.code);
        out.setText(kName, row, key.name);
        out.setText(kPlace, row, key.place);
        out.setText(kFormulaBefore, row, c.before.formula);
        out.setText(kFormulaAfter, row, c.after.formula);
        out.setText(kQuantityBefore, row, c.before.quantity);
        out.setText(kQuantityAfter, row, c.after.quantity);
        out.setText(kQuantityDelta, row, delta(c.quantityDelta, u"0.######"));
        out.setText(kTotalDelta, row, delta(c.totalDelta, u"0.00"));
        ++row;
    }
    if (itemRows > 0) {
        out.setText(kName, row, QStringLiteral("按项目汇总"));
        sumgrid::tintRow(out, row, sumgrid::kChapterColor);
        ++row;
        for (const ItemTotals &item : diff.items) {
            // An item without a name still gets a visible label, so its totals row is not left
            // unnamed.
            out.setText(kName, row, item.name.isEmpty() ? QStringLiteral("(无项目名称)") : item.name);
            out.setText(kQuantityBefore, row, formatNumber(item.quantityBefore, u"0.######"));
            out.setText(kQuantityAfter, row, formatNumber(item.quantityAfter, u"0.######"));
            out.setText(kQuantityDelta, row, delta(item.quantityAfter - item.quantityBefore, u"0.######"));
            out.setText(kTotalDelta, row, delta(item.totalAfter - item.totalBefore, u"0.00"));
            ++row;
        }
    }
    out.fitRowHeights(1, out.rowCount() - 1);
    out.endUpdate();
}

} // namespace tarvo::comparetable

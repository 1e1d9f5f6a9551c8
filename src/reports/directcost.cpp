/*
 * Builds the direct-cost table in three steps. The first step picks the sheet rows to keep, and
 * the second copies their texts into consecutive result rows and tints the chapter rows. The third
 * adds the copied total prices into the 合计 row, reading them back from the result grid so the sum
 * is taken from the same texts the table shows. Total prices that are not numbers are painted red
 * and returned as result rows.
 */
#include "reports/directcost.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "reports/sumgrid.h"
#include "worksheet/columns.h"

namespace tarvo::directcost {

namespace {

const sumgrid::Column kColumns[] = {
    {u"序号", 30, HAlign::Default}, {u"定额编号", 70, HAlign::Default},
    {u"项目名称", 200, HAlign::Left}, {u"单位", 40, HAlign::Center},
    {u"数量", 70, HAlign::Right},  {u"基价", 70, HAlign::Right},
    {u"合价", 70, HAlign::Right},
};

const QColor kInvalidColor{0xFF, 0x00, 0x00};

bool isChapter(const DataGrid &grid, int row)
{
    return grid.text(kCode, row) == QLatin1String("*");
}

} // namespace

void setUp(DataGrid &out)
{
    sumgrid::setUp(out, kColumns, kName);
}

QVector<int> build(const DataGrid &sheet, DataGrid &out, StatusSink *status)
{
    sumgrid::Progress progress(status, sheet.rowCount() - 1);
    setUp(out);
    out.beginUpdate();

    // Select and drop in one go: a dropped row would be deleted again at
    // once, so it is never written.
    QVector<int> taken;
    for (int row = 1; row < sheet.rowCount(); ++row) {
        progress.step(row);
        // Chapter rows are kept whatever their other cells hold. Any other row needs a total price
        // and at least one of a name or a quantity.
        const bool chapter = sheet.text(col::kCode, row) == QLatin1String("*");
        if (!chapter && sheet.text(col::kTotal, row).isEmpty())
            continue;
        if (!chapter && sheet.text(col::kName, row).isEmpty()
            && sheet.text(col::kAmount, row).isEmpty())
            continue;
        taken.append(row);
    }

    // The total row comes right after the kept rows. For example, 3 kept rows fill result rows 1
    // to 3, the total goes in row 4, and with the title row the grid has 5 rows.
    const int totalRow = int(taken.size()) + 1;
    out.setRowCount(totalRow + 1);
    for (int i = 0; i < taken.size(); ++i) {
        const int row = taken[i];
        const int target = i + 1;
        out.setText(kCode, target, sheet.text(col::kCode, row));
        out.setText(kName, target, sheet.text(col::kName, row));
        out.setText(kUnit, target, sheet.text(col::kUnit, row));
        out.setText(kAmount, target, sheet.text(col::kAmount, row));
        out.setText(kPrice, target, sheet.text(col::kPrice, row));
        out.setText(kTotal, target, sheet.text(col::kTotal, row));
        if (isChapter(out, target))
            sumgrid::tintRow(out, target, sumgrid::kChapterColor);
    }

    out.setText(kName, totalRow, kTotalCaption);
    QString total = QStringLiteral("0.00");
    QVector<int> invalid;
    // After each addition the total is turned back into two-decimal text. For example, 0.004 plus
    // 0.004 stays "0.00" at both steps, where exact addition would give 0.008.
    for (int row = 1; row < totalRow; ++row) {
        if (isChapter(out, row))
            continue;
        // readNumber gives no value for text that is not a number. Such a row is recorded and its
        // total painted red, but value_or still counts it as 0 in the sum.
        const auto value = readNumber(out.text(kTotal, row));
        if (!value) {
            invalid.append(row);
            CellStyle style = out.cellStyle(kTotal, row);
            style.fontColor = kInvalidColor;
            out.setCellStyle(kTotal, row, style);
        }
        // The running total is the formatted text, as the table shows it.
        total = formatNumber(numberOrZero(total) + value.value_or(0), u"0.00");
    }
    out.setText(kTotal, totalRow, total);
    out.fitRowHeights(1, out.rowCount() - 1);
    sumgrid::numberRows(out);
    out.endUpdate();
    return invalid;
}

} // namespace tarvo::directcost

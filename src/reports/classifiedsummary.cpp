/*
 * Builds the classified summary in two passes over the worksheet. The first pass keeps, for each
 * non-empty key, a running sum of the quantity column and the last row the key occurs on, and
 * counts the distinct keys. The second pass walks the sheet again and writes one result row at
 * each key's last occurrence, so result rows follow last-occurrence order. The shared sumgrid
 * helpers lay out, tint and number the table.
 */
#include "reports/classifiedsummary.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "reports/sumgrid.h"
#include "worksheet/columns.h"

#include <QHash>
#include <QVector>

namespace tarvo::classifiedsummary {

namespace {

// Result columns.
enum : int { kCode = 1, kName = 2, kPlace = 3, kUnit = 4, kTotal = 5, kRemark = 6 };

const sumgrid::Column kColumns[] = {
    {u"序号", 30, HAlign::Default},  {u"定额编号", 70, HAlign::Default},
    {u"项目名称", 200, HAlign::Left}, {u"部位", 100, HAlign::Left},
    {u"单位", 40, HAlign::Center},   {u"数量", 70, HAlign::Right},
    {u"备注", 70, HAlign::Default},
};

// A lastRow of 0 marks a key not seen yet; this works because data rows start at 1.
struct KeyTotal {
    int lastRow = 0;
    double sum = 0;
};

} // namespace

int keyColumn(Grouping grouping)
{
    switch (grouping) {
    case Grouping::ByName:
        return col::kName;
    case Grouping::ByLocation:
        return col::kPlace;
    case Grouping::ByCode:
        return col::kCode;
    }
    return col::kName;
}

QString groupingCaption(Grouping grouping)
{
    switch (grouping) {
    case Grouping::ByName:
        return QStringLiteral("按\"项目名称\"汇总");
    case Grouping::ByLocation:
        return QStringLiteral("按\"部位\"汇总");
    case Grouping::ByCode:
        return QStringLiteral("按\"定额编号\"汇总");
    }
    return QString();
}

void setUp(DataGrid &out)
{
    sumgrid::setUp(out, kColumns, kName);
}

void build(const DataGrid &sheet, Grouping grouping, DataGrid &out, StatusSink *status)
{
    const int key = keyColumn(grouping);
    sumgrid::Progress progress(status, sheet.rowCount() - 1);
    setUp(out);
    out.beginUpdate();

    // Sums accumulate in sheet order, as adding row by row would.
    QHash<QString, KeyTotal> totals;
    int resultRows = 0;
    for (int row = 1; row < sheet.rowCount(); ++row) {
        progress.step(row);
        const QString &k = sheet.text(key, row);
        if (k.isEmpty())
            continue;
        // totals[k] inserts a zeroed entry the first time a key appears, so resultRows ends up as
        // the number of distinct keys.
        KeyTotal &t = totals[k];
        if (t.lastRow == 0)
            ++resultRows;
        t.lastRow = row;
        // A quantity that is not a number adds 0; the value is narrowed to double before it is
        // added.
        t.sum += double(numberOrZero(sheet.text(col::kAmount, row)));
    }

    out.setRowCount(resultRows + 1);
    const NumberFormat format{3, true};
    int target = 1;
    progress.restart(resultRows);
    // The loop stops once every result row is written. Example: keys A, B, A on rows 1 to 3 give A
    // lastRow 3 and B lastRow 2, so B fills result row 1 and A fills result row 2.
    for (int row = 1; row < sheet.rowCount() && target <= resultRows; ++row) {
        const QString &k = sheet.text(key, row);
        if (k.isEmpty())
            continue;
        const KeyTotal t = totals.value(k);
        if (t.lastRow != row)
            continue;
        progress.step(target);
        out.setText(kCode, target, sheet.text(col::kCode, row));
        out.setText(kName, target, sheet.text(col::kName, row));
        // Column kPlace is filled only when grouping by location; for the other groupings it stays
        // empty.
        if (grouping == Grouping::ByLocation)
            out.setText(kPlace, target, sheet.text(col::kPlace, row));
        out.setText(kUnit, target, sheet.text(col::kUnit, row));
        out.setText(kTotal, target, format.format(t.sum));
        // The tint follows the code marker of the key's last occurrence, the same row the other
        // copied cells come from.
        const QString &marker = sheet.text(col::kCode, row);
        if (marker == QLatin1String("*"))
            sumgrid::tintRow(out, target, sumgrid::kChapterColor);
        else if (marker == QLatin1String("!"))
            sumgrid::tintRow(out, target, sumgrid::kSummaryLineColor);
        ++target;
    }
    out.fitRowHeights(1, out.rowCount() - 1);
    sumgrid::numberRows(out);
    out.endUpdate();
}

} // namespace tarvo::classifiedsummary

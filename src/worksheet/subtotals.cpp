#include "formula/numberformat.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <QHash>

namespace tarvo::rowfunctions {

namespace {

struct Group {
    QString key;   // as first met, blanks included
    QString value; // the quantity text, or the formatted running sum
};

} // namespace

void buildSummaryRow(RowFunctionContext &ctx, bool byName)
{
    DataGrid &grid = ctx.grid;
    const int keyColumn = byName ? col::kName : col::kPlace;
    const std::u16string_view marker = byName ? u"SUN" : u"SUB";
    QVector<Group> groups;
    QHash<QString, int> groupOfKey;  // case-folded key -> index
    QHash<QString, int> groupOfText; // key as written -> index
    QString units;
    for (int row = ctx.row + 1; row < grid.rowCount(); ++row) {
        if (rowtext::hasName(grid.text(col::kFormula, row), marker))
            break;
        const QString &key = grid.text(keyColumn, row);
        if (key.isEmpty())
            continue;
        const QStringView trimmed = QStringView(key).trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed == u"&")
            break; // a forced end of the range
        const QString &quantity = grid.text(col::kAmount, row);
        ctx.feed(row);
        // Locations repeat verbatim; only a text not met before is folded.
        int index = groupOfText.value(key, -1);
        if (index < 0) {
            const QString folded = key.toCaseFolded();
            index = groupOfKey.value(folded, -1);
            if (index < 0) {
                index = int(groups.size());
                groupOfKey.insert(folded, index);
                groups.append({key, quantity});
                units.append(u'\n');
                units.append(grid.text(col::kUnit, row));
                groupOfText.insert(key, index);
                continue;
            }
            groupOfText.insert(key, index);
        }
        {
            Group &g = groups[index];
            // A location seen once shows its quantity as it stands; a sum is
            // formatted like every quantity.
            g.value = formatNumber(numberOrZero(g.value) + numberOrZero(quantity), ctx.numberFormat);
        }
    }
    if (ctx.fedRows)
        return; // traced only: the row keeps its texts
    if (groups.isEmpty()) {
        grid.setText(col::kFormula, ctx.row, QString());
        return;
    }
    QString summary = QString::fromUtf16(marker.data(), qsizetype(marker.size()));
    for (const Group &g : std::as_const(groups)) {
        summary.append(u'\n');
        summary.append(g.key);
        summary.append(u'=');
        summary.append(g.value);
    }
    grid.setText(col::kFormula, ctx.row, summary);
    grid.setText(col::kUnit, ctx.row, units);
    grid.setText(col::kPlace, ctx.row, byName ? QStringLiteral("名称汇总") : QStringLiteral("部位汇总"));
    grid.setText(col::kSystem, ctx.row, summary.left(3));
    grid.fitRowHeights(ctx.row, ctx.row);
}

QString coordinatedSum(RowFunctionContext &ctx)
{
    const DataGrid &grid = ctx.grid;
    double sum = 0;
    for (int row = ctx.row + 1; row < grid.rowCount(); ++row) {
        if (grid.text(col::kCode, row) == QLatin1String("&"))
            continue;
        if (!grid.text(col::kName, row).isEmpty())
            break;
        ctx.feed(row);
        sum += double(numberOrZero(grid.text(col::kAmount, row)));
    }
    return formatNumber(sum, ctx.numberFormat);
}


} // namespace tarvo::rowfunctions

// Subtotal rows summarise the rows below them by location or item name. The
// sums are kept exact where the quantities allow and a pass works out the
// summaries of lower-case "sub" rows in one sweep; both must show exactly
// what adding and formatting the quantities one by one shows.

#include "formula/numberformat.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/recalc.h"
#include "worksheet/rowengine.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarvo;

namespace {

const QStringList kQuantities{"2.5", "0.1", "0.2", "-1.25", "3", "1.0000005", "0.3333333", "1e2", " 4.5 ",
                              "公式错误", "", "70000000.5", "0.000001", "-0", "5.", ".75", "12.000000"};
const QStringList kExactQuantities{"2.5", "0.1", "0.2", "-1.25", "3", " 4.5 ", "公式错误", "", "0.000001",
                                   "-0", "5.", ".75", "12.000000", "0.125"};

// The summary of rows first..last-1 by location, added and formatted one
// quantity at a time.
QString referenceSummary(const DataGrid &grid, int first, int last, const QString &format)
{
    QStringList keys;
    QHash<QString, int> index;
    QStringList values;
    for (int row = first; row < last; ++row) {
        const QString &key = grid.text(col::kPlace, row);
        if (key.trimmed().isEmpty())
            continue;
        const QString folded = key.toCaseFolded();
        const QString &quantity = grid.text(col::kAmount, row);
        if (!index.contains(folded)) {
            index.insert(folded, int(keys.size()));
            keys.append(key);
            values.append(quantity);
            continue;
        }
        QString &v = values[index.value(folded)];
        v = formatNumber(numberOrZero(v) + numberOrZero(quantity), format);
    }
    QString summary = keys.isEmpty() ? QString() : QStringLiteral("SUB");
    for (int i = 0; i < keys.size(); ++i)
        summary += u'\n' + keys.at(i) + u'=' + values.at(i);
    return summary;
}

QVector<QStringList> texts(const DataGrid &grid)
{
    QVector<QStringList> rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.colCount(); ++col)
            cells.append(grid.text(col, row));
        rows.append(cells);
    }
    return rows;
}

} // namespace

TEST(SubtotalRow, SumsShowWhatAddingAndFormattingOneByOneShows)
{
    std::mt19937 rng(4242);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const QStringList keys{"A", "a", "B", "b ", "", " "};
    for (const QString format : {"0.######", "0.00", "0", "0.00000"}) {
        for (int round = 0; round < 60; ++round) {
            Settings settings;
            Worksheet sheet(settings);
            sheet.applyNewContent();
            sheet.setNumberFormat(format);
            DataGrid &grid = sheet.grid();
            const int rows = 2 + pick(30);
            grid.beginUpdate();
            grid.setRowCount(rows + 3);
            for (int row = 2; row < rows + 2; ++row) {
                grid.setText(col::kPlace, row, keys.at(pick(keys.size())));
                grid.setText(col::kAmount, row, kQuantities.at(pick(kQuantities.size())));
            }
            grid.setText(col::kFormula, 1, "SUB");
            grid.endUpdate();
            const QString expected = referenceSummary(grid, 2, rows + 2, format);
            EvaluateRow(sheet, 1);
            ASSERT_EQ(grid.text(col::kFormula, 1), expected) << format.toStdString() << " round " << round;
        }
    }
}

// A pass over an imported sheet whose subtotal rows are still in lower case:
// each such row reads every row below it up to an upper-case one, other
// lower-case rows included, and the pass works those summaries out ahead.
// The sheet ends as evaluating its rows one by one from the top leaves it.
TEST(RecalcAll, LowerCaseSubtotalRowsSummariseAsRowByRowEvaluation)
{
    const QStringList places{"A", "a", "B", "一层", "一层 ", "", "&"};
    const QStringList subs{"sub", "Sub", "sUB", "SUB", "sun", "sub[小计]"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const QStringList &quantities = seed % 2 ? kExactQuantities : kQuantities;
        auto fill = [&](Worksheet &sheet) {
            std::mt19937 rng(seed);
            auto pick = [&](int n) { return int(rng() % unsigned(n)); };
            sheet.applyNewContent();
            sheet.onShown();
            sheet.setCurrentCell(1, 1);
            if (seed % 3 == 0)
                sheet.setNumberFormat("0.00");
            DataGrid &grid = sheet.grid();
            grid.beginUpdate();
            grid.setRowCount(260);
            for (int row = 1; row < 258; ++row) {
                const int kind = pick(10);
                grid.setText(col::kPlace, row, places.at(pick(places.size() - (seed % 4 ? 1 : 0))));
                grid.setText(col::kName, row, pick(3) ? QString() : QStringLiteral("墙"));
                grid.setText(col::kUnit, row, pick(2) ? "m2" : "m3");
                if (kind < 3) {
                    grid.setText(col::kFormula, row, subs.at(pick(subs.size() - (seed % 2 ? 2 : 0))));
                } else if (kind < 6) {
                    const QString q = quantities.at(pick(quantities.size()));
                    grid.setText(col::kFormula, row, readNumber(q) ? q.trimmed() : QString());
                    grid.setText(col::kAmount, row, q);
                } else {
                    grid.setText(col::kAmount, row, quantities.at(pick(quantities.size())));
                }
            }
            grid.endUpdate();
        };
        Settings settings;
        Worksheet a(settings);
        Worksheet b(settings);
        fill(a);
        fill(b);
        for (int row = 1; row < b.grid().rowCount(); ++row)
            EvaluateRow(b, row);
        RecalcAll(a);
        ASSERT_EQ(texts(a.grid()), texts(b.grid())) << "seed " << seed;
    }
}

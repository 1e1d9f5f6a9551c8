/*
 * Builds a take-off worksheet for benchmarks that is the same for the same seed. A seeded
 * Generator supplies random picks, decimal numbers and arithmetic formulas drawn from fixed word
 * lists. generateSheet walks the rows and uses each row number to choose chapter headings, SUB
 * rows, item rows, variable definitions and the kind of formula. All text is written between
 * beginUpdate and endUpdate. Both RecalculatedSheet constructors call generateSheet and then
 * onShown, and only the outer one goes on to RecalcAll.
 */
#include "sheetgen.h"

#include "worksheet/recalc.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QRandomGenerator>
#include <QStringList>

namespace tarvo::bench {

namespace {

const QStringList kItems{"砖墙", "混凝土柱", "现浇梁", "楼板", "抹灰", "地面找平", "防水层", "门", "窗", "吊顶"};
const QStringList kPlaces{"一层", "二层", "三层", "A轴", "B轴", "C轴", "屋面", "地下室"};
const QStringList kUnits{"m", "m2", "m3", "t", "kg", "个"};
const QStringList kNotes{"墙长", "墙高", "扣门窗", "梁长", "厚", "宽"};

class Generator
{
public:
    explicit Generator(unsigned seed) : mRng(seed) {}

    // QRandomGenerator::bounded(n) gives 0 to n-1, and the same seed gives the same sequence of
    // picks, hence the same sheet.
    int pick(int n) { return int(mRng.bounded(n)); }
    QString number(int whole, int decimals)
    {
        // The whole part is 1 to whole, never 0, and each decimal digit is 0 to 9, so number(9, 2)
        // gives 1.00 to 9.99.
        QString text = QString::number(1 + pick(whole));
        if (decimals > 0) {
            text += u'.';
            for (int i = 0; i < decimals; ++i)
                text += QChar(u'0' + pick(10));
        }
        return text;
    }
    QString note() { return u'[' + kNotes.at(pick(kNotes.size())) + u']'; }
    QString arithmetic()
    {
        switch (pick(5)) {
        case 0:
            return note() + QStringLiteral("(%1+%2)*2*%3").arg(number(9, 2), number(9, 2), number(2, 2));
        case 1:
            return QStringLiteral("%1*%2%3").arg(number(20, 2), number(5, 2), note());
        case 2:
            // Full-width parentheses are used here, unlike in the other shapes.
            return QStringLiteral("（%1-%2*%3）*%4").arg(number(30, 2), number(2, 1), number(3, 1), number(4, 2));
        case 3:
            // Subtracts a number written with no leading zero, such as .5.
            return QStringLiteral("%1*%2*%3-.%4").arg(number(9, 2), number(9, 2), number(2, 2), QString::number(1 + pick(9)));
        default:
            return QStringLiteral("%1+%2+%3").arg(number(99, 2), number(99, 2), number(99, 1));
        }
    }

private:
    QRandomGenerator mRng;
};

} // namespace

void generateSheet(Worksheet &sheet, int rows, unsigned seed)
{
    Generator g(seed);
    sheet.applyNewContent();
    DataGrid &grid = sheet.grid();
    grid.beginUpdate();
    // One row more than asked for, because data rows run from 1 to rows.
    grid.setRowCount(rows + 1);
    // Variables are named per block of rows (B12L3: block 12, family L,
    // number 3), so a SUM over a family adds the rows of one block.
    int block = 0;
    int serial = 0;
    QStringList defined; // names defined so far in this block
    for (int row = 1; row <= rows; ++row) {
        // Blocks are 500 rows each: rows 1 to 500 are block 0 and row 501 starts block 1 (501 /
        // 500 = 1). The defined list restarts, so formulas refer only to names from their own
        // block.
        if (row % 500 == 1) {
            block = row / 500;
            defined.clear();
        }
        auto set = [&](int col, const QString &text) { grid.setText(col, row, text); };
        // Rows 1, 201, 401 and so on are chapter headings with no formula; row 201 gives chapter
        // 201 / 200 + 1 = 2.
        if (row % 200 == 1) {
            set(col::kCode, QStringLiteral("*"));
            set(col::kName, QStringLiteral("第%1章").arg(row / 200 + 1));
            continue;
        }
        if (row % 300 == 2) {
            set(col::kFormula, QStringLiteral("SUB")); // as every saved sheet holds it
            continue;
        }
        // Only rows 3, 13, 23 and so on start an item with code, name and price; the rows between
        // add only place, unit and formula.
        if (row % 10 == 3) {
            set(col::kCode, QStringLiteral("0%1-%2").arg(1 + g.pick(9)).arg(100 + g.pick(900)));
            set(col::kName, kItems.at(g.pick(kItems.size())));
            set(col::kPrice, g.number(500, 2));
        }
        set(col::kPlace, kPlaces.at(g.pick(kPlaces.size())));
        set(col::kUnit, kUnits.at(g.pick(kUnits.size())));
        QString formula;
        // The checks are tried in this order, so the first that matches wins. Row 150 gets sumj,
        // row 175 gets SUMU, and rows 20, 70, 120 get a SUM over the block's family.
        if (row % 100 == 50) {
            formula = QStringLiteral("sumj(B%1L)").arg(block);
        } else if (row % 100 == 75) {
            formula = QStringLiteral("SUMU(%1)").arg(2 + g.pick(4));
        } else if (row % 50 == 20) {
            formula = QStringLiteral("SUM(B%1L)*%2").arg(block).arg(g.number(3, 1));
        } else if (row % 5 == 4 && !defined.isEmpty()) {
            formula = defined.at(g.pick(defined.size())) + QStringLiteral("*%1").arg(g.number(4, 2)) + g.note();
        } else {
            formula = g.arithmetic();
        }
        // Every seventh row names its quantity. serial never resets, so names stay unique across
        // blocks. The name is added to defined only after this row's formula was chosen, so a row
        // never refers to itself.
        if (row % 7 == 0) {
            const QString name = QStringLiteral("B%1L%2").arg(block).arg(++serial);
            set(col::kVariable, name);
            defined.append(name);
        }
        set(col::kFormula, formula);
    }
    grid.endUpdate();
}

RecalculatedSheet::RecalculatedSheet(int rows, unsigned seed)
{
    generateSheet(sheet, rows, seed);
    sheet.onShown();
    RecalcAll(sheet);
}

// Stops before RecalcAll, so the quantities stay as generated.
RecalculatedSheet::Unrecalculated::Unrecalculated(int rows, unsigned seed)
{
    generateSheet(sheet, rows, seed);
    sheet.onShown();
}

} // namespace tarvo::bench

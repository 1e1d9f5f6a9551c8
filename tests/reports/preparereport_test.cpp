/*
 * Tests PrepareReport, which copies a Worksheet's grid into a separate print grid and transforms
 * the copy according to Settings: printRep swaps operator signs, printDeh keeps only coded rows,
 * long subtotal formulas are split into rows, trailing empty rows are dropped, and row heights and
 * font come from the settings. The Sheet helper writes cells without evaluation and returns
 * PrepareReport's result, which the tests compare with the print grid's row count, header row
 * included. The worksheet itself must come out unchanged, which one test checks against a saved
 * snapshot.
 */
#include "reports/preparereport.h"

#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "platform/statussink.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "gridcompare.h"
#include "qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// A new worksheet whose rows are written without evaluation, so the print
// copy's input is exactly what a test sets.
struct Sheet {
    Sheet()
    {
        sheet.applyNewContent();
        sheet.onShown();
    }
    // Cells of one row: column -> text.
    void row(int r, std::initializer_list<std::pair<int, QString>> cells)
    {
        DataGrid &g = sheet.grid();
        // Grows the grid to r + 1 rows first so that row r exists; beginUpdate/endUpdate frame the
        // writes.
        g.beginUpdate();
        if (r >= g.rowCount())
            g.setRowCount(r + 1);
        for (const auto &[c, text] : cells)
            g.setText(c, r, text);
        g.endUpdate();
    }
    int prepare() { return PrepareReport(sheet, pgrid); }
    QStringList column(int c, int from, int to) const
    {
        QStringList out;
        // from and to are both inclusive.
        for (int r = from; r <= to; ++r)
            out.append(pgrid.text(c, r));
        return out;
    }

    Settings settings;
    Worksheet sheet{settings};
    DataGrid pgrid;
};

// Builds count lines joined by newlines, the first line followed by prefix1 onward; e.g. lines(3,
// "", "m") gives "\nm1\nm2".
QString lines(int count, const QString &first, const QString &prefix)
{
    QStringList out{first};
    for (int i = 1; i < count; ++i)
        out.append(prefix + QString::number(i));
    return out.join(u'\n');
}

} // namespace

TEST(ReplaceOperatorSigns, SignsOutsideAnnotationsOnly)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"2*3/4[长*宽]", "2×3÷4[长*宽]"},
        {"[长*宽]2*3", "[长*宽]2×3"},
        {"[a[b*c]d/e]f*g", "[a[b*c]d/e]f×g"},
        // Counted from the character to the end, so an unclosed "[" does not
        // protect what follows it, while a stray "]" protects what precedes it.
        {"[x*y", "[x×y"},
        {"x*y]/2", "x*y]÷2"},
        {"a]*b", "a]×b"},
        {"1/2/3", "1÷2÷3"},
        {"3.6+2", "3.6+2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report::replaceOperatorSigns(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PrepareReport, CopiesTheWholeWorksheetAndLeavesItAlone)
{
    Sheet s;
    s.row(1, {{col::kCode, "1-1"}, {col::kFormula, "2*3"}, {col::kAmount, "6"}});
    CellStyle bold;
    bold.bold = true;
    s.sheet.grid().setCellStyle(col::kName, 1, bold);
    s.sheet.grid().setColWidth(col::kRemark, 99);
    s.sheet.grid().addMergedArea(QRect(2, 2, 2, 1));
    s.sheet.grid().setRowHeight(1, 40);
    s.settings.printRep = 0;
    DataGrid before;
    QString reason;
    // A byte round trip through gridfile yields an independent snapshot for checking that the
    // worksheet was left as it was.
    ASSERT_TRUE(gridfile::fromBytes(gridfile::toBytes(s.sheet.grid()), before, &reason));

    // Header row plus the one data row gives 2.
    EXPECT_EQ(s.prepare(), 2);
    EXPECT_TRUE(tarvo::testing::sameGrid(s.sheet.grid(), before));
    // Untransformed, the copy equals the sheet apart from the print row heights.
    before.setRowHeight(0, 23);
    before.setDefaultRowHeight(21);
    EXPECT_TRUE(tarvo::testing::sameGrid(s.pgrid, before));
    EXPECT_TRUE(s.pgrid.isColHidden(col::kSystem));
}

TEST(PrepareReport, PrintRepReplacesSignsExceptInSubtotalFormulas)
{
    Sheet s;
    s.row(1, {{col::kFormula, "2*3/4[长*宽]"}});
    s.row(2, {{col::kFormula, "SUB\n墙:2*3"}});
    s.row(3, {{col::kFormula, "SUN/2"}});
    s.row(4, {{col::kFormula, "SUJ*2"}});
    s.row(5, {{col::kName, "a*b"}});
    s.settings.printRep = 1;
    s.prepare();
    // Formulas starting with SUB or SUN keep their signs, SUJ does not, and the name column is
    // never changed.
    EXPECT_EQ(s.column(col::kFormula, 1, 5),
              (QStringList{"2×3÷4[长*宽]", "SUB\n墙:2*3", "SUN/2", "SUJ×2", ""}));
    EXPECT_EQ(s.pgrid.text(col::kName, 5), "a*b");

    // With the flag off the copy is rebuilt from the sheet, not from the previous copy.
    s.settings.printRep = 0;
    s.prepare();
    EXPECT_EQ(s.pgrid.text(col::kFormula, 1), "2*3/4[长*宽]");
}

TEST(PrepareReport, PrintDehKeepsOnlyRowsWithANormCode)
{
    Sheet s;
    s.row(1, {{col::kCode, "*"}, {col::kName, "第一章"}});
    s.row(2, {{col::kCode, "1-1"}, {col::kFormula, "1"}});
    s.row(3, {{col::kCode, "  "}, {col::kFormula, "2"}});
    s.row(4, {{col::kFormula, "3"}});
    s.row(5, {{col::kCode, "1-2"}, {col::kFormula, "4"}});
    s.settings.printDeh = 1;
    // Rows 3 and 4 have a blank or missing code and are dropped; the "*" chapter row stays, giving
    // the header plus 3 rows.
    EXPECT_EQ(s.prepare(), 4);
    EXPECT_EQ(s.pgrid.rowCount(), 4);
    EXPECT_EQ(s.column(col::kCode, 1, 3), (QStringList{"*", "1-1", "1-2"}));
    EXPECT_EQ(s.column(col::kFormula, 1, 3), (QStringList{"", "1", "4"}));
    EXPECT_EQ(s.pgrid.text(0, 0), "序号");

    // Merged areas follow their rows when rows go.
    Sheet m;
    m.row(1, {{col::kFormula, "x"}});
    m.row(2, {{col::kCode, "1-1"}, {col::kName, "merged"}});
    m.sheet.grid().addMergedArea(QRect(col::kName, 2, 2, 1));
    m.settings.printDeh = 1;
    EXPECT_EQ(m.prepare(), 2);
    EXPECT_EQ(m.pgrid.text(col::kName, 1), "merged");
    // The merged area moves up one row along with its row.
    EXPECT_EQ(m.pgrid.mergedAreas(), QVector<QRect>{QRect(col::kName, 1, 2, 1)});
}

TEST(PrepareReport, LongSubtotalRowsSplitIntoSummaryLines)
{
    Sheet s;
    s.row(1, {{col::kName, "墙体"}, {col::kFormula, "1"}});
    s.row(2, {{col::kName, "SUB 汇总"}, {col::kFormula, lines(32, "SUB", "部位")},
              {col::kUnit, lines(3, "", "m")}, {col::kSystem, "SUB"}, {col::kRemark, "gone"}});
    s.row(3, {{col::kName, "short"}, {col::kFormula, lines(31, "SUB", "x")}});
    s.row(4, {{col::kName, "名称"}, {col::kFormula, lines(33, "SUN", "名")}});
    s.row(5, {{col::kFormula, "last"}});

    // Header 1, row 1, row 2 split into 31, row 3, row 4 split into 32, and row 5 give 67.
    EXPECT_EQ(s.prepare(), 1 + 1 + 31 + 1 + 32 + 1);
    // Row 2 became 31 rows, one per line after the marker.
    for (int k = 1; k <= 31; ++k) {
        const int r = 1 + k;
        EXPECT_EQ(s.pgrid.text(col::kCode, r), "!") << r;
        EXPECT_EQ(s.pgrid.text(col::kName, r), "SUB 汇总") << r;
        EXPECT_EQ(s.pgrid.text(col::kPlace, r), "部位汇总(SUB)") << r;
        EXPECT_EQ(s.pgrid.text(col::kFormula, r), QStringLiteral("部位%1").arg(k)) << r;
        EXPECT_EQ(s.pgrid.text(col::kRemark, r), "") << r;
        EXPECT_EQ(s.pgrid.text(col::kSystem, r), "") << r;
    }
    // Unit lines are matched by position after the marker, so the third split row, which has no
    // unit line, gets none.
    EXPECT_EQ(s.column(col::kUnit, 2, 4), (QStringList{"m1", "m2", ""}));
    // A subtotal of 31 lines prints as one tall row.
    EXPECT_EQ(s.pgrid.text(col::kName, 33), "short");
    // 31 lines, marker included, is below the split size, so row 3 keeps its whole formula.
    EXPECT_EQ(s.pgrid.text(col::kFormula, 33), lines(31, "SUB", "x"));
    // The SUN pass follows with its own label.
    EXPECT_EQ(s.pgrid.text(col::kPlace, 34), "名称汇总(SUN)");
    EXPECT_EQ(s.pgrid.text(col::kFormula, 34), "名1");
    // The 32 SUN lines fill rows 34 to 65, so the last data row lands at 66.
    EXPECT_EQ(s.pgrid.text(col::kFormula, 65), "名32");
    EXPECT_EQ(s.pgrid.text(col::kFormula, 66), "last");
}

TEST(PrepareReport, TrailingEmptyRowsAreNotPrinted)
{
    Sheet blank;
    // An empty worksheet prints the header row alone.
    EXPECT_EQ(blank.prepare(), 1);

    Sheet s;
    s.row(2, {{col::kFormula, "1"}});
    s.row(5, {{col::kName, "x"}});
    // The last non-empty row is 5, so rows 0 to 5 make 6.
    EXPECT_EQ(s.prepare(), 6); // the blank rows 1, 3 and 4 between print

    Sheet last;
    last.row(50, {{col::kRemark, "end"}});
    EXPECT_EQ(last.prepare(), 51);

    // Any cell counts, the hidden marker column too.
    Sheet marker;
    marker.row(7, {{col::kSystem, "SUB"}});
    EXPECT_EQ(marker.prepare(), 8);
}

TEST(PrepareReport, RowHeightsFontAndStatusFromTheSettings)
{
    struct Status : NullStatusSink {
        void showProgress(int maximum) override { events.append(QStringLiteral("show %1").arg(maximum)); }
        void hideProgress() override { events.append(QStringLiteral("hide")); }
        void setPanelText(int panel, const QString &text) override
        {
            if (panel == 1)
                events.append(text);
        }
        QStringList events;
    } status;
    Sheet s;
    s.sheet.setStatusSink(&status);
    s.settings.fontName = QStringLiteral("黑体");
    s.settings.fontSize = 12;
    s.prepare();
    EXPECT_EQ(s.pgrid.rowHeight(0), 23);
    EXPECT_EQ(s.pgrid.defaultRowHeight(), 21);
    EXPECT_EQ(s.pgrid.fontName(), "黑体");
    EXPECT_EQ(s.pgrid.fontSize(), 12);
    // Order expected: panel 1 text, progress shown with 50, hidden, then panel 1 cleared.
    EXPECT_EQ(status.events, (QStringList{"正在准备报表", "show 50", "hide", ""}));

    // Once rowHigh is set it replaces both the 23 and the 21.
    s.settings.rowHigh = 25;
    s.prepare();
    EXPECT_EQ(s.pgrid.rowHeight(0), 25);
    EXPECT_EQ(s.pgrid.defaultRowHeight(), 25);
}

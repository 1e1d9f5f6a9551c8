/*
 * Tests the row functions SUM, SUMJ, SUMJA, SUMU and SUMD and the SUB and SUN subtotal rows. A
 * local Sheet fills rows from RowSpec records and then writes the formulas as edits. The other
 * columns go in first and the formulas go in bottom up, so a subtotal row finds the rows below it
 * already evaluated. eval then writes a formula into a spare row and reads back its quantity, so
 * one fixture answers many cases.
 */
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// One row of a test sheet; an empty string leaves that column untouched.
struct RowSpec {
    int row;
    const char *name;     // column 2
    const char *place;    // column 3
    const char *variable; // column 4
    const char *formula;  // column 5
    const char *unit;     // column 7
};

class Sheet
{
public:
    explicit Sheet(std::initializer_list<RowSpec> rows)
    {
        sheet.applyNewContent();
        sheet.onShown();
        for (const RowSpec &r : rows) {
            set(col::kName, r.row, r.name);
            set(col::kPlace, r.row, r.place);
            set(col::kVariable, r.row, r.variable);
            set(col::kUnit, r.row, r.unit);
        }
        // Bottom up, so subtotal rows see the rows below them filled.
        for (auto it = std::rbegin(rows); it != std::rend(rows); ++it)
            set(col::kFormula, it->row, it->formula);
    }
    // Null or empty text writes nothing, so blank RowSpec fields raise no edit.
    void set(int col, int row, const char *text)
    {
        if (text && *text)
            sheet.grid().setText(col, row, QString::fromUtf8(text));
    }
    QString at(int col, int row) const { return sheet.grid().text(col, row); }
    // Writes a formula into a free row and returns its quantity.
    QString eval(int row, const char *formula)
    {
        sheet.grid().setText(col::kFormula, row, QString::fromUtf8(formula));
        return at(col::kAmount, row);
    }

    Settings settings;
    Worksheet sheet{settings};
};

} // namespace

TEST(SumFunction, ByVariableRangeAndFailures)
{
    Sheet s({{1, "", "", "X1", "2", ""},
             {2, "", "", "X2", "3", ""},
             {3, "", "", "XA", "-1", ""},
             {4, "", "", "X5", "1", ""},
             {5, "", "", "X5", "4", ""},
             {6, "", "", "A1", "1", ""},
             {7, "", "", "A2", "2", ""},
             {8, "", "", "A3", "3", ""}});
    struct Case {
        const char *formula;
        const char *amount;
    };
    // SUM(name) adds every row whose variable starts with the name, with letter case counting,
    // while a bare variable takes the topmost definition. So SUM(X)*2 = (2 + 3 - 1 + 1 + 4) * 2 =
    // 18. A range gives A1 to A3 = 6, the reversed A3:1 gives 3, and malformed or huge ranges
    // fail.
    const Case cases[] = {
        {"SUM(X)*2", "18"},        // prefix: X1 X2 XA X5 X5
        {"SUM(X1)", "2"},
        {"SUM(x1)", "0"},          // no exact match: letter case counts
        {"SUM(X5)", "5"},          // every row named X5 counts
        {"X5", "1"},               // the topmost X5
        {"SUM(A1:3)", "6"},
        {"sum(a1:3)", "6"},        // names in a range resolve like variables
        {"SUM(A:3)", "公式错误"},
        {"SUM(A1:B)", "公式错误"},
        {"SUM(A3:1)", "3"},
        {"12.5+SUM(X1)+SUM(A1:3)/2", "17.5"},
        {"SUM(X1:99999999)", "公式错误"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(s.eval(20, c.formula), QString::fromUtf8(c.amount)) << c.formula;
    }
}

TEST(SumFunction, UpwardAndDownwardRuns)
{
    Sheet s({{2, "", "", "L1", "1", ""},
             {3, "", "", "L1", "2", ""},
             {4, "", "", "L1", "3", ""},
             {6, "", "", "L2", "10", ""},
             {7, "", "", "L2", "10", ""},
             {8, "", "", "LA", "10", ""},
             {9, "", "", "L2", "10", ""}});
    // SUMJ(L) at row 5 adds the matching rows above it: 1 + 2 + 3 = 6. At row 10 the scan stops at
    // the SUMJ row 5, and row 8's LA is not counted, so the result is 10 * 3 = 30. SUMJ(L2) gives
    // the same 30, doubled to 60.
    EXPECT_EQ(s.eval(5, "SUMJ(L)"), "6");
    EXPECT_EQ(s.eval(10, "SUMJ(L)"), "30") << "the scan stops at the SUMJ row 5";
    EXPECT_EQ(s.eval(10, "SUMJ(L2)*2"), "60");

    Sheet down({{2, "", "", "L1", "1", ""},
                {3, "", "", "L10", "20", ""},
                {4, "", "", "L", "300", ""},
                {5, "", "", "L1", "4000", ""}});
    // SUMJA reads downward. L1 takes rows 2 and 5 but not L10, giving 4001, while L also takes L10
    // and the bare L, giving 4321. A second call in one formula fails.
    EXPECT_EQ(down.eval(1, "SUMJA(L1)"), "4001");
    EXPECT_EQ(down.eval(1, "SUMJA(L)"), "4321");
    EXPECT_EQ(down.eval(1, "SUMJA(L)+SUMJA(L)"), "公式错误") << "a second call is unusable";
}

TEST(SumFunction, NeighbourSums)
{
    Sheet s({{1, "", "", "", "1", ""},
             {2, "", "", "", "2", ""},
             {3, "", "", "", "1/0", ""},
             {4, "", "", "", "4", ""}});
    // SUMU(3) at row 5 adds rows 4, 3 and 2, with row 3's failure counted as 0: 4 + 0 + 2 = 6.
    // Anything after the call is dropped, so SUMU(2)*3 = 4. Row 1 has nothing above it. SUMU(x)
    // and an empty call fail, while SUMU(a3) gives 0.
    EXPECT_EQ(s.eval(5, "SUMU(3)"), "6") << "公式错误 counts as 0";
    EXPECT_EQ(s.eval(5, "SUMU(2)*3"), "4") << "the rest of the formula is dropped";
    EXPECT_EQ(s.eval(1, "SUMU(2)"), "0");
    EXPECT_EQ(s.eval(5, "SUMU(x)"), "公式错误");
    EXPECT_EQ(s.eval(5, "SUMU()"), "公式错误");
    EXPECT_EQ(s.eval(5, "SUMU(a3)"), "0");
    // From the last-but-one row, SUMD(3) reaches only the last row's 7, even though the count runs
    // past the end of the grid.
    const int last = s.sheet.grid().rowCount() - 1;
    s.sheet.grid().setText(col::kFormula, last, "7");
    EXPECT_EQ(s.eval(last - 1, "SUMD(3)"), "7");
}

TEST(SubtotalRow, LocationSummaryWithUnitsAndForcedEnd)
{
    // Places are grouped regardless of letter case, so a = 4 joins A = 2 for 6, and each group
    // line carries its unit. Row 5 has no place and is skipped, and the & place ends the range, so
    // C is left out. The subtotal row itself gets no quantity.
    Sheet s({{2, "", "A", "", "2", "m2"},
             {3, "", "B", "", "3", "m3"},
             {4, "", "a", "", "4", "m2"},
             {5, "", "", "", "100", "m"},
             {6, "", "&", "", "5", ""},
             {7, "", "C", "", "6", ""}});
    s.eval(1, "sub");
    EXPECT_EQ(s.at(col::kFormula, 1), "SUB\nA=6\nB=3");
    EXPECT_EQ(s.at(col::kUnit, 1), "\nm2\nm3");
    EXPECT_EQ(s.at(col::kPlace, 1), "部位汇总");
    EXPECT_EQ(s.at(col::kSystem, 1), "SUB");
    EXPECT_EQ(s.at(col::kAmount, 1), "");
}

TEST(SubtotalRow, SingleGroupsKeepTheirTextAndRangesEndAtTheirOwnKind)
{
    Sheet s({{2, "墙", "A", "", "2.50", ""},
             {3, "墙", "A ", "", "1/0", ""},
             {4, "梁", "B", "", "SUN", ""},
             {5, "柱", "C", "", "1", ""},
             {6, "", "D", "", "SUB", ""},
             {7, "", "E", "", "1", ""}});
    // Row 4 was evaluated as SUN before row 1, so it already carries its summary place text and is
    // listed with an empty value. 'A ' with a trailing blank stays apart from A, and row 6's own
    // SUB ends row 1's range.
    s.eval(1, "SUB");
    EXPECT_EQ(s.at(col::kPlace, 4), "名称汇总");
    EXPECT_EQ(s.at(col::kFormula, 6), "SUB\nE=1");
    EXPECT_EQ(s.at(col::kFormula, 1), "SUB\nA=2.5\nA =公式错误\n名称汇总=\nC=1")
        << "a SUN row does not end a SUB range; the SUB row 6 does";
    // SUN groups by name and stops at row 4, so only the name shared by rows 2 and 3 appears; row
    // 3's failure adds nothing, giving 2.5. A formula holding both calls is marked SUB.
    s.eval(1, "SUN");
    EXPECT_EQ(s.at(col::kFormula, 1), "SUN\n墙=2.5") << "the SUN row 4 ends the range";
    EXPECT_EQ(s.at(col::kPlace, 1), "名称汇总");
    EXPECT_EQ(s.at(col::kSystem, 1), "SUN");
    s.eval(1, "SUB+SUN");
    EXPECT_EQ(s.at(col::kSystem, 1), "SUB");

    // With no location rows below it, SUB has nothing to list, and the formula is cleared.
    Sheet empty({{3, "", "", "", "1", ""}});
    empty.eval(2, "SUB");
    EXPECT_EQ(empty.at(col::kFormula, 2), "") << "nothing to summarise clears the formula";
}

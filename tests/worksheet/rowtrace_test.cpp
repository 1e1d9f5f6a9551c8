/*
 * Tests TraceRow, which reports the rows a row's quantity was computed from, on a sheet built by
 * SheetBuilder. For the summing functions, the listed rows must sum to the quantity the row engine
 * computed. Subtotal rows list the rows of their range, and tracing must leave the sheet
 * unchanged. A formula over variables lists the first defining row of each name and collects the
 * names that are undefined.
 */
#include "formula/numberformat.h"
#include "worksheet/rowtrace.h"

#include "sheetbuilder.h"

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::SheetBuilder;

namespace {

// Returns just the row list, for cases where traced and sum are not checked.
QVector<int> fedRows(SheetBuilder &s, int row)
{
    return TraceRow(s.sheet, row).rows;
}

} // namespace

// For the summing functions the listed rows are what the engine added up:
// their quantities sum to the row's own quantity.
TEST(RowTrace, ListedRowsSumToTheQuantityForEveryRowFunction)
{
    SheetBuilder s({{1, "", "", "", "X1", "2"},
                    {2, "", "", "", "X2", "3.5"},
                    {3, "", "", "", "Y1", "7"},
                    {4, "", "", "", "", "SUM(X)"},
                    {5, "", "", "", "", "SUM(X1:2)"},
                    {6, "", "", "", "", "SUMU(3)"},
                    {7, "", "", "", "", "SUMJ(X)"},
                    {8, "", "", "", "", "SUMD(2)"},
                    {9, "", "", "", "L1", "4"},
                    {10, "", "", "", "L2", "6"},
                    {11, "", "", "", "", "X1*2+Y1"},
                    {12, "", "", "", "", "SUMJA(L)"},
                    {13, "", "", "", "L3", "1.25"},
                    {14, "", "墙", "", "", "SUJ"},
                    {15, "", "", "", "", "2"},
                    {16, "", "", "", "", "3"},
                    {17, "", "板", "", "", "1"}});
    struct Case {
        int row;
        QVector<int> rows;
    };
    // Each order follows the direction its function reads. SUMU(3) at row 6 lists 5, 4 and 3, and
    // SUMJ at row 7 lists 2 then 1. SUMD(2) at row 8 lists 9 and 10, 4 + 6 = 10, and SUJ at row 14
    // stops before row 17, which has a name.
    const Case cases[] = {
        {4, {1, 2}},       // SUM by prefix
        {5, {1, 2}},       // a range of names resolves through the variables
        {6, {5, 4, 3}},    // SUMU reads upwards
        {7, {2, 1}},       // SUMJ reads upwards to the top
        {8, {9, 10}},
        {12, {13}},        // SUMJA reads downwards
        {14, {15, 16}},    // SUJ: the detail rows below
    };
    for (const Case &c : cases) {
        const RowTrace trace = TraceRow(s.sheet, c.row);
        EXPECT_TRUE(trace.traced) << c.row;
        EXPECT_EQ(trace.rows, c.rows) << "row " << c.row;
        EXPECT_EQ(formatNumber(trace.sum, u"0.######"), s.at(col::kAmount, c.row)) << "row " << c.row;
    }
    // A formula over variables lists each defining row once.
    EXPECT_EQ(fedRows(s, 11), (QVector<int>{1, 3}));
    // A row holding only a number reports traced as false.
    EXPECT_FALSE(TraceRow(s.sheet, 15).traced) << "a plain number is fed by nothing";
}

TEST(RowTrace, SubtotalRowsListTheirRangeAndTheSheetStaysAsItWas)
{
    SheetBuilder s({{1, "", "", "", "", "SUB"},
                    {2, "", "墙", "A", "", "2"},
                    {3, "", "墙", "B", "", "3"},
                    {4, "", "板", "", "", "4"},
                    {5, "", "柱", "A", "", "SUN"},
                    {6, "", "柱", "C", "", "1"}});
    const QString before = s.at(col::kFormula, 1);
    // Row 4 has no location and is left out. Checking row 1's formula before and after shows that
    // the trace writes nothing back.
    EXPECT_EQ(fedRows(s, 1), (QVector<int>{2, 3, 5, 6})) << "rows with a location, through the SUN row";
    EXPECT_EQ(fedRows(s, 5), (QVector<int>{6}));
    EXPECT_EQ(s.at(col::kFormula, 1), before);
}

TEST(RowTrace, VariablesUseTheFirstDefinitionAndReportUndefinedNames)
{
    SheetBuilder s({{1, "", "", "", "a", "2"},
                    {2, "", "", "", "A", "5"},
                    {3, "", "", "", "", "A*3+B"}});
    // Names resolve to their first defining row regardless of letter case, so A is row 1's 2, not
    // row 2's 5. B is undefined, so the trace lists it and the quantity fails.
    const RowTrace trace = TraceRow(s.sheet, 3);
    EXPECT_EQ(trace.rows, QVector<int>{1}) << "the evaluator takes the first row, letter case aside";
    EXPECT_EQ(trace.undefined, QStringList{"B"});
    EXPECT_EQ(s.at(col::kAmount, 3), "公式错误");
}

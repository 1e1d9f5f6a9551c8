/*
 * Tests two summary builders over worksheet grids built by SheetOf. classifiedsummary::build
 * groups data rows by one key column, sums their amounts and tints marked rows. directcost::build
 * lists named rows that have a quantity or price, keeps a running total in a last row and returns
 * the rows whose total is not a number. Both write into a DataGrid that the tests read through
 * bodyOf, from row 1 and column 1 on.
 */
#include "reports/classifiedsummary.h"
#include "reports/directcost.h"
#include "reports/sumgrid.h"

#include "sheetrows.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tarvo;
using namespace tarvo::testing;
using classifiedsummary::Grouping;

namespace {

using Body = QVector<QStringList>;

// Each call builds into a fresh grid, so no earlier table can show through.
std::unique_ptr<DataGrid> classified(const DataGrid &sheet, Grouping grouping)
{
    auto out = std::make_unique<DataGrid>();
    classifiedsummary::build(sheet, grouping, *out);
    return out;
}

} // namespace

TEST(ClassifiedSummary, OneRowPerKeyOrderedByLastOccurrence)
{
    const SheetOf sheet({
        {"1-1", "墙体", "一层", "", "2", "m2"},
        {"2-1", "楼板", "一层", "", "5", "m3"},
        {"", "", "", "", "7", ""}, // no key: left out
        {"1-2", "墙体", "二层", "", "3", "m3"},
    });
    // 墙体 was last seen in row 4 and 楼板 in row 2, so 楼板 comes first; 墙体 sums 2 + 3 = 5.
    const auto result = classified(sheet, Grouping::ByName);
    const DataGrid &out = *result;
    EXPECT_EQ(out.text(1, 0), "定额编号");
    // Code and unit are those of the last 墙体 row; location stays empty.
    EXPECT_EQ(bodyOf(out), (Body{{"2-1", "楼板", "", "m3", "5", ""},
                                 {"1-2", "墙体", "", "m3", "5", ""}}));
}

TEST(ClassifiedSummary, KeysAreComparedExactly)
{
    const SheetOf sheet({
        {"", "Wall", "", "", "1"},
        {"", "wall", "", "", "2"},
        {"", "Wall ", "", "", "4"},
        {"", "  ", "", "", "8"}, // blanks only: still a key
        {"", "Wall", "", "", "16"},
    });
    const Body body = bodyOf(*classified(sheet, Grouping::ByName));
    // Case and a trailing space make keys distinct, so "Wall" appears twice and sums 1 + 16 = 17,
    // ordered by its last row.
    ASSERT_EQ(body.size(), 4);
    EXPECT_EQ(body[0][1], "wall");
    EXPECT_EQ(body[1][1], "Wall ");
    EXPECT_EQ(body[2][1], "  ");
    EXPECT_EQ(body[2][4], "8");
    EXPECT_EQ(body[3][1], "Wall");
    EXPECT_EQ(body[3][4], "17");
}

TEST(ClassifiedSummary, TotalsAreWrittenWithUpToThreeDecimals)
{
    struct Case {
        QStringList amounts;
        QString total;
    };
    // Totals are rounded to three places and trailing zeros dropped; text that parses with padding
    // or an exponent, such as " 2 " or "1e3", counts.
    const Case cases[] = {
        {{"1.23456"}, "1.235"},
        {{"2", "3"}, "5"},
        {{"0.1", "0.2"}, "0.3"},
        {{"0.0004"}, "0"},
        {{"-1.5", "1.5"}, "0"},
        {{"公式错误", "", "2.5"}, "2.5"}, // not a number counts as 0
        {{"1e3", " 2 "}, "1002"},
    };
    for (const Case &c : cases) {
        DataGrid sheet;
        sheet.setColCount(col::kSystemCount);
        sheet.setRowCount(int(c.amounts.size()) + 1);
        for (int i = 0; i < c.amounts.size(); ++i) {
            sheet.setText(col::kName, i + 1, "k");
            sheet.setText(col::kAmount, i + 1, c.amounts[i]);
        }
        const auto result = classified(sheet, Grouping::ByName);
    const DataGrid &out = *result;
        ASSERT_EQ(out.rowCount(), 2);
        // Column 5 of the output holds the amount.
        EXPECT_EQ(out.text(5, 1), c.total) << c.amounts.join(' ').toStdString();
    }
}

TEST(ClassifiedSummary, GroupingsKeyOnTheirColumnAndOnlyLocationShowsIt)
{
    const SheetOf sheet({
        {"1-1", "墙体", "一层", "", "2", "m2"},
        {"1-1", "砖墙", "二层", "", "3", "m2"},
        {"1-2", "墙体", "一层", "", "4", "m3"},
    });
    // By location, the 一层 rows sum 2 + 4 = 6 and show the last row's code, name and unit; by code,
    // 1-1 sums 2 + 3 = 5 and location stays empty.
    EXPECT_EQ(bodyOf(*classified(sheet, Grouping::ByLocation)),
              (Body{{"1-1", "砖墙", "二层", "m2", "3", ""}, {"1-2", "墙体", "一层", "m3", "6", ""}}));
    EXPECT_EQ(bodyOf(*classified(sheet, Grouping::ByCode)),
              (Body{{"1-1", "砖墙", "", "m2", "5", ""}, {"1-2", "墙体", "", "m3", "4", ""}}));
    EXPECT_EQ(classifiedsummary::keyColumn(Grouping::ByCode), col::kCode);
}

TEST(ClassifiedSummary, MarkedRowsTakePartAndAreTinted)
{
    const SheetOf sheet({
        {"*", "第一章", "", "", "1"},
        {"!", "小计", "", "", "2"},
        {"*", "第二章", "", "", "3"},
        {"1-1", "墙体", "", "", "4"},
    });
    const auto result = classified(sheet, Grouping::ByCode);
    const DataGrid &out = *result;
    // The two "*" rows group as one key, summing 1 + 3 = 4 and taking the name of the later row.
    EXPECT_EQ(bodyOf(out), (Body{{"!", "小计", "", "", "2", ""},
                                 {"*", "第二章", "", "", "4", ""},
                                 {"1-1", "墙体", "", "", "4", ""}}));
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(out.cellStyle(col, 1).background, sumgrid::kSummaryLineColor) << col;
        EXPECT_EQ(out.cellStyle(col, 2).background, sumgrid::kChapterColor) << col;
        EXPECT_FALSE(out.cellStyle(col, 3).background.isValid()) << col;
    }
}

TEST(ClassifiedSummary, RegroupingReplacesTheTableAndAnEmptySheetLeavesTheTitles)
{
    DataGrid out;
    classifiedsummary::build(SheetOf({{"*", "第一章", "", "", "1"}, {"1-1", "a", "", "", "2"}}),
                             Grouping::ByCode, out);
    ASSERT_EQ(out.rowCount(), 3);
    // The second sheet's only row has no name, so ByName yields no data rows; the header and the
    // seven columns remain, and earlier tints are gone.
    classifiedsummary::build(SheetOf({{"1-1", "", "", "", "2"}}), Grouping::ByName, out);
    EXPECT_EQ(out.rowCount(), 1);
    EXPECT_EQ(out.colCount(), 7);
    EXPECT_EQ(out.text(5, 0), "数量");
    EXPECT_FALSE(out.cellStyle(1, 1).background.isValid());
}

TEST(DirectCost, ListsPricedRowsAndChaptersAndDropsNamelessEmptyOnes)
{
    const SheetOf sheet({
        {"*", "第一章 土方"},                                       // chapter without price
        {"1-1", "挖土方", "", "", "10", "m3", "2.5", "25.00"},
        {"1-2", "回填", "", "", "3", "m3", "", ""},               // quantity, no price
        {"1-3", "", "", "", "", "m3", "4", "0.00"},              // no name, no quantity
        {"1-4", "", "", "", "2", "m3", "4", "8.00"},             // no name, but a quantity
        {"*", "第二章", "", "", "", "", "1", "99"},               // chapter price not totalled
    });
    DataGrid out;
    // An empty result means every listed total was numeric.
    EXPECT_TRUE(directcost::build(sheet, out).isEmpty());
    // The grand total is 25.00 + 8.00 = 33.00; the chapter's 99 is shown but not added.
    EXPECT_EQ(bodyOf(out), (Body{{"*", "第一章 土方", "", "", "", ""},
                                 {"1-1", "挖土方", "m3", "10", "2.5", "25.00"},
                                 {"1-4", "", "m3", "2", "4", "8.00"},
                                 {"*", "第二章", "", "", "1", "99"},
                                 {"", "合   计", "", "", "", "33.00"}}));
    // Chapter rows are tinted across their cells, e.g. row 1 and row 4.
    EXPECT_EQ(out.cellStyle(2, 1).background, sumgrid::kChapterColor);
    EXPECT_EQ(out.cellStyle(6, 4).background, sumgrid::kChapterColor);
    EXPECT_FALSE(out.cellStyle(2, 2).background.isValid());
}

TEST(DirectCost, RunningTotalIsRoundedAfterEveryAddition)
{
    struct Case {
        QStringList totals;
        QString grand;
    };
    const Case cases[] = {
        {{"0.004", "0.004"}, "0.00"},  // each below half a cent
        {{"0.005", "0.005"}, "0.02"},  // 0.01, then 0.015 -> 0.02
        {{"1.10", "2.20", "-0.30"}, "3.00"},
    };
    for (const Case &c : cases) {
        DataGrid sheet;
        sheet.setColCount(col::kSystemCount);
        sheet.setRowCount(int(c.totals.size()) + 1);
        for (int i = 0; i < c.totals.size(); ++i) {
            sheet.setText(col::kName, i + 1, "x");
            sheet.setText(col::kTotal, i + 1, c.totals[i]);
        }
        DataGrid out;
        directcost::build(sheet, out);
        // Data rows plus the header and the total row.
        ASSERT_EQ(out.rowCount(), c.totals.size() + 2);
        EXPECT_EQ(out.text(directcost::kTotal, out.rowCount() - 1), c.grand)
            << c.totals.join(' ').toStdString();
    }
}

TEST(DirectCost, NonNumericTotalCountsAsZeroAndIsMarked)
{
    const SheetOf sheet({
        {"1-1", "a", "", "", "1", "", "5", "5.00"},
        {"1-2", "b", "", "", "1", "", "5", "约5元"},
        {"1-3", "c", "", "", "1", "", "1", "1.00"},
    });
    DataGrid out;
    // The returned list holds output row indexes; row 2 has the non-numeric total, so the sum is 5
    // + 1 = 6.00.
    EXPECT_EQ(directcost::build(sheet, out), QVector<int>{2});
    EXPECT_EQ(out.text(directcost::kTotal, 2), "约5元");
    EXPECT_TRUE(out.cellStyle(directcost::kTotal, 2).fontColor.isValid());
    EXPECT_FALSE(out.cellStyle(directcost::kTotal, 1).fontColor.isValid());
    EXPECT_EQ(out.text(directcost::kTotal, 4), "6.00");
}

TEST(DirectCost, SheetWithoutPricesGivesOnlyTheTotalRow)
{
    DataGrid out;
    // A named row with a quantity but no price is dropped, leaving the total row at 0.00.
    directcost::build(SheetOf({{"1-1", "a", "", "", "3"}}), out);
    EXPECT_EQ(out.text(directcost::kTotal, 0), "合价");
    EXPECT_EQ(bodyOf(out), (Body{{"", "合   计", "", "", "", "0.00"}}));
}

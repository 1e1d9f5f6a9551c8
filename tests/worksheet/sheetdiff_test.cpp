/*
 * Tests that comparing two worksheet grids pairs rows across a move, an insertion and a deletion,
 * and reports per-row changes and per-item quantity totals.
 */
#include "worksheet/sheetdiff.h"

#include "sheetbuilder.h"

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::SheetBuilder;

TEST(SheetDiff, MatchesByKeyThroughMovedInsertedAndDeletedRows)
{
    // Two rows share code 1-1 and name 墙, so only their quantities tell them apart; after the edit
    // the first 墙 is unchanged and the second goes from 1 to 1.5.
    SheetBuilder before({{1, "1-1", "墙", "一层", "", "3*2"},
                         {2, "1-2", "板", "一层", "", "4"},
                         {3, "1-3", "柱", "一层", "", "5"},
                         {4, "1-1", "墙", "一层", "", "1"},
                         {5, "1-4", "梁", "二层", "", "7"}});
    SheetBuilder after({{1, "1-3", "柱", "一层", "", "5"},  // moved up
                        {2, "1-1", "墙", "一层", "", "3*2"},
                        {3, "1-9", "门", "一层", "", "2"},  // inserted
                        {4, "1-1", "墙", "一层", "", "1.5"}, // the second 墙 changed
                        {5, "1-4", "梁", "二层", "", "7"}});
    // 1-2 板 deleted.
    const SheetDiff diff = CompareSheets(before.sheet.grid(), after.sheet.grid());
    // 柱 moved, 板 removed, 门 added and the second 墙 changed; the first 墙 shifts down a row but
    // yields no change entry.
    ASSERT_EQ(diff.changes.size(), 4);
    EXPECT_EQ(diff.changes[0].kind, RowChange::Changed);
    // A moved row is reported as Changed with moved set, not as a removal plus an addition.
    EXPECT_TRUE(diff.changes[0].moved);
    EXPECT_EQ(diff.changes[0].before.row, 3);
    EXPECT_EQ(diff.changes[0].after.row, 1);
    EXPECT_EQ(diff.changes[1].kind, RowChange::Removed);
    EXPECT_EQ(diff.changes[1].before.name, "板");
    EXPECT_EQ(diff.changes[2].kind, RowChange::Added);
    EXPECT_EQ(diff.changes[2].after.row, 3);
    EXPECT_EQ(diff.changes[3].kind, RowChange::Changed);
    EXPECT_EQ(diff.changes[3].before.row, 4);
    EXPECT_EQ(diff.changes[3].after.formula, "1.5");
    // The delta is 1.5 minus 1, giving 0.5.
    EXPECT_DOUBLE_EQ(double(diff.changes[3].quantityDelta), 0.5);

    // Totals by item: 墙 +0.5, 板 −4, 门 +2; 柱 and 梁 unchanged.
    ASSERT_EQ(diff.items.size(), 3);
    EXPECT_EQ(diff.items[0].name, "墙");
    // 墙 totals 3*2+1 = 7 before and 6+1.5 = 7.5 after, a difference of 0.5.
    EXPECT_DOUBLE_EQ(double(diff.items[0].quantityAfter - diff.items[0].quantityBefore), 0.5);
    EXPECT_EQ(diff.items[1].name, "门");
    EXPECT_EQ(diff.items[2].name, "板");
    // 板 exists only before, so its after total is 0.
    EXPECT_DOUBLE_EQ(double(diff.items[2].quantityAfter), 0.0);

    // A grid compared with itself yields no differences.
    EXPECT_TRUE(CompareSheets(before.sheet.grid(), before.sheet.grid()).same());
}

/*
 * Tests find next, find with an end message, replace one and replace all on a new worksheet. The
 * search runs through the visible columns of each row in turn, starting after the current cell,
 * and stops at the sheet's end, except that from the last row it starts again at row 1. Find
 * compares letter case while replace ignores it. Replacements go through the worksheet, so
 * formulas are evaluated again and each replace is one undo step.
 */
#include "worksheet/bulkedit.h"
#include "worksheet/findreplace.h"

#include "editfixture.h"

using namespace tarvo;
using tarvo::testing::EditFixture;

using FindReplaceTest = EditFixture;

TEST_F(FindReplaceTest, FindNextStartsAfterTheCurrentCellAndNeverWraps)
{
    // The new sheet has 51 rows, so this is row 50.
    const int last = grid().rowCount() - 1;
    grid().setText(col::kName, 1, "砖墙");
    grid().setText(col::kRemark, 1, "红砖");
    grid().setText(col::kName, 10, "砖基础");
    grid().setText(col::kSystem, 12, "砖"); // hidden column: never searched
    const DataGrid &g = grid();

    // The search begins after the current cell, so a search from column 1 finds the name in row 1.
    // A search from a match finds the next match, not the same cell again. When nothing further
    // matches, the result is (-1, -1).
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(1, 1)), QPoint(col::kName, 1));
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kName, 1)), QPoint(col::kRemark, 1));
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kRemark, 1)), QPoint(col::kName, 10))
        << "after the last column the search goes on in the next row, not in the same one again";
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kName, 10)), QPoint(-1, -1))
        << "rows 1 to 9 are never looked at again";
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(1, last)), QPoint(col::kName, 1))
        << "from the last row the search starts again at row 1";
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kPlace, last)), QPoint(col::kRemark, 1))
        << "in row 1 only from the column after the current one";
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kRemark, last)), QPoint(col::kName, 1))
        << "no column left after the current one: row 1 from its first column";
    EXPECT_EQ(FindReplace::findNext(g, "砖", QPoint(col::kRemark, 9)), QPoint(col::kName, 10));
    // A search text of blanks finds nothing.
    EXPECT_EQ(FindReplace::findNext(g, "  ", QPoint(1, 1)), QPoint(-1, -1));
    grid().setText(col::kUnit, 20, "M2");
    EXPECT_EQ(FindReplace::findNext(g, "m2", QPoint(1, 1)), QPoint(-1, -1)) << "letter case counts";
}

TEST_F(FindReplaceTest, FindNextReportsTheEndOnceNothingIsFound)
{
    // A search that finds nothing shows the done message, once. A blank text is not searched, so
    // it shows no message.
    EXPECT_EQ(FindReplace::findNextWithMessage(grid(), "无", QPoint(1, 1)), QPoint(-1, -1));
    EXPECT_EQ(mPrompter.texts(), QStringList{FindReplace::kDoneMessage});
    mPrompter.clear();
    FindReplace::findNextWithMessage(grid(), " ", QPoint(1, 1));
    EXPECT_TRUE(mPrompter.texts().isEmpty()) << "a blank text is no search";
}

// replaceOne takes the next matching cell after the current one and replaces every occurrence in
// it, whatever the letter case. So aA*2+a becomes 33*2+3, which evaluates to 66 + 3 = 69. Row 4
// keeps its match for a later call, and no match returns (-1, -1) without a message.
TEST_F(FindReplaceTest, ReplaceOneChangesEveryOccurrenceInTheNextCellIgnoringCase)
{
    grid().setText(col::kFormula, 3, "aA*2+a");
    grid().setText(col::kFormula, 4, "a");
    EXPECT_EQ(FindReplace::replaceOne(mSheet, "a", "3", QPoint(1, 1)), QPoint(col::kFormula, 3));
    EXPECT_EQ(text(col::kFormula, 3), "33*2+3");
    EXPECT_EQ(text(col::kAmount, 3), "69") << "a replaced formula evaluates";
    EXPECT_EQ(text(col::kFormula, 4), "a");
    mSheet.history().undo();
    EXPECT_EQ(text(col::kFormula, 3), "aA*2+a");
    EXPECT_EQ(FindReplace::replaceOne(mSheet, "zz", "y", QPoint(1, 1)), QPoint(-1, -1));
    EXPECT_TRUE(mPrompter.texts().isEmpty());
}

// replaceAll returns the last cell it changed. Row 1 lies before the start cell in its row, so it
// keeps its a. Each aa still contains a, but every cell is replaced once, not again. Each call is
// its own undo step, undone below in reverse order.
TEST_F(FindReplaceTest, ReplaceAllChangesEachMatchingCellOnceAndEvaluates)
{
    grid().setText(col::kName, 2, "a");
    grid().setText(col::kPlace, 5, "a");
    grid().setText(col::kRemark, 9, "a");
    grid().setText(col::kName, 1, "a"); // before the start: untouched
    grid().setText(col::kVariable, 6, "L");
    grid().setText(col::kFormula, 6, "5");
    grid().setText(col::kFormula, 7, "L*2");

    EXPECT_EQ(FindReplace::replaceAll(mSheet, "a", "aa", QPoint(col::kName, 1)),
              QPoint(col::kRemark, 9));
    EXPECT_EQ(text(col::kName, 2), "aa");
    EXPECT_EQ(text(col::kPlace, 5), "aa");
    EXPECT_EQ(text(col::kRemark, 9), "aa");
    EXPECT_EQ(text(col::kName, 1), "a");

    EXPECT_EQ(FindReplace::replaceAll(mSheet, "5", "4", QPoint(1, 1)), QPoint(col::kAmount, 6))
        << "every visible cell takes part, the quantity too";
    EXPECT_EQ(text(col::kAmount, 6), "4");
    // Row 6 now holds L = 4, so L*3 gives 12; undoing restores L*2, evaluated with the same L as
    // 8.
    EXPECT_EQ(FindReplace::replaceAll(mSheet, "L*2", "L*3", QPoint(1, 1)), QPoint(col::kFormula, 7));
    EXPECT_EQ(text(col::kAmount, 7), "12") << "evaluated with the changed variable";
    EXPECT_TRUE(mPrompter.texts().isEmpty());

    mSheet.history().undo();
    EXPECT_EQ(text(col::kFormula, 7), "L*2");
    EXPECT_EQ(text(col::kAmount, 7), "8");
    mSheet.history().undo();
    EXPECT_EQ(text(col::kFormula, 6), "5");
    mSheet.history().undo();
    for (QPoint p : {QPoint(col::kName, 2), QPoint(col::kPlace, 5), QPoint(col::kRemark, 9)})
        EXPECT_EQ(text(p.x(), p.y()), "a");
}

// Undo and redo of a replace-all over many formulas evaluate them as the
// replace did: written under one update lock (views hear one reset, not a
// change per cell) and evaluated against the variables of the sheet.
TEST_F(FindReplaceTest, UndoAndRedoOfAManyFormulaReplaceEvaluateAsOnePass)
{
    // kExactEvaluationLimit + 100 formulas, each multiplying W = 5 by 1, 2 or 3 (row % 3 + 1).
    // Replacing W* with W+ turns row 4's W*2 into W+2 = 7.
    const int rows = kExactEvaluationLimit + 100;
    grid().setRowCount(rows + 3);
    grid().setText(col::kVariable, 1, "W");
    grid().setText(col::kFormula, 1, "5");
    for (int row = 2; row < rows + 2; ++row)
        grid().setText(col::kFormula, row, QStringLiteral("W*%1").arg(row % 3 + 1));
    FindReplace::replaceAll(mSheet, "W*", "W+", QPoint(1, 1));
    ASSERT_EQ(text(col::kAmount, 4), "7");

    // The counters are connected only after the replace, so they count the signals of undo and
    // redo alone. Each must give one grid reset and no cell change. Undo restores 5 times n and
    // still marks the sheet modified, and redo gives 5 plus n again.
    int changes = 0;
    int resets = 0;
    QObject::connect(&grid(), &DataGrid::cellsChanged, [&] { ++changes; });
    QObject::connect(&grid(), &DataGrid::gridReset, [&] { ++resets; });
    mSheet.setModified(false);
    mSheet.history().undo();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(mSheet.isModified());
    for (int row = 2; row < rows + 2; ++row)
        ASSERT_EQ(text(col::kAmount, row), QString::number(5 * (row % 3 + 1))) << row;
    mSheet.history().redo();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(resets, 2);
    for (int row = 2; row < rows + 2; ++row)
        ASSERT_EQ(text(col::kAmount, row), QString::number(5 + row % 3 + 1)) << row;
}

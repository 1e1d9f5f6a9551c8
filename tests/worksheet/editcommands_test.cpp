/*
 * Tests the worksheet edit commands: inserting and deleting rows and user columns, clearing, bold
 * and italic over a selection, row height, subtotal rows, the drag sum, where Enter moves next,
 * and the symbol-insert commands. Most tests build an EditCommands on the worksheet and check the
 * grid, the modified flag and what undo and redo restore. Every question goes to the scripted
 * prompter, which answers No unless a Yes has been queued. So a test that needs a confirmed step
 * enqueues Yes right before the call.
 */
#include "worksheet/editcommands.h"

#include "worksheet/symbolinsert.h"

#include "editfixture.h"

using namespace tarvo;
using tarvo::testing::EditFixture;

namespace {

// Builds a rectangle from inclusive corner cells, column before row; cells(2, 3, 5, 5) spans
// columns 2 to 5 of rows 3 to 5.
QRect cells(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

using EditCommandsTest = EditFixture;

// The selection covers rows 3 to 5, so three empty rows go in above row 3, whatever columns are
// selected. Undo restores every text, and redo repeats the insertion.
TEST_F(EditCommandsTest, InsertRowsAtTheSelectionIsOneUndoableStep)
{
    for (int row = 1; row <= 6; ++row)
        grid().setText(col::kName, row, QStringLiteral("r%1").arg(row));
    const auto before = snapshot();
    const int rows = grid().rowCount();

    EditCommands(mSheet).insertRows(cells(2, 3, 5, 5));
    EXPECT_EQ(grid().rowCount(), rows + 3);
    for (int row = 3; row <= 5; ++row)
        EXPECT_TRUE(text(col::kName, row).isEmpty()) << row;
    EXPECT_EQ(text(col::kName, 6), "r3") << "the former row 3 moved below the new rows";
    EXPECT_TRUE(mSheet.isModified());

    mSheet.history().undo();
    EXPECT_EQ(snapshot(), before);
    mSheet.history().redo();
    EXPECT_EQ(text(col::kName, 6), "r3");
    EXPECT_EQ(grid().rowCount(), rows + 3);
}

// Under the default No answer, delete asks its question, changes nothing and returns false, yet
// the document still counts as modified. With a queued Yes, rows 2 and 3 go, so the text of row 4
// moves up to row 2.
TEST_F(EditCommandsTest, DeleteRowsAsksAndMarksTheDocumentEvenOnNo)
{
    for (int row = 1; row <= 5; ++row)
        grid().setText(col::kName, row, QStringLiteral("r%1").arg(row));
    const auto before = snapshot();
    EditCommands commands(mSheet);

    EXPECT_FALSE(commands.deleteRows(cells(1, 2, 1, 3)));
    EXPECT_EQ(mPrompter.texts(), QStringList{EditCommands::kDeleteRowsQuestion});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(mSheet.isModified());

    mPrompter.enqueue(PromptAnswer::Yes);
    EXPECT_TRUE(commands.deleteRows(cells(1, 2, 1, 3)));
    EXPECT_EQ(text(col::kName, 2), "r4");
    mSheet.history().undo();
    EXPECT_EQ(snapshot(), before);
}

// Selecting row 1 through the last row leaves the header row plus one empty data row, so the row
// count is 2. Undo brings back all 51 rows and their text.
TEST_F(EditCommandsTest, DeletingEveryDataRowLeavesOneEmptyRow)
{
    grid().setText(col::kName, 1, "a");
    mPrompter.enqueue(PromptAnswer::Yes);
    EXPECT_TRUE(EditCommands(mSheet).deleteRows(cells(1, 1, 1, grid().rowCount() - 1)));
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_TRUE(text(col::kName, 1).isEmpty());
    mSheet.history().undo();
    EXPECT_EQ(grid().rowCount(), 51);
    EXPECT_EQ(text(col::kName, 1), "a");
}

TEST_F(EditCommandsTest, UserColumnsAreAddedWithTheirAlignmentAndOnlyTheyCanBeDeleted)
{
    EditCommands commands(mSheet);
    // A title of blanks adds no column and returns -1, yet the document is still marked modified.
    EXPECT_EQ(commands.addColumn("  ", 1), -1);
    EXPECT_TRUE(mSheet.isModified()) << "a cancelled column still marks the document";
    EXPECT_EQ(grid().colCount(), col::kSystemCount);

    // The first user column gets the index kFirstUser and keeps its title with the leading blank.
    // The alignment argument shows in data cells: 3 gives right here and 2 gives centre below,
    // both checked on row 5.
    const int col = commands.addColumn(" 厚度", 3);
    ASSERT_EQ(col, col::kFirstUser);
    EXPECT_EQ(text(col, 0), " 厚度") << "the title is kept as entered";
    EXPECT_EQ(grid().cellStyle(col, 5).hAlign, HAlign::Right);
    EXPECT_EQ(grid().cellStyle(commands.addColumn("x", 2), 5).hAlign, HAlign::Center);

    // A system column is never deleted; its call only shows the system-column message. A user
    // column asks first, so the default No keeps it and a queued Yes removes it. The column added
    // second then shifts into kFirstUser.
    EXPECT_FALSE(commands.deleteColumn(col::kRemark));
    EXPECT_EQ(mPrompter.texts().last(), EditCommands::kSystemColumnMessage);
    EXPECT_FALSE(commands.deleteColumn(col)) << "answered No";
    mPrompter.enqueue(PromptAnswer::Yes);
    EXPECT_TRUE(commands.deleteColumn(col));
    EXPECT_EQ(mPrompter.texts().last(), EditCommands::kDeleteColumnQuestion);
    EXPECT_EQ(grid().colCount(), col::kSystemCount + 1);
    EXPECT_EQ(text(col::kFirstUser, 0), "x");
}

// Rows 1 to 5 get 2*3, so each amount is 6 with a coloured background, and row 3 also gets a
// system marker and a locked variable cell. The current cell is in the formula column. Clearing
// columns 2 to 4 of rows 2 to 4 therefore also empties the amount, its background and the system
// text of those rows, though those columns lie outside the selection.
TEST_F(EditCommandsTest, ClearInTheFormulaColumnAlsoEmptiesQuantitiesAndMarkersOfEveryRow)
{
    for (int row = 1; row <= 5; ++row) {
        grid().setText(col::kPlace, row, "A");
        grid().setText(col::kFormula, row, "2*3");
    }
    grid().setText(col::kSystem, 3, "SUJ");
    ASSERT_EQ(text(col::kAmount, 3), "6");
    ASSERT_TRUE(grid().cellStyle(col::kAmount, 3).background.isValid());
    CellStyle locked = grid().cellStyle(col::kVariable, 3);
    locked.locked = true;
    grid().setCellStyle(col::kVariable, 3, locked);
    grid().setText(col::kVariable, 3, "L");
    // The history depth is read after setup, so the last check shows that the clear adds no
    // history entry.
    const int historyDepth = mSheet.history().count();

    EditCommands(mSheet).clear(cells(2, 2, 4, 4), QPoint(col::kFormula, 3));
    for (int row = 2; row <= 4; ++row) {
        for (int col = 2; col <= 4; ++col)
            EXPECT_TRUE(text(col, row).isEmpty()) << col << "," << row;
        EXPECT_TRUE(text(col::kAmount, row).isEmpty()) << row;
        EXPECT_FALSE(grid().cellStyle(col::kAmount, row).background.isValid()) << row;
        EXPECT_TRUE(text(col::kSystem, row).isEmpty()) << row;
    }
    EXPECT_TRUE(grid().cellStyle(col::kVariable, 3).locked) << "styles stay";
    EXPECT_EQ(text(col::kFormula, 3), "2*3") << "column 5 was not selected";
    EXPECT_EQ(text(col::kAmount, 5), "6");
    EXPECT_EQ(text(col::kPlace, 5), "A");
    EXPECT_EQ(mSheet.history().count(), historyDepth) << "a clear is not undoable";
}

// A one-cell clear in the formula column empties only that row's amount; row 3 keeps 1+2 = 3. A
// clear in the variable column also removes that cell's background colour.
TEST_F(EditCommandsTest, ClearOfOneRowInTheFormulaColumnTouchesOnlyTheCurrentRow)
{
    grid().setText(col::kFormula, 2, "1+1");
    grid().setText(col::kFormula, 3, "1+2");
    EditCommands(mSheet).clear(cells(5, 2, 5, 2), QPoint(col::kFormula, 2));
    EXPECT_TRUE(text(col::kAmount, 2).isEmpty());
    EXPECT_EQ(text(col::kAmount, 3), "3");

    grid().setText(col::kVariable, 3, "L1");
    EditCommands(mSheet).clear(cells(4, 3, 4, 3), QPoint(col::kVariable, 3));
    EXPECT_TRUE(text(col::kVariable, 3).isEmpty());
    EXPECT_FALSE(grid().cellStyle(col::kVariable, 3).background.isValid());
}

// One row of the font table: the current cell's starting bold, italic and underline, which command
// runs, the bold and italic every selected cell must end with, and whether anything changes.
struct FontCase {
    bool bold, italic, underline;
    bool boldCommand;
    bool expectBold, expectItalic;
    bool changes;
};

// A parameterised fixture, so each FontCase runs on a fresh worksheet.
class FontStyleTable : public EditFixture, public ::testing::WithParamInterface<FontCase>
{
};

// The result comes from the current cell (2,2) alone and is then set on the whole selection. Cell
// (3,3) starts with the opposite bold, so it must end equal to the result rather than toggled, and
// (3,2) is a cell of the selection that was never styled.
TEST_P(FontStyleTable, SelectionTakesTheResultOfTheCurrentCellsStyle)
{
    const FontCase c = GetParam();
    CellStyle current = grid().cellStyle(2, 2);
    current.bold = c.bold;
    current.italic = c.italic;
    current.underline = c.underline;
    grid().setCellStyle(2, 2, current);
    CellStyle other = grid().cellStyle(3, 3);
    other.bold = !c.expectBold; // the other cell gets the result, not a toggle
    grid().setCellStyle(3, 3, other);

    EditCommands commands(mSheet);
    const QRect selection = cells(2, 2, 3, 3);
    const bool changed = c.boldCommand ? commands.toggleBold(selection, QPoint(2, 2))
                                       : commands.toggleItalic(selection, QPoint(2, 2));
    EXPECT_EQ(changed, c.changes);
    EXPECT_EQ(mSheet.isModified(), c.changes);
    // When no change is expected, both styles stay exactly as set and the document stays
    // unmodified.
    if (!c.changes) {
        EXPECT_EQ(grid().cellStyle(2, 2), current);
        EXPECT_EQ(grid().cellStyle(3, 3), other);
        return;
    }
    for (QPoint p : {QPoint(2, 2), QPoint(3, 3), QPoint(3, 2)}) {
        EXPECT_EQ(grid().cellStyle(p.x(), p.y()).bold, c.expectBold);
        EXPECT_EQ(grid().cellStyle(p.x(), p.y()).italic, c.expectItalic);
    }
}

// Each case flips the command's flag on the current cell and keeps the other flag. In the two
// cases with underline set, the command changes nothing.
INSTANTIATE_TEST_SUITE_P(
    BoldAndItalic, FontStyleTable,
    ::testing::Values(
        // bold command
        FontCase{false, false, false, true, true, false, true},
        FontCase{true, false, false, true, false, false, true},
        FontCase{true, true, false, true, false, true, true},
        FontCase{false, true, false, true, true, true, true},
        FontCase{true, false, true, true, false, false, false},
        // italic command
        FontCase{false, false, false, false, false, true, true},
        FontCase{false, true, false, false, false, false, true},
        FontCase{true, true, false, false, true, false, true},
        FontCase{true, false, false, false, true, true, true},
        FontCase{false, true, true, false, false, false, false}));

// A height of 19 or an empty text gives the rows no height of their own, while 40 applies to rows
// 2 and 3 only. For each rejected value (a fraction, text, zero, a negative number or 99999), row
// 2 afterwards reports 19, not the 40 set before.
TEST_F(EditCommandsTest, RowHeightTakesWholeNumbersAndIgnoresTheStandardHeight)
{
    EditCommands commands(mSheet);
    commands.setRowHeight(cells(1, 2, 1, 3), "19");
    EXPECT_FALSE(grid().hasOwnRowHeight(2));
    commands.setRowHeight(cells(1, 2, 1, 3), "");
    EXPECT_FALSE(grid().hasOwnRowHeight(2));
    commands.setRowHeight(cells(1, 2, 1, 3), "40");
    EXPECT_EQ(grid().rowHeight(2), 40);
    EXPECT_EQ(grid().rowHeight(3), 40);
    EXPECT_FALSE(grid().hasOwnRowHeight(4));
    EXPECT_TRUE(mSheet.isModified());
    for (const char *bad : {"2.5", "abc", "0", "-4", "99999"}) {
        commands.setRowHeight(cells(1, 2, 1, 2), bad);
        EXPECT_EQ(grid().rowHeight(2), 19) << bad;
    }
}

// The arguments of typeRow are code, place and formula, giving places A, B, A with quantities 2, 3
// and 4. The summary row inserted at row 1 lists each place's sum in first-seen order under SUB: A
// = 2 + 4 = 6 and B = 3. Its name cell takes the subtotal colour from the settings.
TEST_F(EditCommandsTest, AddSubtotalInsertsASummaryRowAboveTheCurrentRow)
{
    typeRow(1, "", "A", "2");
    typeRow(2, "", "B", "3");
    typeRow(3, "", "A", "4");
    const int row = EditCommands(mSheet).addSubtotal(cells(5, 1, 5, 1), QPoint(5, 1));
    ASSERT_EQ(row, 1);
    EXPECT_EQ(text(col::kFormula, 1), "SUB\nA=6\nB=3");
    EXPECT_EQ(text(col::kSystem, 1), "SUB");
    EXPECT_EQ(text(col::kPlace, 1), "部位汇总");
    EXPECT_EQ(text(col::kFormula, 2), "2") << "the former row 1 moved down";
    EXPECT_EQ(mSheet.cellColor(col::kName, 1, QColor()), mSettings.sub.toColor());
}

// dragSum adds the amounts in column 6 of the selected rows, counting the empty row 4 and the text
// in row 5 as zero: 1.5 + 2 = 3.5. Columns to the right of 6 add nothing. A single row, or a
// selection starting in column 5, gives a null string. The result follows the sheet's number
// format, so 0.00 gives 3.50. sendDragSum writes the text into a cell, and a null string empties
// that cell.
TEST_F(EditCommandsTest, DragSumAddsColumnSixCountingNonNumbersAsZero)
{
    grid().setText(col::kAmount, 3, "1.5");
    grid().setText(col::kAmount, 5, "公式错误");
    grid().setText(col::kAmount, 6, "2");
    EditCommands commands(mSheet);
    EXPECT_EQ(commands.dragSum(cells(6, 3, 6, 6)), "3.5");
    EXPECT_EQ(commands.dragSum(cells(6, 3, 8, 6)), "3.5");
    EXPECT_TRUE(commands.dragSum(cells(6, 3, 6, 3)).isNull()) << "one row";
    EXPECT_TRUE(commands.dragSum(cells(5, 3, 6, 6)).isNull()) << "leftmost column 5";
    mSheet.setNumberFormat("0.00");
    EXPECT_EQ(commands.dragSum(cells(6, 3, 6, 6)), "3.50");

    commands.sendDragSum(QPoint(col::kRemark, 8), "3.50");
    EXPECT_EQ(text(col::kRemark, 8), "3.50");
    commands.sendDragSum(QPoint(col::kRemark, 8), QString());
    EXPECT_TRUE(text(col::kRemark, 8).isEmpty());
}

// enterTarget(col, row, colCount) gives the cell Enter moves to from row 4. Columns 1 and 2 jump
// to the formula column 5, columns 5 and 6 go to 7, and 3 and 10 step one to the right. Column 7,
// or the last column, wraps to column 1 of the next row: with 12 columns that is 11, with 13
// columns 11 steps to 12 and 12 wraps.
TEST(EnterTarget, FollowsTheTakeOffOrder)
{
    struct Case {
        int col, colCount;
        QPoint target;
    };
    const Case cases[] = {
        {1, 12, {5, 4}},  {2, 12, {5, 4}},  {5, 12, {7, 4}}, {7, 12, {1, 5}},
        {3, 12, {4, 4}},  {10, 12, {11, 4}}, {11, 12, {1, 5}}, {12, 13, {1, 5}},
        {11, 13, {12, 4}}, {6, 12, {7, 4}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditCommands::enterTarget(c.col, 4, c.colCount), c.target) << c.col << "/" << c.colCount;
}

// Each case gives the text inserted in the editor for a selection, the cell text made from the old
// content, how far the caret steps back, and whether an editor opens. Plain symbols replace the
// cell text. Pair symbols insert the empty pair in the editor with the caret one step back, but
// wrap the old cell text. Wrapping symbols enclose the selection in the editor as well.
TEST(SymbolInsert, CommandsInsertTextsPairsAndWraps)
{
    struct Case {
        const char *command;
        QString selected, editorResult, oldCell, cellResult;
        int caretBack;
    };
    const Case cases[] = {
        {"MenXkhL", "2", "(", "3*4", "(", 0},
        {"MenSubj", "", "-", "3*4", "-", 0},
        {"MenKg", "", "Kg", "x", "Kg", 0},
        {"MenM", "", "m", "3*4", "m", 0},
        {"MenXkh", "2", "()", "3*4", "(3*4)", 1},
        {"MenZkh", "", "[]", "", "[]", 1},
        {"MenXkhS", "2*3", "(2*3)", "3*4", "(3*4)", 0},
        {"MenZkhS", "", "[]", "a", "[a]", 0},
    };
    for (const Case &c : cases) {
        const auto symbol = SymbolInsert::forCommand(c.command);
        ASSERT_TRUE(symbol) << c.command;
        EXPECT_EQ(symbol->editorInsertion(c.selected), c.editorResult) << c.command;
        EXPECT_EQ(symbol->cellText(c.oldCell), c.cellResult) << c.command;
        EXPECT_EQ(symbol->caretBack(), c.caretBack) << c.command;
        // An editor opens exactly for symbols whose kind is not Text.
        EXPECT_EQ(symbol->opensEditor(), symbol->kind != SymbolInsert::Kind::Text) << c.command;
    }
    EXPECT_FALSE(SymbolInsert::forCommand("MenNew"));
}

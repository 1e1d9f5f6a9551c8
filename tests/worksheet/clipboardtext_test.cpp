/*
 * Tests that clipboard text splits into rows of tab-separated fields with quoted fields, that
 * copying a block and parsing it gives the same cells back, and that paste, insert-paste and cut
 * go through the worksheet. Copy reads only the grid, while paste and cut take the worksheet, so
 * pasted formulas evaluate and one undo restores the sheet. Each edit test therefore checks the
 * grid right after the call and again after undo.
 */
#include "worksheet/clipboardtext.h"

#include "editfixture.h"

using namespace tarvo;
using tarvo::testing::EditFixture;

using ClipboardTextTest = EditFixture;

// Both CRLF and LF end a row, and a final row break adds no empty row. A quoted field keeps its
// newline, doubled quotes inside quotes become one quote, and a blank line between rows gives a
// row with one empty field. Empty text gives no rows at all.
TEST(ClipboardTextParse, ReadsSpreadsheetTextWithQuotedFields)
{
    using Rows = QVector<QStringList>;
    struct Case {
        QString text;
        Rows rows;
    };
    const Case cases[] = {
        {"a\tb\r\nc\td\r\n", Rows{{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc", Rows{{"a", "b"}, {"c"}}},
        {"\t\n", Rows{{"", ""}}},
        {"\"SUB\nA=6\"\tm2", Rows{{"SUB\nA=6", "m2"}}},
        {"\"say \"\"hi\"\"\"\tx", Rows{{"say \"hi\"", "x"}}},
        {"a\n\nb", Rows{{"a"}, {""}, {"b"}}},
        {"", Rows{}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipboardText::parse(c.text), c.rows) << c.text.toStdString();
}

// The cells hold a tab, a newline and literal quotes, so copy must quote them for parse to return
// every cell unchanged. The rows come back in row order, each listing its columns left to right.
TEST_F(ClipboardTextTest, CopyThenParseGivesTheBlockBack)
{
    grid().setText(2, 2, "砖墙");
    grid().setText(3, 2, "tab\there");
    grid().setText(2, 3, "\"quoted\"");
    grid().setText(3, 3, "two\nlines");
    const QString text = ClipboardText::copy(grid(), QRect(QPoint(2, 2), QPoint(3, 3)));
    EXPECT_EQ(ClipboardText::parse(text),
              (QVector<QStringList>{{"砖墙", "tab\there"}, {"\"quoted\"", "two\nlines"}}));
}

TEST_F(ClipboardTextTest, PasteFillsFromTheCurrentCellEvaluatesAndUndoes)
{
    // The third field of each row falls on the amount column, which takes no paste. The amount
    // shows the evaluated formula instead of 99: 2*3 = 6 defines L, then L*2 = 12. The returned
    // area still spans variable to unit.
    const QRect area =
        ClipboardText::paste(mSheet, "L\t2*3\t99\tm2\nW\tL*2\t99\tm\n", QPoint(col::kVariable, 1));
    EXPECT_EQ(area, QRect(QPoint(col::kVariable, 1), QPoint(col::kUnit, 2)));
    EXPECT_EQ(text(col::kAmount, 1), "6") << "pasted formulas evaluate";
    EXPECT_EQ(text(col::kAmount, 2), "12") << "and see the variables pasted above them";
    EXPECT_EQ(text(col::kUnit, 2), "m");
    EXPECT_TRUE(mSheet.isModified());

    // One undo removes every pasted cell and the amounts evaluated from them.
    mSheet.history().undo();
    EXPECT_EQ(text(col::kFormula, 1), "");
    EXPECT_EQ(text(col::kVariable, 2), "");
    EXPECT_EQ(text(col::kUnit, 1), "");
    EXPECT_TRUE(text(col::kAmount, 1).isEmpty());
}

TEST_F(ClipboardTextTest, PasteIntoTheQuantityColumnOrPastTheLastColumnWritesNothingThere)
{
    // A paste starting in the amount column writes nothing, returns an empty area and pushes no
    // history entry.
    EXPECT_TRUE(ClipboardText::paste(mSheet, "5", QPoint(col::kAmount, 3)).isEmpty());
    EXPECT_TRUE(text(col::kAmount, 3).isEmpty());
    EXPECT_EQ(mSheet.history().count(), 0);

    // The third field lies past the system column and is dropped; no column is added.
    ClipboardText::paste(mSheet, "a\tb\tc", QPoint(col::kRemark, 3));
    EXPECT_EQ(text(col::kRemark, 3), "a");
    EXPECT_EQ(text(col::kSystem, 3), "b");
    EXPECT_EQ(grid().colCount(), col::kSystemCount) << "no column is made up";

    // A locked cell skips its own field, but the next field still lands in the next column.
    CellStyle locked = grid().cellStyle(col::kName, 4);
    locked.locked = true;
    grid().setCellStyle(col::kName, 4, locked);
    ClipboardText::paste(mSheet, "x\ty", QPoint(col::kName, 4));
    EXPECT_TRUE(text(col::kName, 4).isEmpty()) << "a locked cell takes no paste";
    EXPECT_EQ(text(col::kPlace, 4), "y");
}

TEST_F(ClipboardTextTest, PasteGrowsTheSheetAndUndoShrinksItAgain)
{
    // Three rows pasted onto the last row: the first fits, and two rows are appended for the rest.
    // Undo takes both the rows and the text away again.
    const int rows = grid().rowCount();
    ClipboardText::paste(mSheet, "1\n2\n3\n", QPoint(col::kFormula, rows - 1));
    EXPECT_EQ(grid().rowCount(), rows + 2);
    EXPECT_EQ(text(col::kAmount, rows + 1), "3");
    mSheet.history().undo();
    EXPECT_EQ(grid().rowCount(), rows);
    EXPECT_TRUE(text(col::kFormula, rows - 1).isEmpty());
}

TEST_F(ClipboardTextTest, InsertCopiedPutsTheBlockAboveTheCurrentRow)
{
    for (int row = 1; row <= 8; ++row)
        grid().setText(col::kName, row, QStringLiteral("r%1").arg(row));
    // Copies columns 1 to 3 of rows 2 and 3. The fourth argument of paste inserts rows above row 7
    // before writing.
    const QString copied = ClipboardText::copy(grid(), QRect(QPoint(1, 2), QPoint(3, 3)));
    const auto before = snapshot();

    ClipboardText::paste(mSheet, copied, QPoint(1, 7), true);
    EXPECT_EQ(text(col::kName, 7), "r2");
    EXPECT_EQ(text(col::kName, 8), "r3");
    EXPECT_EQ(text(col::kName, 9), "r7") << "the former row 7 moved below the block";
    EXPECT_EQ(text(col::kName, 6), "r6");
    mSheet.history().undo();
    EXPECT_EQ(snapshot(), before) << "the insertion and the paste undo together";
}

TEST_F(ClipboardTextTest, CutEmptiesTheCellsAsOneUndoableStep)
{
    grid().setText(col::kFormula, 2, "2*2");
    grid().setText(col::kUnit, 2, "m");
    const auto before = snapshot();
    // Cut takes columns 5 to 7 of row 2 and returns them tab-joined, including the evaluated
    // amount 4. The amount then clears because the emptied formula is evaluated again.
    const QString text2 = ClipboardText::cut(mSheet, QRect(QPoint(5, 2), QPoint(7, 2)));
    EXPECT_EQ(text2, "2*2\t4\tm");
    EXPECT_TRUE(text(col::kFormula, 2).isEmpty());
    EXPECT_TRUE(text(col::kAmount, 2).isEmpty()) << "the emptied formula evaluates";
    EXPECT_TRUE(text(col::kUnit, 2).isEmpty());
    mSheet.history().undo();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ClipboardTextTest, ALargePasteEvaluatesEveryFormulaInOnePass)
{
    // W = 5 is defined in row 1, and 300 formulas below it each multiply W by 1, 2 or 3. After
    // undo the sheet is back to the 51 rows of a new worksheet.
    grid().setText(col::kVariable, 1, "W");
    grid().setText(col::kFormula, 1, "5");
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("W*%1").arg(i % 3 + 1);
    ClipboardText::paste(mSheet, lines.join(u'\n'), QPoint(col::kFormula, 2));
    ASSERT_GE(grid().rowCount(), 302);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(text(col::kAmount, 2 + i), QString::number(5 * (i % 3 + 1))) << i;
    mSheet.history().undo();
    EXPECT_TRUE(text(col::kFormula, 2).isEmpty());
    EXPECT_EQ(grid().rowCount(), 51);
}

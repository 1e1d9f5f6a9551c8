// Worksheet editing through the window: the keyboard, the mouse, the menus.
#include "guitestenv.h"

#include "app/editcommandwiring.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/childeditor.h"
#include "windows/findreplacedialog.h"
#include "worksheet/columns.h"
#include "windows/tfrmchild.h"
#include "windows/tinputdialog.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QUndoGroup>

#include "qtprinters.h"

namespace tarvo::test {
namespace {

// Each test starts with the main window shown and active and one new worksheet open in it; mChild
// and mGrid point into that window, which the base fixture owns and deletes in TearDown.
class EditingGuiTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it creates the QApplication and checks the temporary
        // program folder, and makeWindow needs both.
        MainWindowFixture::SetUp();
        TFrmMain &w = makeWindow();
        w.show();
        w.activateWindow();
        // Key clicks go to QApplication::focusWidget(), so the window must be active before any
        // typing; otherwise typeIntoFocus finds no focus widget and its assertion fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // ASSERT stops the test here if no worksheet was opened, before mGrid is read through a
        // null child.
        mChild = w.MenNewClick();
        ASSERT_NE(mChild, nullptr);
        mGrid = mChild->eGrid();
    }

    // This is the model behind the view: tests seed cells through it and read results from it
    // without going through the view.
    DataGrid &grid() { return mChild->sheet().grid(); }

    // Each character becomes a key click on the current focus widget, so it lands in the grid's
    // open editor, or on the grid, which then starts one.
    static void type(const QString &text) { typeIntoFocus(text); }
    static void enter()
    {
        // Return goes to whatever has the focus, so with an editor open it both commits the cell
        // and moves the current cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QPoint cellCentre(int col, int row) const
    {
        // Gives viewport coordinates, which is what mouse events sent to mGrid->viewport() expect;
        // indexOf takes the column first, then the row.
        return mGrid->visualRect(mGrid->gridModel()->indexOf(col, row)).center();
    }

    // Triggers the main window's command by its object name, the same action the menu item and its
    // shortcut reach.
    void trigger(const char *name) { mWindow->command(QString::fromLatin1(name))->trigger(); }

    TFrmChild *mChild = nullptr;
    GridView *mGrid = nullptr;
};

TEST_F(EditingGuiTest, EnterFollowsTheTakeOffOrderAndGoesOnPastTheLastRow)
{
    mGrid->setCurrentCell(col::kName, 3);
    type("A1");
    enter();
    // Enter leaves the name column for the formula column, following the take-off order rather
    // than the next column to the right.
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kFormula, 3));
    type("2*3");
    enter();
    // QTRY_COMPARE would only return on failure: gtest must hear of it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().text(col::kAmount, 3) == "6"; }, 2000));
    // From the formula Enter skips the computed amount column and lands on the unit.
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kUnit, 3));

    type("m2");
    ASSERT_TRUE(mGrid->isEditing());
    EXPECT_TRUE(mChild->findChild<QComboBox *>(QStringLiteral("CBoxUnit"))->isVisible())
        << "the unit column edits through the unit list";
    enter();
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().text(col::kUnit, 3) == "m2"; }, 2000));
    // The unit is the last stop in a row: Enter wraps to the code column of the next row, 3 → 4.
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kCode, 4));

    mGrid->setCurrentCell(col::kRemark, 4);
    type("x");
    enter();
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kSystem, 4)) << "column 10 moves on to column 11";

    // With the current cell on the last row, Enter appends a row: the count grows by one and the
    // cursor lands on the new row, whose index is the old count.
    const int rows = grid().rowCount();
    mGrid->setCurrentCell(col::kUnit, rows - 1);
    type("t");
    enter();
    EXPECT_EQ(grid().rowCount(), rows + 1);
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kCode, rows));
}

TEST_F(EditingGuiTest, UnitListHoldsTheUnitsInOrder)
{
    auto *box = mChild->findChild<QComboBox *>(QStringLiteral("CBoxUnit"));
    ASSERT_NE(box, nullptr);
    // The unit list has a fixed length of 51; the first, eleventh and last entries pin down both
    // the order and the end of the list.
    ASSERT_EQ(box->count(), 51);
    EXPECT_EQ(box->itemText(0), "m");
    EXPECT_EQ(box->itemText(10), "延长米");
    EXPECT_EQ(box->itemText(50), "株");
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->maxVisibleItems(), 10);
}

TEST_F(EditingGuiTest, DraggingDownTheQuantityColumnShowsAndCopiesTheSum)
{
    // Amounts are 1.5, a non-numeric error text, nothing on row 4, then 2: only the numbers are
    // summed, 1.5 + 2 = 3.5.
    grid().setText(col::kAmount, 3, "1.5");
    grid().setText(col::kAmount, 5, "公式错误");
    grid().setText(col::kAmount, 6, "2");
    QWidget *viewport = mGrid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(col::kAmount, 3));
    // Built by hand so that the event carries LeftButton as the held button; the view then treats
    // the move as a drag and extends the selection.
    QMouseEvent move(QEvent::MouseMove, cellCentre(col::kAmount, 6), viewport->mapToGlobal(cellCentre(col::kAmount, 6)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(mGrid->selectionRect(), QRect(QPoint(col::kAmount, 3), QPoint(col::kAmount, 6)));
    // The status panel shows the sum while the drag is still going on, not only after the release.
    EXPECT_EQ(mWindow->panelText(3), QStringLiteral("求和:3.5")) << "before release";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(col::kAmount, 6));

    EXPECT_EQ(mWindow->panelText(3), QStringLiteral("求和:3.5"));
    // After the release the bare number, without the panel's prefix, goes to the clipboard and
    // into the editor's drag-sum.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.5");
    EXPECT_EQ(mChild->editor()->dragSumText(), "3.5");

    // Send drag-sum writes it into the current cell.
    mGrid->setCurrentCell(col::kRemark, 8);
    mChild->editor()->popupAction("PmenSendSum")->trigger();
    EXPECT_EQ(grid().text(col::kRemark, 8), "3.5");
}

TEST_F(EditingGuiTest, LockedCellsAndTheQuantityColumnTakeNoTyping)
{
    CellStyle style = grid().cellStyle(col::kName, 3);
    style.locked = true;
    grid().setCellStyle(col::kName, 3, style);
    grid().setText(col::kName, 3, "墙");

    mGrid->setCurrentCell(col::kName, 3);
    QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, cellCentre(col::kName, 3));
    // The click and double click on a locked cell produce the locked-cell message, recorded by the
    // scripted prompter instead of shown.
    QTest::mouseDClick(mGrid->viewport(), Qt::LeftButton, {}, cellCentre(col::kName, 3));
    EXPECT_TRUE(mPrompter.texts().contains(ChildEditor::kLockedClickMessage));
    type("x");
    // A key on a locked cell opens no editor, so the cell keeps its text.
    EXPECT_FALSE(mGrid->isEditing());
    EXPECT_EQ(grid().text(col::kName, 3), "墙");

    // The amount column is computed, so typing there opens no editor either.
    mGrid->setCurrentCell(col::kAmount, 4);
    type("5");
    EXPECT_FALSE(mGrid->isEditing());
    EXPECT_TRUE(grid().text(col::kAmount, 4).isEmpty());
}

TEST_F(EditingGuiTest, ContextMenuOffersInsertCopiedOnlyAfterACopy)
{
    auto *menu = mChild->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator())
            captions << a->text();
    }
    // Separators are left out of the count; twenty captioned entries remain.
    EXPECT_EQ(captions.size(), 20);
    EXPECT_EQ(captions.first(), "剪切(&X)");
    EXPECT_EQ(captions.at(9), "设置单元格格式(&F)");
    EXPECT_EQ(captions.at(11), "添加工程量汇总(&S)    F1");
    EXPECT_EQ(captions.last(), "打印(&P)");

    for (int row = 1; row <= 8; ++row)
        grid().setText(col::kName, row, QStringLiteral("r%1").arg(row));
    // The copy covers columns 1–3 of rows 2–3: cells are joined by tabs and rows by a newline,
    // with no trailing newline, and empty cells become empty fields around the name text.
    mGrid->selectRect(QRect(QPoint(1, 2), QPoint(3, 3)));
    trigger("MenCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\tr2\t\n\tr3\t");

    QAction *insertCopied = mChild->editor()->popupAction("PmenInsCopy");
    // The zero timer fires on the next event-loop pass and closes the menu, so a menu opened by
    // the request does not leave the test waiting.
    QTimer::singleShot(0, menu, &QMenu::close);
    emit mGrid->customContextMenuRequested(QPoint(5, 5));
    // The action's visibility is worked out again on each menu request, here after a copy.
    EXPECT_TRUE(insertCopied->isVisible());

    mGrid->setCurrentCell(1, 7);
    // The two copied rows go in above row 7: r2 and r3 take rows 7 and 8, and the old r7 moves
    // down two rows to 9.
    insertCopied->trigger();
    EXPECT_EQ(grid().text(col::kName, 7), "r2");
    EXPECT_EQ(grid().text(col::kName, 9), "r7");
    QTimer::singleShot(0, menu, &QMenu::close);
    emit mGrid->customContextMenuRequested(QPoint(5, 5));
    // After one insertion the copied rows are spent, so the next menu hides the entry.
    EXPECT_FALSE(insertCopied->isVisible());
}

TEST_F(EditingGuiTest, SymbolKeysWrapTheCellOrInsertIntoTheEditor)
{
    grid().setText(col::kFormula, 2, "3*4");
    mGrid->setCurrentCell(col::kFormula, 2);
    // With no editor open the cell text is wrapped in brackets and an editor is opened: "3*4"
    // becomes "(3*4)", with the caret after all 5 characters.
    trigger("MenXkh"); // F5
    EXPECT_EQ(grid().text(col::kFormula, 2), "(3*4)");
    ASSERT_TRUE(mGrid->isEditing());
    EXPECT_EQ(mGrid->editorCursorPosition(), 5);

    // With an editor open the symbols go in at the caret: "2" with the caret at 1 becomes "2*",
    // then "2*[]" with the caret at 3.
    mGrid->setEditorText("2");
    mGrid->setEditorCursorPosition(1);
    trigger("MenMul");
    trigger("MenZkh"); // F7: the caret ends between the brackets
    EXPECT_EQ(mGrid->editorText(), "2*[]");
    EXPECT_EQ(mGrid->editorCursorPosition(), 3);
    // The bracket pair is also put on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "[]");
    // Closes the editor so that the next step runs with no editor open.
    mGrid->commitEditor();

    mGrid->setCurrentCell(col::kFormula, 3);
    grid().setText(col::kFormula, 3, "abc");
    trigger("MenM"); // F10 without an editor replaces the text
    EXPECT_EQ(grid().text(col::kFormula, 3), "m");
}

TEST_F(EditingGuiTest, UndoFollowsTheActiveWorksheet)
{
    TFrmChild *first = mChild;
    // typeText goes through the worksheet's history, so each change is an undoable command on that
    // worksheet's own stack.
    first->sheet().history().typeText(col::kName, 2, "first");
    TFrmChild *second = mWindow->MenNewClick();
    second->sheet().history().typeText(col::kName, 2, "second");
    auto *wiring = mWindow->findChild<EditCommandWiring *>(QStringLiteral("EditCommandWiring"));
    ASSERT_NE(wiring, nullptr);
    // The newest worksheet is the active one, and the undo group's active stack follows it.
    EXPECT_EQ(wiring->undoGroup()->activeStack(), second->sheet().history().stack());

    // Undo and redo act only on the active worksheet's stack; the first worksheet keeps its text.
    trigger("MenUndo");
    EXPECT_TRUE(second->sheet().grid().text(col::kName, 2).isEmpty());
    EXPECT_EQ(first->sheet().grid().text(col::kName, 2), "first");
    trigger("MenRedo");
    EXPECT_EQ(second->sheet().grid().text(col::kName, 2), "second");
}

TEST_F(EditingGuiTest, FindDialogMovesTheCurrentCellAndReportsTheEnd)
{
    grid().setText(col::kName, 5, "砖墙");
    mGrid->setCurrentCell(1, 1);
    trigger("MenFindText");
    auto *wiring = mWindow->findChild<EditCommandWiring *>(QStringLiteral("EditCommandWiring"));
    FindReplaceDialog *dialog = wiring->findDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // The signal is emitted directly, as the dialog's find button would, with no typing into the
    // dialog.
    emit dialog->findNextRequested(QStringLiteral("砖"));
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kName, 5));
    // No match lies beyond row 5, so the current cell stays put and the end-of-search message is
    // shown.
    emit dialog->findNextRequested(QStringLiteral("砖"));
    EXPECT_EQ(mGrid->currentCell(), QPoint(col::kName, 5));
    EXPECT_EQ(mPrompter.texts().last(), QStringLiteral("查找完毕!"));
    // The dialog is not modal, so it stays open until the test hides it.
    dialog->hide();
}

TEST_F(EditingGuiTest, OnlyTheWindowsOwnNormTreeMayDropOnTheGrid)
{
    auto *tree = mChild->findChild<QTreeWidget *>(QStringLiteral("TreeViewDe"));
    ASSERT_NE(tree, nullptr);
    QTreeWidget foreign;
    // Only the worksheet's own tree is accepted; a tree from elsewhere and a null source are both
    // refused.
    EXPECT_TRUE(mChild->EGridDragOver(tree));
    EXPECT_FALSE(mChild->EGridDragOver(&foreign));
    EXPECT_FALSE(mChild->EGridDragOver(nullptr));
    // The panel is cleared first, so the check below proves that the drop itself wrote the text.
    mWindow->setPanelText(0, QString());
    // A drop from a foreign tree still sets the status text but fills no cell.
    mChild->EGridDragDrop(&foreign, cellCentre(col::kName, 3));
    EXPECT_EQ(mWindow->panelText(0), QStringLiteral("拖拉节点套定额"));
    EXPECT_TRUE(grid().text(col::kCode, 3).isEmpty()) << "a foreign drag applies nothing";
}

TEST_F(EditingGuiTest, AddColumnDialogTakesOneLineAndEnterConfirms)
{
    // The dialog opens modally; the user's keys go to it while it runs.
    QString selected;
    // The zero timer fires inside the modal loop that the trigger below starts, so the dialog can
    // be driven while trigger() blocks.
    QTimer::singleShot(0, [&selected] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit"));
        ASSERT_NE(edit, nullptr);
        // Read before any typing: the dialog opens with its default text fully selected.
        selected = edit->selectedText();
        EXPECT_EQ(dialog->focusWidget(), edit) << "the keys go to the field";
        // End plus two spaces, then Home plus " AB", gives " AB自定义列  ", which is trimmed when
        // stored.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("  "));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QStringLiteral(" AB"));
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("RadioRight")), Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Return); // a one-line field passes Enter on to 确定
        // Ends the modal loop if Enter did not close the dialog, so trigger() returns and the
        // checks below report the failure.
        if (dialog->isVisible())
            static_cast<QDialog *>(dialog)->reject();
    });
    mChild->editor()->popupAction("PmenAddCol")->trigger();
    EXPECT_EQ(selected, QStringLiteral("自定义列"));
    // The new column is appended: 13 columns means it sits at index 12, with its title in row 0.
    ASSERT_EQ(grid().colCount(), 13);
    EXPECT_EQ(grid().text(12, 0), QStringLiteral("AB自定义列")) << "trimmed, no line break";
    EXPECT_EQ(grid().columnStyle(12).hAlign, HAlign::Right);

    // Built with false, the dialog has no alignment buttons, and alignment() reports 1.
    TInputDialog plain(QStringLiteral("设置行高"), QStringLiteral("请输入新的行高值(像素)-[默认19像素]"),
                       QStringLiteral("19"), false);
    EXPECT_EQ(plain.findChild<QRadioButton *>(), nullptr);
    EXPECT_EQ(plain.alignment(), 1);
}

} // namespace
} // namespace tarvo::test

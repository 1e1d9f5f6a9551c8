// In-place editing and moving the current cell in the grid view, seen from
// the owner's hooks.

#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "qtprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvo;

namespace {

// Records one call to commitCellText or editorSaveCell; the defaulted == lets whole vectors be
// compared in EXPECT_EQ.
struct Commit {
    int col;
    int row;
    QString text;
    bool operator==(const Commit &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print Commit values in failure
// messages.
void PrintTo(const Commit &c, std::ostream *os)
{
    *os << "(" << c.col << ", " << c.row << ", \"" << c.text.toStdString() << "\")";
}

struct Move {
    QPoint from;
    QPoint target;
    MoveDirection direction;
};

// Records every event and writes commits into the grid as a worksheet would.
class RecordingHooks : public GridViewHooks
{
public:
    // Holds the grid by reference, so the grid must outlive these hooks; the fixture declares the
    // grid first.
    explicit RecordingHooks(DataGrid &grid) : mGrid(grid) {}

    void commitCellText(int col, int row, const QString &text) override
    {
        commits.append({col, row, text});
        // Writes the text so that later grid.text checks see the committed value, as an owner
        // writing a worksheet would.
        mGrid.setText(col, row, text);
    }
    bool cellCanEdit(int col, int row) override
    {
        canEditAsked.append(QPoint(col, row));
        // Every question is recorded before answering, so a test can prove the owner was never
        // asked, as with locked cells.
        return !refuseEdit.contains(QPoint(col, row));
    }
    QPoint moveCurrent(int col, int row, QPoint target, MoveDirection direction) override
    {
        moves.append({QPoint(col, row), target, direction});
        // Without a redirect the proposed target is returned unchanged, so the view's own choice
        // stands.
        return redirect ? redirect(QPoint(col, row), target, direction) : target;
    }
    void currentChanged(int col, int row) override { currents.append(QPoint(col, row)); }
    void selectionChanged(const QRect &selection, bool dragging) override
    {
        selections.append({selection, dragging});
    }
    void cellDoubleClicked(int col, int row) override { doubleClicks.append(QPoint(col, row)); }
    bool editorKeyPressed(int col, int row, QKeyEvent *event) override
    {
        // With no handleKey this returns false, leaving the key to the editor.
        return handleKey && handleKey(col, row, event);
    }
    bool editorAcceptsKey(int col, int row, QChar ch) override
    {
        (void)col;
        (void)row;
        // The view drops rejected characters from both typed keys and input-method text.
        return !rejectedChars.contains(ch);
    }
    QWidget *cellEditor(int col, int row, QWidget *parent) override
    {
        // nullptr leaves the view to use its own line editor.
        return makeEditor ? makeEditor(col, row, parent) : nullptr;
    }
    QString editorSaveCell(int col, int row, QWidget *editor, const QString &text) override
    {
        saved.append({col, row, text});
        // The returned text is what gets committed: in the combo-box test the saved and committed
        // texts agree.
        return saveAs ? saveAs(editor, text) : text;
    }

    QVector<Commit> commits;
    QVector<Commit> saved;
    QVector<QPoint> canEditAsked;
    QVector<QPoint> refuseEdit;
    QVector<Move> moves;
    QVector<QPoint> currents;
    QVector<QPair<QRect, bool>> selections;
    QVector<QPoint> doubleClicks;
    QString rejectedChars;
    std::function<QPoint(QPoint, QPoint, MoveDirection)> redirect;
    std::function<bool(int, int, QKeyEvent *)> handleKey;
    std::function<QWidget *(int, int, QWidget *)> makeEditor;
    std::function<QString(QWidget *, const QString &)> saveAs;

private:
    DataGrid &mGrid;
};

// Members are built as grid, hooks, view and destroyed in reverse, so the view goes first while
// the hooks and grid it points to still exist.
class GridViewEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setColCount(12);
        grid.setRowCount(11);
        // Column 11 is hidden but still inside the grid; a later clamp lands on it.
        grid.setColHidden(11, true);
        view.setGrid(&grid);
        view.setHooks(&hooks);
        view.resize(900, 400);
        view.show();
        // Key clicks go to the focus widget, so the window must be active and the view focused
        // before any test types.
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
    }

    // Clears the records after the move, so each check sees only events caused after this call.
    void goTo(int col, int row)
    {
        view.setCurrentCell(col, row);
        hooks.moves.clear();
        hooks.currents.clear();
        hooks.selections.clear();
    }
    // Keys go where a user's keys go: the focused widget.
    QWidget *focus() { return QApplication::focusWidget(); }
    void type(const QString &text)
    {
        // The first key opens the editor, which takes the focus for the rest.
        for (QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), k, mods); }
    QPoint cellCentre(int col, int row)
    {
        // Viewport coordinates of the cell's centre, for mouse clicks on the viewport.
        return view.visualRect(view.gridModel()->indexOf(col, row)).center();
    }

    DataGrid grid;
    RecordingHooks hooks{grid};
    GridView view;
};

} // namespace

TEST_F(GridViewEdit, TypingStartsAnEditorAndEnterCommitsThroughTheOwnerThenMovesAuto)
{
    grid.setText(2, 3, QStringLiteral("old"));
    goTo(2, 3);

    type(QStringLiteral("L1*2"));
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(view.editorText(), QStringLiteral("L1*2")); // typing replaces the old text
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("old"));     // nothing written yet
    EXPECT_EQ(hooks.canEditAsked, QVector<QPoint>{QPoint(2, 3)});

    key(Qt::Key_Return);
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(hooks.commits, (QVector<Commit>{{2, 3, QStringLiteral("L1*2")}}));
    ASSERT_EQ(hooks.moves.size(), 1);
    EXPECT_EQ(hooks.moves[0].from, QPoint(2, 3));
    // Row 3 plus one gives the proposed target (2, 4).
    EXPECT_EQ(hooks.moves[0].target, QPoint(2, 4)); // the cell below unless the owner says otherwise
    EXPECT_EQ(hooks.moves[0].direction, MoveDirection::Auto);
    EXPECT_EQ(view.currentCell(), QPoint(2, 4));
    EXPECT_EQ(hooks.currents.last(), QPoint(2, 4));
    EXPECT_TRUE(view.hasFocus());

    // The owner decides where Enter goes (formula -> unit, and so on).
    hooks.redirect = [](QPoint from, QPoint target, MoveDirection d) {
        // Only Auto moves are redirected, so arrow keys and Tab keep their targets.
        return d == MoveDirection::Auto ? QPoint(7, from.y()) : target;
    };
    type(QStringLiteral("x"));
    key(Qt::Key_Enter);
    EXPECT_EQ(view.currentCell(), QPoint(7, 4));
    // Enter without an editor moves the same way.
    key(Qt::Key_Return);
    // The count is still 2: the second Enter had no editor open, so it moved without committing.
    EXPECT_EQ(hooks.commits.size(), 2);
    EXPECT_EQ(hooks.moves.last().direction, MoveDirection::Auto);
}

TEST_F(GridViewEdit, EscapeCancelsAndConfirmingTheSameTextStillCommits)
{
    grid.setText(5, 2, QStringLiteral("1+2"));
    goTo(5, 2);

    type(QStringLiteral("99"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(view.isEditing());
    EXPECT_TRUE(hooks.commits.isEmpty());
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("1+2"));
    EXPECT_EQ(view.currentCell(), QPoint(5, 2));
    EXPECT_TRUE(hooks.moves.isEmpty());

    // F2 opens the cell's text with the caret at the end; confirming it
    // unchanged re-evaluates the formula, so it is committed.
    key(Qt::Key_F2);
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(view.editorText(), QStringLiteral("1+2"));
    // The caret sits at 3, the length of "1+2", and nothing is selected, so typing appends.
    EXPECT_EQ(view.editorCursorPosition(), 3);
    EXPECT_TRUE(view.editorSelectedText().isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(hooks.commits, (QVector<Commit>{{5, 2, QStringLiteral("1+2")}}));

    // Moving away with the mouse confirms too.
    goTo(5, 2);
    QTest::keyClick(&view, Qt::Key_F2);
    type(QStringLiteral("*3"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(3, 6));
    EXPECT_FALSE(view.isEditing());
    // The caret was at the end, so "*3" was appended before the click committed.
    EXPECT_EQ(hooks.commits.last(), (Commit{5, 2, QStringLiteral("1+2*3")}));
    EXPECT_EQ(view.currentCell(), QPoint(3, 6));

    // So does a commit asked for by the owner, and cancelEditor() does not.
    goTo(5, 2);
    ASSERT_TRUE(view.editCurrent());
    view.setEditorText(QStringLiteral("7"));
    view.cancelEditor();
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("1+2*3"));
    ASSERT_TRUE(view.editCurrent());
    view.setEditorCursorPosition(0);
    view.insertIntoEditor(QStringLiteral("("));
    EXPECT_EQ(view.editorText(), QStringLiteral("(1+2*3"));
    // commitEditor writes but does not move, unlike Enter.
    view.commitEditor();
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("(1+2*3"));
    EXPECT_EQ(view.currentCell(), QPoint(5, 2));
}

TEST_F(GridViewEdit, LockedCellsNeverGetAnEditorAndTheOwnerMayRefuseOthers)
{
    CellStyle locked;
    locked.locked = true;
    grid.setCellStyle(3, 4, locked);
    grid.setText(3, 4, QStringLiteral("keep"));
    goTo(3, 4);

    // Every way in is tried below on the locked cell: editCurrent, a typed key, F2, an
    // input-method commit, a click and a double click.
    EXPECT_FALSE(view.editCurrent());
    type(QStringLiteral("a"));
    key(Qt::Key_F2);
    {
        QInputMethodEvent ime;
        ime.setCommitString(QStringLiteral("墙"));
        QCoreApplication::sendEvent(&view, &ime);
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(3, 4));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cellCentre(3, 4));
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("keep"));
    EXPECT_TRUE(hooks.canEditAsked.isEmpty()); // the owner is not even asked
    EXPECT_EQ(hooks.doubleClicks, QVector<QPoint>{QPoint(3, 4)}); // but hears the double click

    hooks.refuseEdit = {QPoint(6, 4)};
    goTo(6, 4);
    type(QStringLiteral("5"));
    // The owner refused this cell, so the typed key opened no editor and nothing was committed.
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(hooks.canEditAsked, QVector<QPoint>{QPoint(6, 4)});
    EXPECT_TRUE(hooks.commits.isEmpty());
}

TEST_F(GridViewEdit, DoubleClickEditsWithTheCaretAtTheEnd)
{
    grid.setText(2, 5, QStringLiteral("砖墙"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cellCentre(2, 5));
    EXPECT_EQ(hooks.doubleClicks, QVector<QPoint>{QPoint(2, 5)});
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(view.editorText(), QStringLiteral("砖墙"));
    // "砖墙" is two UTF-16 units, so a caret at 2 is at the end.
    EXPECT_EQ(view.editorCursorPosition(), 2);
    EXPECT_TRUE(view.editorSelectedText().isEmpty());
}

TEST_F(GridViewEdit, ChineseInputArrivesThroughTheInputMethod)
{
    goTo(3, 2);
    // A preedit string alone opens the editor; the commit then goes to the focus widget, which is
    // the editor by now.
    QInputMethodEvent composing(QStringLiteral("qiang"), {});
    QCoreApplication::sendEvent(&view, &composing);
    ASSERT_TRUE(view.isEditing());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("墙体"));
    QCoreApplication::sendEvent(focus(), &committed);
    EXPECT_EQ(view.editorText(), QStringLiteral("墙体"));
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    EXPECT_EQ(hooks.commits, (QVector<Commit>{{3, 2, QStringLiteral("墙体1")}}));

    // A commit straight away, without composing, starts the editor too.
    goTo(3, 6);
    QInputMethodEvent direct;
    direct.setCommitString(QStringLiteral("米"));
    QCoreApplication::sendEvent(&view, &direct);
    EXPECT_EQ(view.editorText(), QStringLiteral("米"));
}

TEST_F(GridViewEdit, LineBreaksSurviveEditing)
{
    struct Case {
        QString stored;
        // Alt+Return inserts the break in the style the cell already uses: "\r\n" if the text
        // holds it, otherwise "\n". A text with no break, such as the one with a no-break space,
        // gets "\n".
        QString expected; // after typing "c", a break, "d" at the end
    };
    const Case cases[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a\nbc\nd")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nbc\r\nd")},
        {QStringLiteral("x\u00a0y"), QStringLiteral("x\u00a0yc\nd")},
    };
    int row = 1;
    for (const Case &c : cases) {
        grid.setText(2, row, c.stored);
        goTo(2, row);
        key(Qt::Key_F2);
        ASSERT_TRUE(view.isEditing());
        EXPECT_EQ(view.editorText(), c.stored);
        type(QStringLiteral("c"));
        key(Qt::Key_Return, Qt::AltModifier);
        type(QStringLiteral("d"));
        key(Qt::Key_Return);
        EXPECT_EQ(grid.text(2, row), c.expected) << row;
        ++row;
    }
    // Ctrl+Enter breaks the line as well; unchanged multi-line text comes back unchanged.
    grid.setText(2, 6, QStringLiteral("p\r\nq"));
    goTo(2, 6);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    // Text opened with F2 and confirmed unchanged keeps its "\r\n".
    EXPECT_EQ(grid.text(2, 6), QStringLiteral("p\r\nq"));
    goTo(2, 7);
    type(QStringLiteral("r"));
    key(Qt::Key_Enter, Qt::ControlModifier);
    type(QStringLiteral("s"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid.text(2, 7), QStringLiteral("r\ns"));
}

TEST_F(GridViewEdit, EditorKeysAndCharactersGoToTheOwnerFirst)
{
    QVector<int> keysSeen;
    // The key hook runs before the character filter: Key_Equal is seen here even though '=' never
    // reaches the text.
    hooks.handleKey = [&](int col, int row, QKeyEvent *e) {
        keysSeen.append(e->key());
        // A norm lookup on Enter in column 1 fills the row itself.
        if (col == 1 && (e->key() == Qt::Key_Return)) {
            grid.setText(2, row, QStringLiteral("砌砖"));
            // The hook commits by itself and returns true, so the view neither commits again nor
            // moves; this exercises a commit made from inside the key handler.
            view.commitEditor();
            return true;
        }
        return false;
    };
    hooks.rejectedChars = QStringLiteral("=");

    goTo(5, 3);
    type(QStringLiteral("a=b"));
    EXPECT_EQ(view.editorText(), QStringLiteral("ab"));
    EXPECT_EQ(keysSeen, (QVector<int>{Qt::Key_A, Qt::Key_Equal, Qt::Key_B}));
    // The input method's text is filtered in the same way.
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("=墙"));
    QCoreApplication::sendEvent(focus(), &ime);
    EXPECT_EQ(view.editorText(), QStringLiteral("ab墙"));
    key(Qt::Key_Escape);

    goTo(1, 4);
    type(QStringLiteral("01-0001"));
    key(Qt::Key_Return);
    EXPECT_EQ(hooks.commits, (QVector<Commit>{{1, 4, QStringLiteral("01-0001")}}));
    EXPECT_EQ(grid.text(2, 4), QStringLiteral("砌砖"));
    // The one commit recorded is the hook's own, made from within handleKey.
    EXPECT_TRUE(hooks.moves.isEmpty()); // the owner handled Enter; the grid did not move
    EXPECT_EQ(view.currentCell(), QPoint(1, 4));
}

TEST_F(GridViewEdit, OwnersEditorIsUsedAndSavesThroughTheOwner)
{
    // A QPointer becomes null once the combo box is deleted, which is how deletion is detected
    // here.
    QPointer<QComboBox> made;
    // An editor is supplied only for column 7; other columns get the view's own editor.
    hooks.makeEditor = [&](int col, int, QWidget *parent) -> QWidget * {
        if (col != 7)
            return nullptr;
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("m"), QStringLiteral("m2"), QStringLiteral("m3")});
        made = combo;
        return combo;
    };
    // The saved text is taken from the combo box, not from the text the view passes in.
    hooks.saveAs = [](QWidget *editor, const QString &) {
        return static_cast<QComboBox *>(editor)->currentText();
    };

    grid.setText(7, 2, QStringLiteral("m"));
    goTo(7, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(made);
    ASSERT_TRUE(view.isEditing());
    EXPECT_EQ(view.editorText(), QStringLiteral("m"));
    EXPECT_EQ(view.editorCursorPosition(), 1);
    type(QStringLiteral("3"));
    EXPECT_EQ(view.editorText(), QStringLiteral("m3"));
    key(Qt::Key_Return);
    EXPECT_EQ(hooks.saved, (QVector<Commit>{{7, 2, QStringLiteral("m3")}}));
    EXPECT_EQ(hooks.commits, (QVector<Commit>{{7, 2, QStringLiteral("m3")}}));
    EXPECT_EQ(view.currentCell(), QPoint(7, 3));
    // Lets the deleteLater scheduled for the editor run before checking that it is gone.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(made); // created with the view's parent: the view deleted it

    // An editor the owner keeps is given back, not deleted.
    QWidget keeper;
    auto *unit = new QComboBox(&keeper);
    unit->setEditable(true);
    // Now every cell gets this one widget, owned by keeper rather than by the view.
    hooks.makeEditor = [&](int, int, QWidget *) -> QWidget * { return unit; };
    type(QStringLiteral("t"));
    // While editing, the owner's widget is moved under the viewport.
    EXPECT_EQ(unit->parentWidget(), view.viewport());
    key(Qt::Key_Tab);
    EXPECT_EQ(hooks.commits.last(), (Commit{7, 3, QStringLiteral("t")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the commit it goes back to its first parent, hidden and not deleted.
    EXPECT_EQ(unit->parentWidget(), &keeper);
    EXPECT_TRUE(unit->isHidden());
}

TEST_F(GridViewEdit, EveryMoveAsksTheOwnerWithItsDirection)
{
    goTo(3, 3);
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(6, 8));
    // A move by setCurrentCell is reported with the Program direction.
    view.setCurrentCell(2, 2);
    ASSERT_EQ(hooks.moves.size(), 4);
    const std::pair<QPoint, MoveDirection> expected[] = {
        {QPoint(3, 4), MoveDirection::Key},
        {QPoint(4, 4), MoveDirection::Tab},
        {QPoint(6, 8), MoveDirection::Mouse},
        {QPoint(2, 2), MoveDirection::Program},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hooks.moves[i].target, expected[i].first) << i;
        EXPECT_EQ(hooks.moves[i].direction, expected[i].second) << i;
    }
    EXPECT_EQ(hooks.currents, (QVector<QPoint>{{3, 4}, {4, 4}, {6, 8}, {2, 2}}));

    // Tab in an editor commits and moves right.
    type(QStringLiteral("k"));
    key(Qt::Key_Tab);
    EXPECT_EQ(hooks.commits.last(), (Commit{2, 2, QStringLiteral("k")}));
    EXPECT_EQ(view.currentCell(), QPoint(3, 2));
    EXPECT_EQ(hooks.moves.last().direction, MoveDirection::Tab);
    // Down leaves a one-line editor, committing.
    type(QStringLiteral("j"));
    // Down leaves a one-line editor with a commit and a Key move, not a line break.
    key(Qt::Key_Down);
    EXPECT_EQ(hooks.commits.last(), (Commit{3, 2, QStringLiteral("j")}));
    EXPECT_EQ(view.currentCell(), QPoint(3, 3));

    // The owner can send a move elsewhere, but never outside the grid.
    hooks.redirect = [](QPoint, QPoint target, MoveDirection d) {
        // Mouse moves go to column 1 of the clicked row; other moves keep their targets.
        return d == MoveDirection::Mouse ? QPoint(1, target.y()) : target;
    };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(6, 5));
    EXPECT_EQ(view.currentCell(), QPoint(1, 5));
    hooks.redirect = [](QPoint, QPoint, MoveDirection) { return QPoint(99, 99); };
    view.setCurrentCell(4, 4);
    // An out-of-range answer is clamped to the last column and row, (11, 10), even though column
    // 11 is hidden.
    EXPECT_EQ(view.currentCell(), QPoint(11, 10));
    hooks.redirect = nullptr;

    // Enter on the last row stays in the last row.
    goTo(4, 10);
    type(QStringLiteral("end"));
    key(Qt::Key_Return);
    EXPECT_EQ(view.currentCell(), QPoint(4, 10));
    // The proposed target below the last row is reported to the owner, but the current cell stays
    // where it was.
    EXPECT_EQ(hooks.moves.last().target, QPoint(4, 11));
    EXPECT_EQ(grid.text(4, 10), QStringLiteral("end"));
}

TEST_F(GridViewEdit, SelectionChangesTellWhetherTheLeftButtonIsDragging)
{
    goTo(6, 3);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, cellCentre(6, 3));
    // The move event carries LeftButton as held, so the view treats it as a drag.
    QMouseEvent move(QEvent::MouseMove, cellCentre(6, 6), view.viewport()->mapToGlobal(cellCentre(6, 6)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, cellCentre(6, 6));
    ASSERT_FALSE(hooks.selections.isEmpty());
    EXPECT_EQ(hooks.selections.last(), qMakePair(QRect(QPoint(6, 3), QPoint(6, 6)), true));
    EXPECT_EQ(view.selectionRect(), QRect(QPoint(6, 3), QPoint(6, 6)));

    key(Qt::Key_Down, Qt::ShiftModifier);
    // Keyboard and programmatic selection changes report dragging as false.
    EXPECT_FALSE(hooks.selections.last().second);
    view.selectRect(QRect(2, 2, 3, 4));
    EXPECT_EQ(hooks.selections.last(), qMakePair(QRect(2, 2, 3, 4), false));
}

TEST_F(GridViewEdit, WithoutHooksTheViewWritesTheGrid)
{
    view.setHooks(nullptr);
    goTo(4, 2);
    type(QStringLiteral("L"));
    key(Qt::Key_Return);
    // With no hooks the view writes the text itself and moves down as for Auto.
    EXPECT_EQ(grid.text(4, 2), QStringLiteral("L"));
    EXPECT_EQ(view.currentCell(), QPoint(4, 3));
}

TEST_F(GridViewEdit, OwnerReactionsWhileCommittingAreSafe)
{
    // A rejected variable name: the owner empties the cell and makes it current
    // again; the grid then does not move on.
    class Rejecting : public RecordingHooks
    {
    public:
        // Holds references to the fixture's grid and view so the commit hook can change both while
        // a commit is in progress.
        Rejecting(DataGrid &g, GridView &v) : RecordingHooks(g), grid(g), view(v) {}
        void commitCellText(int col, int row, const QString &text) override
        {
            RecordingHooks::commitCellText(col, row, text);
            if (col == 4 && text == QStringLiteral("12")) {
                grid.setText(4, row, QString());
                // Making the cell current again from inside the commit keeps the view from moving
                // on, as the checks below show.
                view.setCurrentCell(4, row);
            }
            // A long pass suspends the grid while it writes.
            if (col == 5) {
                // The grid's update is suspended around the writes, and the added row must still
                // be reachable when the view then moves down.
                grid.beginUpdate();
                grid.setText(6, row, QStringLiteral("8.64"));
                grid.insertRows(grid.rowCount(), 1);
                grid.endUpdate();
            }
        }
        DataGrid &grid;
        GridView &view;
    } owner(grid, view);
    view.setHooks(&owner);

    view.setCurrentCell(4, 3);
    type(QStringLiteral("12"));
    key(Qt::Key_Return);
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(grid.text(4, 3), QString());
    EXPECT_EQ(view.currentCell(), QPoint(4, 3));
    EXPECT_TRUE(view.hasFocus());

    view.setCurrentCell(5, 10);
    type(QStringLiteral("3.6*2.4"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid.text(6, 10), QStringLiteral("8.64"));
    EXPECT_EQ(view.gridModel()->rowCount(), 11);
    // Row 10 is the last of the fixture's rows, so the move to 11 works only because the pass
    // appended a row during the commit.
    EXPECT_EQ(view.currentCell(), QPoint(5, 11)); // the row added by the pass is there to move to
    type(QStringLiteral("1"));
    EXPECT_TRUE(view.isEditing());
    key(Qt::Key_Escape);
    // The view points back at the fixture's hooks before the local owner is destroyed, so it never
    // keeps a pointer to a destroyed object.
    view.setHooks(&hooks);
}

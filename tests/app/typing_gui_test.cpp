// What a user meets first: where the keyboard goes in a worksheet window as
// it opens, and that typed work is never dropped without a question. Every
// key and click goes where a user's would: the focused widget or a menu.

#include "guitestenv.h"
#include "qtprinters.h"

#include "app/documentfiles.h"
#include "app/filechooser.h"
#include "app/maincommands.h"
#include "settings/settings.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "windows/tfrmchild.h"
#include "worksheet/clipboardtext.h"
#include "worksheet/columns.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace tarvo::test {
namespace {

class TypingGuiTest : public MainWindowFixture
{
protected:
    // Same pattern as the options tests: the global settings are copied here and restored in
    // TearDown.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mSaved = Settings::instance();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        Settings::instance() = mSaved;
    }

    TFrmMain &start(const QByteArray &ini = QByteArray())
    {
        TFrmMain &w = makeWindow(ini);
        // Sets the progress sweep to zero, then sizes, shows and activates the window and waits
        // for activation, because keys reach the focused widget only in an active window.
        w.documents()->setProgressSweepMilliseconds(0);
        w.resize(1400, 800);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // A key as the user presses it: to the focused widget, else the active window.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Falling back to the active window lets shortcuts such as Ctrl+N reach the main window
        // when nothing has focus.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
    }
    // Activation and commits finish in queued events.
    static bool focusReaches(QWidget *widget)
    {
        // Polls for up to 2000 ms.
        return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000);
    }
    // Triggers a command by its object name, as choosing it from a menu would.
    void click(const char *command) { mWindow->command(QString::fromLatin1(command))->trigger(); }
    void clickCell(int col, int row)
    {
        GridView *grid = mWindow->activeChild()->eGrid();
        // Clicks the centre of the cell's visual rectangle in viewport coordinates, so the cell
        // has to be on screen.
        const QRect rect = grid->visualRect(grid->gridModel()->indexOf(col, row));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QString writeSheet(const QString &name)
    {
        // Writes a new sheet with one name in row 2, so it can be opened as a real file.
        Worksheet sheet(Settings::instance());
        sheet.applyNewContent();
        sheet.grid().setText(col::kName, 2, QStringLiteral("砖墙"));
        const QString path = mDir.filePath(name);
        QString error;
        EXPECT_TRUE(sheetfile::save(sheet, path, &error)) << error.toStdString();
        return path;
    }
    // Ctrl+O on a file, then Ctrl+S: a saved document with nothing unsaved.
    TFrmChild *openSaved(const QString &path)
    {
        // Queued before Ctrl+O, because the chooser answers the next request.
        mChooser.enqueue(path);
        press(Qt::Key_O, Qt::ControlModifier);
        TFrmChild *child = mWindow->activeChild();
        if (!child)
            return nullptr;
        // Saving right away means a later close prompt can only come from what the test typed
        // afterwards.
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(child->sheet().isModified());
        return child;
    }

    Settings mSaved;
    ScriptedFileChooser mChooser;
    FileChooserScope mChooserScope{mChooser};
};

TEST_F(TypingGuiTest, NewWorksheetTakesARowFromTheKeyboardAlone)
{
    start();
    press(Qt::Key_N, Qt::ControlModifier);
    TFrmChild *child = mWindow->activeChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), child->eGrid());
    // The first editable cell, given as (column, row).
    EXPECT_EQ(child->eGrid()->currentCell(), QPoint(1, 1));

    typeIntoFocus("q");
    press(Qt::Key_Tab); // on to the name, without a norm lookup
    typeIntoFocus("wall");
    press(Qt::Key_Return); // a name goes on to the formula
    typeIntoFocus("2*3");
    press(Qt::Key_Return);
    const DataGrid &grid = child->sheet().grid();
    // Waited for, since the formula result is not written at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.text(col::kAmount, 1) == "6"; }, 2000));
    EXPECT_EQ(grid.text(col::kCode, 1), "q");
    EXPECT_EQ(grid.text(col::kName, 1), "wall");
    EXPECT_EQ(child->eGrid()->currentCell(), QPoint(col::kUnit, 1));
}

TEST_F(TypingGuiTest, OpenedWorksheetStartsAtTheFirstCellAndSwitchingBackKeepsTheGrid)
{
    start();
    mChooser.enqueue(writeSheet(QStringLiteral("a.Fac")));
    press(Qt::Key_O, Qt::ControlModifier);
    TFrmChild *opened = mWindow->activeChild();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), opened->eGrid());
    EXPECT_EQ(opened->eGrid()->currentCell(), QPoint(1, 1));
    // The status panel shows the current row and column.
    EXPECT_EQ(mWindow->panelText(1), QStringLiteral("行:1  列:1"));

    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(mWindow->activeChild(), opened);
    // The 窗口 menu lists the windows; picking the first brings it back.
    QMenu *windows = mWindow->commands()->menu(QStringLiteral("MenItemWin"));
    ASSERT_NE(windows, nullptr);
    // Emitting aboutToShow fills the menu with the open windows.
    emit windows->aboutToShow();
    QAction *first = nullptr;
    for (QAction *action : windows->actions()) {
        if (action->text().contains(QStringLiteral("a.Fac")))
            first = action;
    }
    ASSERT_NE(first, nullptr);
    first->trigger();
    ASSERT_EQ(mWindow->activeChild(), opened);
    // Focus arrives through queued events after activation.
    EXPECT_TRUE(focusReaches(opened->eGrid()));
    typeIntoFocus("x");
    EXPECT_TRUE(opened->eGrid()->isEditing());
}

TEST_F(TypingGuiTest, CollapsedPaneAndClosedDialogsLeaveTheKeyboardOnTheGrid)
{
    start();
    press(Qt::Key_N, Qt::ControlModifier);
    TFrmChild *child = mWindow->activeChild();
    ASSERT_NE(child, nullptr);
    auto *tree = child->findChild<QTreeWidget *>(QStringLiteral("TreeViewDe"));
    ASSERT_NE(tree, nullptr);

    // The first MenDek opens the norm pane so the tree can take focus; the second collapses it.
    click("MenDek");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), tree);
    click("MenDek");
    EXPECT_EQ(QApplication::focusWidget(), child->eGrid()) << "the focus never rests in a collapsed pane";

    // A dialog closed with Escape hands the keys back to the grid.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click("MenOption");
    mWindow->activateWindow(); // what the window manager does when the dialog goes (offscreen has none)
    EXPECT_TRUE(focusReaches(child->eGrid()));
    typeIntoFocus("y");
    EXPECT_TRUE(child->eGrid()->isEditing());
}

TEST_F(TypingGuiTest, ClosingAfterTypingIntoAnyColumnAsksToSave)
{
    start();
    const QString path = writeSheet(QStringLiteral("b.Fac"));
    const struct {
        int col;
        const char *text;
    } cases[] = {
        {col::kCode, "1-1"}, {col::kName, "wall"}, {col::kPlace, "F1"},
        {col::kVariable, "L1"}, {col::kUnit, "m"}, {col::kRemark, "ok"},
    };
    for (const auto &c : cases) {
        TFrmChild *child = openSaved(path);
        ASSERT_NE(child, nullptr) << c.col;
        // Cleared so that only this close's question counts.
        mPrompter.clear();
        clickCell(c.col, 3);
        typeIntoFocus(QString::fromLatin1(c.text));
        press(Qt::Key_Tab); // commits without a norm lookup
        EXPECT_EQ(child->sheet().grid().text(c.col, 3), QString::fromLatin1(c.text)) << c.col;
        click("MenClose");
        // Exactly one question, naming the file.
        EXPECT_EQ(mPrompter.texts(), QStringList{DocumentFiles::closeQuestion(path)}) << c.col;
        settle();
        // Every worksheet must be closed before the next pass opens the file again.
        ASSERT_TRUE(mWindow->childWindows().isEmpty()) << c.col;
    }

    // Undo changes texts as well; so does a commit of a changed text only.
    TFrmChild *child = openSaved(path);
    ASSERT_NE(child, nullptr);
    clickCell(col::kName, 2);
    // F2 then Return commits the unchanged text.
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    EXPECT_FALSE(child->sheet().isModified()) << "an edit that changed nothing";
    EXPECT_FALSE(child->sheet().history().canUndo()) << "and is no undo step";
    clickCell(col::kName, 4);
    typeIntoFocus("z");
    press(Qt::Key_Tab);
    // Saving after the edit makes the undo below start from an unmodified sheet.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(child->sheet().isModified());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(child->sheet().grid().text(col::kName, 4).isEmpty());
    EXPECT_TRUE(child->sheet().isModified());
}

TEST_F(TypingGuiTest, CopyAndCutKeysInTheEditorActAsTheMenuCommands)
{
    start();
    press(Qt::Key_N, Qt::ControlModifier);
    TFrmChild *child = mWindow->activeChild();
    ASSERT_NE(child, nullptr);
    // Reset so that the check after the copy sees the value the copy sets.
    ClipboardText::setInsertCopiedState(0);
    clickCell(col::kName, 1);
    typeIntoFocus("abc");
    // Shift+Home selects the typed text inside the cell editor.
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    EXPECT_EQ(ClipboardText::insertCopiedState(), 1) << "as 复制 does";

    // A sentinel that copy or cut with nothing selected must leave in place.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    press(Qt::Key_End); // nothing selected any more
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(child->eGrid()->editorText(), "abc");
    press(Qt::Key_Escape);
    ClipboardText::setInsertCopiedState(0);
}

TEST_F(TypingGuiTest, AutoSaveIntervalIsCappedAtADay)
{
    const struct {
        const char *minutes;
        int milliseconds;
    } cases[] = {{"2", 120000}, {"71583", 24 * 60 * 60 * 1000}};
    for (const auto &c : cases) {
        start(QByteArray("[System]\nSaveTime=") + c.minutes + "\n");
        press(Qt::Key_N, Qt::ControlModifier);
        TFrmChild *child = mWindow->activeChild();
        ASSERT_NE(child, nullptr);
        auto *timer = child->findChild<QTimer *>(QStringLiteral("TimerAutoSave"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive()) << c.minutes;
        EXPECT_EQ(timer->interval(), c.milliseconds) << c.minutes;
        // Cleared so destroying the window asks nothing.
        child->sheet().setModified(false);
        // The window is destroyed before the next start builds a new one.
        mWindow.reset();
        settle();
    }
}

TEST_F(TypingGuiTest, DraggingARowNumberIsOneUndoableChange)
{
    start();
    press(Qt::Key_N, Qt::ControlModifier);
    TFrmChild *child = mWindow->activeChild();
    ASSERT_NE(child, nullptr);
    DataGrid &grid = child->sheet().grid();
    for (int row = 1; row <= 3; ++row)
        grid.setText(col::kName, row, QStringLiteral("r%1").arg(row));
    child->sheet().setModified(false);

    QHeaderView *numbers = child->eGrid()->verticalHeader();
    auto below = [&](int row) {
        // A point three quarters down the header section of the given grid row; section row - 1
        // holds row row.
        return QPoint(numbers->width() / 2,
                      numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) * 3 / 4);
    };
    auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
        // Events are built by hand so that each move carries the held left button.
        QMouseEvent event(type, pos, numbers->viewport()->mapToGlobal(pos), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(numbers->viewport(), &event);
    };
    send(QEvent::MouseButtonPress, below(1), Qt::LeftButton);
    send(QEvent::MouseMove, below(2), Qt::LeftButton);
    send(QEvent::MouseMove, below(3), Qt::LeftButton);
    // Row 1 is dragged past rows 2 and 3 and released.
    send(QEvent::MouseButtonRelease, below(3), Qt::NoButton);

    auto names = [&] {
        return QStringList{grid.text(col::kName, 1), grid.text(col::kName, 2), grid.text(col::kName, 3)};
    };
    EXPECT_EQ(names(), QStringList({"r2", "r3", "r1"}));
    // The header's visual order stays as it was; the move changes the grid's data instead.
    EXPECT_EQ(numbers->visualIndex(0), 0);
    EXPECT_TRUE(child->sheet().isModified());
    // A single Ctrl+Z undoes the whole drag.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList({"r1", "r2", "r3"}));
}

TEST_F(TypingGuiTest, NormPaneButtonsArePicturesWithHints)
{
    start();
    press(Qt::Key_N, Qt::ControlModifier);
    TFrmChild *child = mWindow->activeChild();
    ASSERT_NE(child, nullptr);
    auto *bar = child->findChild<QToolBar *>(QStringLiteral("NormToolBar"));
    ASSERT_NE(bar, nullptr);
    // Icon-only buttons, so each named action must have both an icon and a tooltip.
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (const char *name : {"TlBtnOpen", "TlBtnSave", "TlBtnExit"}) {
        auto *action = child->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->icon().isNull()) << name;
        EXPECT_FALSE(action->toolTip().isEmpty()) << name;
    }
}

} // namespace
} // namespace tarvo::test

// The main window's behaviour: command enabling as worksheets open and close,
// naming of new worksheets, the quit question, the symbol shortcuts, the
// window menu and the norm-library pane command.

#include "guitestenv.h"

#include "app/maincommands.h"
#include "widgets/toolicons.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace tarvo::test {
namespace {

// The commands that need a worksheet, as the user guide lists them.
const char *const kDocumentCommands[] = {
    "MenClose", "MenSave", "MenSaveAs", "MenExcelOut", "MenPageSet", "MenPreview", "MenPrint",
    "MenCut", "MenCopy", "MenPause", "MenNewRow", "MenInsertRow", "MenDelRow", "MenEditCell",
    "MenClear", "MenRefurbish", "MenFindText", "MenAddSub", "MenFormat", "MenSign", "MenVarList",
    "MenProperties", "MenDek", "MenGjGcl", "MenZjf", "MenSumTotal", "MenFormulaCheck", "MenCompare",
    "MenDoor", "MenHeat",
    "MenSysFun", "MenHorizontal", "MenVertical", "MenCascade", "MenArrange", "MenUndo", "MenRedo",
    "MenChapter", "MenReplace", "TBBtnSave", "TBBtnPreview", "TBbtnPrint", "TBbtnCut", "TBbtnCopy",
    "TBbtnPause", "TBbtnDek", "TBbtnPro", "TBbtnGjGcl", "TBbarRefurbish", "TbtnAddRow", "TbtnInsRow",
    "TbtnDelRow", "TbarUndo", "TbarRedo", "BtnBold", "BtnItalic", "BtnFontColor", "BtnBgColor",
};

// Checks every command against the expected state: the document commands
// and TBarSign follow `documentsEnabled`, everything else stays enabled.
void expectCommands(TFrmMain &w, bool documentsEnabled)
{
    // Only names reported by commands()->names() are checked, and a name with no action is
    // skipped. Any command not in kDocumentCommands must stay enabled at all times.
    QSet<QString> document;
    for (const char *name : kDocumentCommands)
        document.insert(QString::fromLatin1(name));
    for (const QString &name : w.commands()->names()) {
        SCOPED_TRACE(name.toStdString());
        if (QAction *a = w.command(name)) {
            EXPECT_EQ(a->isEnabled(), document.contains(name) ? documentsEnabled : true);
        }
    }
    // TBarSign is a widget, not a command, so its enabled state is checked separately.
    EXPECT_EQ(w.commands()->tBarSign()->isEnabled(), documentsEnabled);
}

// Icons are compared by rendering each to a 20 by 20 image, since QIcon offers no pixel
// comparison.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(20, 20).toImage();
}

using MainWindowTest = MainWindowFixture;

// Commands start disabled with no worksheet and turn on with the first one. They go off only when
// the last worksheet closes, whether through MenClose or the subwindow's own close button.
TEST_F(MainWindowTest, DocumentCommandsFollowTheOpenWorksheets)
{
    TFrmMain &w = makeWindow();
    w.show();
    expectCommands(w, false);

    w.command(QStringLiteral("MenNew"))->trigger();
    expectCommands(w, true);
    w.command(QStringLiteral("TBBtnNew"))->trigger();
    ASSERT_EQ(w.childWindows().size(), 2);

    // Through the command ...
    w.command(QStringLiteral("MenClose"))->trigger();
    // The command's close is counted only after settle() has let pending events run.
    settle();
    ASSERT_EQ(w.childWindows().size(), 1);
    expectCommands(w, true);

    // ... and through the window's own close button.
    w.mdiArea()->subWindowList().constFirst()->close();
    // Closing the subwindow removes the child at once. The commands are checked both before and
    // after settle(), so they must be right immediately and stay so.
    EXPECT_TRUE(w.childWindows().isEmpty());
    expectCommands(w, false);
    settle();
    expectCommands(w, false);
}

TEST_F(MainWindowTest, ClosingQueryCountsTheClosingWindow)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.MenNewClick();
    // The argument counts windows that are about to close. One open minus one closing leaves none,
    // so the commands go off; with two open, one remains and they stay on.
    w.refreshCommandEnabling(1); // the last window is about to close
    expectCommands(w, false);
    w.MenNewClick();
    w.refreshCommandEnabling(1); // one of two
    expectCommands(w, true);
}

// The counter keeps rising across closes, so the second new worksheet is 未命名文件2 even though 1 is
// gone. Marking the first unmodified keeps its close from prompting.
TEST_F(MainWindowTest, NewWorksheetsAreNumberedWhateverWasClosed)
{
    TFrmMain &w = makeWindow();
    w.show();
    TFrmChild *first = w.MenNewClick();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("未命名文件1"));
    EXPECT_TRUE(w.mdiArea()->subWindowList().constFirst()->isMaximized());
    // Laying out a new worksheet counts as a change; closing would ask first.
    first->sheet().setModified(false);
    w.MenCloseClick();
    settle();
    ASSERT_TRUE(w.childWindows().isEmpty());

    TFrmChild *second = w.MenNewClick();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("未命名文件2"));
    EXPECT_EQ(w.mdiArea()->subWindowList().constFirst()->windowTitle(), QStringLiteral("未命名文件2"));
    EXPECT_EQ(w.activeChild(), second);
    EXPECT_EQ(w.newDocumentCounter(), 2);
    EXPECT_TRUE(mPrompter.records().isEmpty()); // PDF output counts as a printer
}

// With no worksheet open, close() still asks a yes/no question. No makes close() return false and
// the window stays up; Yes through MenExit hides it, for two questions in all.
TEST_F(MainWindowTest, QuittingWithoutWorksheetsAsksFirst)
{
    TFrmMain &w = makeWindow();
    w.show();
    mPrompter.enqueue(PromptAnswer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(mPrompter.records().size(), 1);
    EXPECT_EQ(mPrompter.records()[0].kind, PromptKind::YesNo);
    EXPECT_EQ(mPrompter.records()[0].text, QStringLiteral("你真的要退出\"Tarvo工程量计算稿\"吗?"));

    mPrompter.enqueue(PromptAnswer::Yes);
    w.command(QStringLiteral("MenExit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(mPrompter.records().size(), 2);
}

// A single unchanged worksheet, by contrast, lets the window close without any question.
TEST_F(MainWindowTest, QuittingWithAnUnchangedWorksheetAsksNothing)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.MenNewClick()->sheet().setModified(false);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(mPrompter.records().isEmpty());
}

// These settings use a lowercase section name and CRLF line ends, and ToolBarSign=0 hides the
// symbol toolbar.
TEST_F(MainWindowTest, SymbolShortcutsWorkWithTheSymbolToolbarHidden)
{
    TFrmMain &w = makeWindow("[system]\r\nToolBarSign=0\r\n");
    w.show();
    // Window-context shortcuts fire only in the active window, so activation is awaited before any
    // key is sent.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.commands()->tBarSign()->isHidden());

    struct Key {
        const char *action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"MenXkhL", Qt::Key_F3, Qt::NoModifier},  {"MenXkhR", Qt::Key_F4, Qt::NoModifier},
        {"MenXkh", Qt::Key_F5, Qt::NoModifier},   {"MenXkhS", Qt::Key_F6, Qt::NoModifier},
        {"MenZkh", Qt::Key_F7, Qt::NoModifier},   {"MenZkhS", Qt::Key_F8, Qt::NoModifier},
        {"MenM", Qt::Key_F10, Qt::NoModifier},    {"MenM2", Qt::Key_F11, Qt::NoModifier},
        {"MenM3", Qt::Key_F12, Qt::NoModifier},   {"MenKg", Qt::Key_F11, Qt::ControlModifier},
        {"MenT", Qt::Key_F12, Qt::ControlModifier},
    };
    for (const Key &k : keys) {
        SCOPED_TRACE(k.action);
        QSignalSpy spy(w.command(QString::fromLatin1(k.action)), &QAction::triggered);
        // Keys go to the main window itself, so each must reach its command while the toolbar
        // showing the same items is hidden. Ctrl+F11 and Ctrl+F12 must not be taken by the plain
        // F11 and F12 items.
        QTest::keyClick(&w, k.key, k.modifiers);
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(MainWindowTest, SymbolToolbarIsShownUnlessTheSettingIsZero)
{
    // Only 0 hides the toolbar: 1, an empty value and a non-numeric yes all leave it shown.
    for (const char *value : {"1", "", "yes"}) {
        SCOPED_TRACE(value);
        TFrmMain &w = makeWindow(QByteArray("[System]\nToolBarSign=") + value + "\n");
        w.show();
        EXPECT_TRUE(w.commands()->tBarSign()->isVisible());
    }
}

TEST_F(MainWindowTest, WindowMenuListsTheWorksheetsAndChecksTheActiveOne)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.MenNewClick();
    TFrmChild *second = w.MenNewClick();
    QMenu *menu = w.commands()->menu(QStringLiteral("MenItemWin"));
    // aboutToShow is emitted by hand to rebuild the worksheet list without opening the popup.
    emit menu->aboutToShow();

    QStringList entries;
    QAction *firstEntry = nullptr;
    for (QAction *a : menu->actions()) {
        // Worksheet entries are the actions without object names, so fixed commands and separators
        // are skipped. A checked entry gets a trailing asterisk to mark the active worksheet.
        if (a->isSeparator() || !a->objectName().isEmpty())
            continue;
        entries << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        if (!firstEntry)
            firstEntry = a;
    }
    EXPECT_EQ(entries, QStringList({QStringLiteral("&1 未命名文件1"), QStringLiteral("&2 未命名文件2 *")}));
    ASSERT_EQ(w.activeChild(), second);

    firstEntry->trigger();
    EXPECT_EQ(w.activeChild()->windowTitle(), QStringLiteral("未命名文件1"));
    emit menu->aboutToShow();
    // Four fixed items, one separator and two entries make 7; appending to the old list would give
    // 9.
    EXPECT_EQ(menu->actions().size(), 4 + 1 + 2); // the list is rebuilt, not appended
}

// MenVertical splits the viewport into left and right halves and MenHorizontal into top and
// bottom, using integer halves. A width of 801 gives the first window a width of 400 and the
// second a left edge of 400.
TEST_F(MainWindowTest, TilingPutsWorksheetsSideBySideOrStacked)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.MenNewClick();
    w.MenNewClick();
    const QList<QMdiSubWindow *> subs = w.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    const QRect area = w.mdiArea()->viewport()->rect();

    w.command(QStringLiteral("MenVertical"))->trigger();
    EXPECT_FALSE(subs[0]->isMaximized());
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(subs[1]->geometry().left(), area.width() / 2);

    w.command(QStringLiteral("MenHorizontal"))->trigger();
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->geometry().top(), area.height() / 2);

    w.command(QStringLiteral("MenCascade"))->trigger();
    // Cascading only has to give the two windows different top-left corners.
    EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());
}

// The two minimised windows are first moved to scattered spots, with the third left of the first.
// Arrange must still line them up on the viewport's bottom edge in creation order, the first at x
// 0 and the third right after it.
TEST_F(MainWindowTest, ArrangeIconsLinesMinimisedWindowsAlongTheBottom)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.MenNewClick();
    w.MenNewClick();
    w.MenNewClick();
    const QList<QMdiSubWindow *> subs = w.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    w.MenCascadeClick();
    subs[0]->showMinimized();
    subs[2]->showMinimized();
    subs[0]->move(300, 40);
    subs[2]->move(10, 10);

    w.command(QStringLiteral("MenArrange"))->trigger();
    const int bottom = w.mdiArea()->viewport()->rect().bottom();
    EXPECT_EQ(subs[0]->geometry().bottom(), bottom);
    EXPECT_EQ(subs[2]->geometry().bottom(), bottom);
    EXPECT_EQ(subs[0]->x(), 0);
    EXPECT_EQ(subs[2]->x(), subs[0]->width());
}

TEST_F(MainWindowTest, NormPaneCommandTogglesThePaneAndItsPicture)
{
    TFrmMain &w = makeWindow();
    w.show();
    TFrmChild *child = w.MenNewClick();
    ASSERT_TRUE(child->normPaneCollapsed());
    const QImage open = iconImage(toolIcon(ToolIcon::NormPaneOpen));
    const QImage closed = iconImage(toolIcon(ToolIcon::NormPaneClosed));
    // The two pictures must differ, or the later comparisons could not tell open from closed.
    ASSERT_NE(open, closed);

    // Either command toggles the worksheet's norm pane, and both commands' icons follow its state.
    w.command(QStringLiteral("TBbtnDek"))->trigger();
    EXPECT_FALSE(child->normPaneCollapsed());
    EXPECT_EQ(iconImage(w.command(QStringLiteral("MenDek"))->icon()), open);
    EXPECT_EQ(iconImage(w.command(QStringLiteral("TBbtnDek"))->icon()), open);

    w.command(QStringLiteral("MenDek"))->trigger();
    EXPECT_TRUE(child->normPaneCollapsed());
    EXPECT_EQ(iconImage(w.command(QStringLiteral("MenDek"))->icon()), closed);
    EXPECT_EQ(iconImage(w.command(QStringLiteral("TBbtnDek"))->icon()), closed);
}

TEST_F(MainWindowTest, CaptionAndDamagedSettingsFile)
{
    // A configuration file that cannot be read is named in a message and
    // the window still comes up with the defaults.
    const QString ini = mDir.filePath(ProgramFolder::kConfigFileName);
    // A folder in place of the configuration file makes reading it fail. The window must still
    // come up with its caption, one message naming the file, and the symbol toolbar shown by
    // default.
    ASSERT_TRUE(QDir().mkpath(ini)); // a folder where the file should be
    TFrmMain &w = makeWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvo工程量计算稿V2.25"));
    ASSERT_EQ(mPrompter.records().size(), 1);
    EXPECT_TRUE(mPrompter.records()[0].text.contains(ProgramFolder::kConfigFileName));
    EXPECT_FALSE(w.commands()->tBarSign()->isHidden());
}

TEST_F(MainWindowTest, RefreshRecalculatesTheActiveWorksheetAndRestoresThePanel)
{
    TFrmMain &w = makeWindow();
    TFrmChild *child = w.MenNewClick();
    ASSERT_NE(child, nullptr);
    DataGrid &grid = child->sheet().grid();
    grid.setText(4, 1, QStringLiteral("A"));
    grid.setText(5, 1, QStringLiteral("2"));
    grid.setText(5, 2, QStringLiteral("A*3"));
    grid.beginUpdate(); // the variable changes behind the using row's back
    grid.setText(6, 1, QStringLiteral("5"));
    grid.endUpdate();
    // Panel 1 is set beforehand so the test can check that the refresh puts its text back, and the
    // progress bar must end hidden.
    w.setPanelText(1, QStringLiteral("行:2  列:5"));
    w.command(QStringLiteral("MenRefurbish"))->trigger();
    EXPECT_EQ(grid.text(6, 2), QStringLiteral("15"));
    EXPECT_EQ(grid.text(6, 1), QStringLiteral("2"));
    EXPECT_EQ(w.panelText(1), QStringLiteral("行:2  列:5"));
    EXPECT_FALSE(w.findChild<QWidget *>(QStringLiteral("ProgressBars"))->isVisible());
}

} // namespace
} // namespace tarvo::test

// The main window's menus, toolbars and status bar as the user meets them:
// names, captions, shortcuts, hints and the order of items and separators.

#include "guitestenv.h"

#include "app/maincommands.h"
#include "widgets/toolicons.h"

#include <QAction>
#include <QDate>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace tarvo::test {
namespace {

// One expected menu command: its object name, its caption with & before the mnemonic letter, and
// its shortcut as text. An empty string stands for no shortcut because it parses to an empty
// QKeySequence.
struct Item {
    const char *name;
    const char *caption;
    const char *shortcut;
};

// Every command with its caption and key. Each one is looked up by object name anywhere under the
// window, so the items of the hidden S1 menu are checked too.
const Item kMenuItems[] = {
    {"MenNew", "新建(&N)", "Ctrl+N"},
    {"MenOpen", "打开(&O)", "Ctrl+O"},
    {"MenClose", "关闭(&C)", ""},
    {"MenSave", "保存(&S)", "Ctrl+S"},
    {"MenSaveAs", "另存为(&A)...", ""},
    {"MenExcelOut", "导出Excel(&E)", ""},
    {"MenPageSet", "页面设置(&U)", ""},
    {"MenPreview", "打印预览(&V)", ""},
    {"MenPrint", "打印(&P)", "Ctrl+P"},
    {"MenExit", "退出(&X)", ""},
    {"MenUndo", "撤消(&U)", "Ctrl+Z"},
    {"MenRedo", "重做(&R)", "Ctrl+Y"},
    {"MenCut", "剪切(&X)", "Ctrl+X"},
    {"MenCopy", "复制(&C)", "Ctrl+C"},
    {"MenPause", "粘贴(&P)", "Ctrl+V"},
    {"MenNewRow", "添加行(&N)", "Ctrl+J"},
    {"MenInsertRow", "插入行(&I)", "Ctrl+I"},
    {"MenDelRow", "删除行(&D)", "Ctrl+D"},
    {"MenEditCell", "编辑单元格(&E)", "F2"},
    {"MenClear", "清除(&Y)", ""},
    {"MenRefurbish", "刷新(&R)", "F9"},
    {"MenFindText", "查找(&F)", "Ctrl+F"},
    {"MenReplace", "替换(&E)", "Ctrl+H"},
    {"MenFormat", "单元格格式(&F)", ""},
    {"MenAddSub", "添加工程量汇总(&B)", "F1"},
    {"MenSign", "符号(&S)", ""},
    {"MenVarList", "变量列表(&V)", ""},
    {"MenChapter", "章节索引(&C)", "Ctrl+Q"},
    {"MenProperties", "工程属性(&Z)", ""},
    {"MenDek", "定额库(&D)", ""},
    {"MenGjGcl", "构件算量(&G)", ""},
    {"MenZjf", "直接费剖析(&T)", ""},
    {"MenSumTotal", "分类汇总(&O)", ""},
    {"MenFormulaCheck", "公式检查(&K)", ""},
    {"MenCompare", "比较工程量(&B)", ""},
    {"MenDoor", "门窗表(&W)", ""},
    {"MenEarthwork", "土方计算(&E)", ""},
    {"MenPeg", "打桩计算(&Z)", ""},
    {"MenTheory", "五金手册(&V)", ""},
    {"MenHeat", "保温刷油计算(&H)", ""},
    {"MenShort", "桌面快捷方式(&S)", ""},
    {"MenSysFun", "系统函数(&F)", ""},
    {"MenCustomFun", "自定义变量(&V)", ""},
    {"MenDekMake", "定额库维护(&D)", ""},
    {"MenOption", "选项(&O)", ""},
    {"MenHorizontal", "水平平铺(&W)", ""},
    {"MenVertical", "垂直平铺(&X)", ""},
    {"MenCascade", "窗口层叠(&Y)", ""},
    {"MenArrange", "重排窗口(&Z)", ""},
    {"MenHelp", "帮助(&H)", ""},
    {"MenWeb", "软件主页(&W)", ""},
    {"MenAdvice", "意见反馈(&A)", ""},
    {"MenUpdate", "在线升级(&U)", ""},
    {"MenAbout", "关于(&A)", ""},
    {"MenXkhL", "(", "F3"},
    {"MenXkhR", ")", "F4"},
    {"MenXkh", "()", "F5"},
    {"MenXkhS", "(-)", "F6"},
    {"MenZkh", "[]", "F7"},
    {"MenZkhS", "[-]", "F8"},
    {"MenPlus", "+", ""},
    {"MenSubj", "―", ""},
    {"MenMul", "*", ""},
    {"MenDiv", "/", ""},
    {"MenM", "m", "F10"},
    {"MenM2", "m2", "F11"},
    {"MenM3", "m3", "F12"},
    {"MenKg", "kg", "Ctrl+F11"},
    {"MenT", "t", "Ctrl+F12"},
};

// Each menu's caption and its items in order, "|" for a separator.
struct MenuLayout {
    const char *name;
    const char *caption;
    // Object names separated by single spaces. Two "|" in a row, as in the File menu after
    // MenPrint, stand for two adjacent separators.
    const char *items;
};

const MenuLayout kMenus[] = {
    {"MenItemFile", "文件(&F)",
     "MenNew MenOpen MenClose | MenSave MenSaveAs | MenExcelOut | MenPageSet MenPreview MenPrint | | "
     "MenExit"},
    {"MenItemEdit", "编辑(&E)",
     "MenUndo MenRedo | MenCut MenCopy MenPause | MenNewRow MenInsertRow MenDelRow MenEditCell "
     "MenClear MenRefurbish MenFindText MenReplace MenFormat MenAddSub | MenSign MenVarList "
     "MenChapter | MenProperties"},
    {"MenItemTool", "工具(&T)",
     "MenDek MenGjGcl MenZjf MenSumTotal MenFormulaCheck MenCompare | MenDoor MenEarthwork MenPeg MenTheory MenHeat | MenShort"},
    {"MenItemData", "数据(&D)", "MenSysFun MenCustomFun MenDekMake | MenOption"},
    {"MenItemWin", "窗口(&W)", "MenHorizontal MenVertical MenCascade MenArrange"},
    {"MenItemHelp", "帮助(&H)", "MenHelp MenWeb | MenAdvice | MenUpdate | MenAbout"},
    {"S1", "符号(&S)",
     "MenXkhL MenXkhR MenXkh MenXkhS MenZkh MenZkhS MenPlus MenSubj MenMul MenDiv MenM MenM2 MenM3 "
     "MenKg MenT"},
};

// Renders a menu in the same form as MenuLayout::items: one word per action in order, with "|" for
// a separator. An action without an object name would add an empty word and show up as a doubled
// space.
QString layoutOf(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *a : menu->actions())
        parts << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return parts.join(u' ');
}

using MainCommandsTest = MainWindowFixture;

// Captions are decoded as UTF-8 since most are Chinese, while names and key texts are plain ASCII
// and go through fromLatin1.
TEST_F(MainCommandsTest, MenuItemsHaveTheirCaptionsAndShortcuts)
{
    TFrmMain &w = makeWindow();
    for (const Item &item : kMenuItems) {
        SCOPED_TRACE(item.name);
        auto *action = w.findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
    }
}

TEST_F(MainCommandsTest, MenusHoldTheirItemsAndSeparatorsInOrder)
{
    TFrmMain &w = makeWindow();
    QStringList barMenus;
    // Each menu bar action is expected to carry a menu, whose object name stands for it in the
    // list. S1 must not appear there.
    for (const QAction *a : w.menuBar()->actions())
        barMenus << a->menu()->objectName();
    EXPECT_EQ(barMenus.join(u' '),
              QStringLiteral("MenItemFile MenItemEdit MenItemTool MenItemData MenItemWin MenItemHelp"));

    for (const MenuLayout &m : kMenus) {
        SCOPED_TRACE(m.name);
        auto *menu = w.findChild<QMenu *>(QString::fromLatin1(m.name));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.caption));
        EXPECT_EQ(layoutOf(menu), QString::fromLatin1(m.items));
    }
    // The recent files belong between the two separators after 打印.
    const QList<QAction *> file = w.commands()->menu(QStringLiteral("MenItemFile"))->actions();
    EXPECT_EQ(file.indexOf(w.commands()->recentFilesStart()) + 1,
              file.indexOf(w.commands()->recentFilesEnd()));
    EXPECT_EQ(file.indexOf(w.commands()->recentFilesEnd()) + 1,
              file.indexOf(w.command(QStringLiteral("MenExit"))));
}

// S1 holds the symbol commands, but its menu action is hidden and kept out of the menu bar, so the
// menu itself never opens.
TEST_F(MainCommandsTest, SymbolMenuIsNeverShown)
{
    TFrmMain &w = makeWindow();
    w.show();
    auto *s1 = w.findChild<QMenu *>(QStringLiteral("S1"));
    ASSERT_NE(s1, nullptr);
    EXPECT_FALSE(s1->menuAction()->isVisible());
    EXPECT_FALSE(w.menuBar()->actions().contains(s1->menuAction()));
    EXPECT_FALSE(s1->isVisible());
}

// Each TBarOrd button shows its hint as both tooltip and status tip, and is a 25 by 25 tool button
// with the action's object name and an icon. It forwards a trigger to its menu item exactly once.
TEST_F(MainCommandsTest, TBarOrdButtonsShowHintsAndRunTheirMenuItem)
{
    struct Button {
        // target is null for the formatting buttons, which have no menu item to forward to.
        const char *name, *hint, *target;
    };
    const Button buttons[] = {
        {"TBBtnNew", "新建(Ctrl+N)", "MenNew"},       {"TBBtnOpen", "打开(Ctrl+O)", "MenOpen"},
        {"TBBtnSave", "保存(Ctrl+S)", "MenSave"},     {"TBBtnPreview", "打印预览", "MenPreview"},
        {"TBbtnPrint", "打印(Ctrl+P)", "MenPrint"},   {"TBbtnCut", "剪切", "MenCut"},
        {"TBbtnCopy", "复制", "MenCopy"},             {"TBbtnPause", "粘贴", "MenPause"},
        {"TbarUndo", "撤消(Ctrl+Z)", "MenUndo"},      {"TbarRedo", "重做(Ctrl+Y)", "MenRedo"},
        {"TBbtnDek", "定额库", "MenDek"},             {"TBbtnPro", "工程属性", "MenProperties"},
        {"TBbtnGjGcl", "构件算量", "MenGjGcl"},       {"TBbarRefurbish", "刷新(F9)", "MenRefurbish"},
        {"TbtnAddRow", "添加行(Ctrl+J)", "MenNewRow"}, {"TbtnInsRow", "插入行(Ctrl+I)", "MenInsertRow"},
        {"TbtnDelRow", "删除行(Ctrl+D)", "MenDelRow"}, {"BtnBold", "加粗", nullptr},
        {"BtnItalic", "斜体", nullptr},               {"BtnFontColor", "", nullptr},
        {"BtnBgColor", "单元格背景颜色", nullptr},    {"TBbtnExit", "退出(Ctrl+X)", "MenExit"},
    };
    TFrmMain &w = makeWindow();
    QToolBar *bar = w.findChild<QToolBar *>(QStringLiteral("TBarOrd"));
    ASSERT_NE(bar, nullptr);
    QStringList order;
    for (const QAction *a : bar->actions())
        order << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(order.join(u' '),
              QStringLiteral("TBBtnNew TBBtnOpen TBBtnSave | TBBtnPreview TBbtnPrint | TBbtnCut "
                             "TBbtnCopy TBbtnPause | TbarUndo TbarRedo | TBbtnDek TBbtnPro TBbtnGjGcl "
                             "TBbarRefurbish | TbtnAddRow TbtnInsRow TbtnDelRow | BtnBold BtnItalic "
                             "BtnFontColor BtnBgColor | TBbtnExit"));

    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        const QString name = QString::fromLatin1(b.name);
        auto *action = bar->findChild<QAction *>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(b.hint));
        // If two enabled actions in one window share a key, Qt reports an ambiguous shortcut and
        // fires neither.
        EXPECT_TRUE(action->shortcut().isEmpty()); // the menu item owns the key
        QWidget *button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), name);
        EXPECT_EQ(button->size(), QSize(25, 25));
        EXPECT_FALSE(action->icon().isNull());
        if (b.target) {
            QAction *target = w.command(QString::fromLatin1(b.target));
            // Both actions are enabled by hand because many are document commands, which are
            // disabled while no worksheet is open, and QAction::trigger does nothing on a disabled
            // action.
            target->setEnabled(true);
            action->setEnabled(true);
            int fired = 0;
            auto c = QObject::connect(target, &QAction::triggered, [&fired] { ++fired; });
            // Not the window-closing or window-opening ones: they act for real.
            if (qstrcmp(b.target, "MenExit") != 0 && qstrcmp(b.target, "MenNew") != 0) {
                action->trigger();
                EXPECT_EQ(fired, 1);
            }
            // The lambda holds a reference to this iteration's fired counter, so the connection is
            // dropped before that counter goes out of scope.
            QObject::disconnect(c);
        }
    }
}

// Checks each TBarSign button for its text-only caption, its hint, a height of 25, its place in a
// two-row layout, and a click that fires the matching symbol command.
TEST_F(MainCommandsTest, TBarSignButtonsAreCaptionedInRowsOfTwoAndRunTheSymbolItems)
{
    struct Button {
        const char *name, *caption, *hint, *target;
    };
    const Button buttons[] = {
        {"TBbtnXkh", "()", "小括号(F5)", "MenXkh"}, {"TBbtnXkhL", "(", "左括号(F3)", "MenXkhL"},
        {"TBbtnXkhR", ")", "右括号(F4)", "MenXkhR"}, {"TBbtnZkh", "[]", "中括号(F7)", "MenZkh"},
        {"TBbtnPlus", "+", "加号", "MenPlus"},       {"TBbtnSubj", "减", "减号", "MenSubj"},
        {"TBbtnRide", "*", "乘号", "MenMul"},        {"TBbtnDiv", "/", "除号", "MenDiv"},
        {"TBtnM", "米", "", "MenM"},                 {"TBtnM2", "平米", "", "MenM2"},
        {"TbtnM3", "立米", "", "MenM3"},             {"TBtnKg", "千克", "", "MenKg"},
        {"TbtnT", "吨", "", "MenT"},
    };
    TFrmMain &w = makeWindow();
    w.show();
    QToolBar *bar = w.findChild<QToolBar *>(QStringLiteral("TBarSign"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(w.toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_FALSE(w.toolBarBreak(bar)); // in the same band row as TBarOrd

    int index = 0;
    QPoint previous;
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        auto *button = bar->findChild<QToolButton *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        EXPECT_EQ(button->height(), 25);
        // Positions are taken relative to the toolbar so they do not depend on where the window
        // sits.
        const QPoint pos = button->mapTo(bar, QPoint(0, 0));
        // Two rows, filled column by column.
        if (index % 2 == 1) {
            EXPECT_EQ(pos.x(), previous.x());
            EXPECT_GT(pos.y(), previous.y());
        } else if (index > 0) {
            EXPECT_GT(pos.x(), previous.x());
            EXPECT_LT(pos.y(), previous.y());
        }
        previous = pos;
        ++index;

        int fired = 0;
        auto c = QObject::connect(w.command(QString::fromLatin1(b.target)), &QAction::triggered,
                                  [&fired] { ++fired; });
        // TBarSign is disabled while no worksheet is open, and a disabled button ignores click().
        // The symbol items are not document commands and stay enabled.
        bar->setEnabled(true);
        button->click();
        EXPECT_EQ(fired, 1);
        QObject::disconnect(c);
    }
}

// Five labels, StatusBar1Panel0 to StatusBar1Panel4, each 200 wide. Panel 0 reads 就绪 and panel 4
// shows today's date as yyyy年MM月dd日, aligned right.
TEST_F(MainCommandsTest, StatusBarHasFivePanelsWithDateReadyTextAndHiddenProgress)
{
    TFrmMain &w = makeWindow();
    w.show();
    QStatusBar *bar = w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 5; ++i) {
        auto *panel = bar->findChild<QLabel *>(QStringLiteral("StatusBar1Panel%1").arg(i));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->width(), 200);
    }
    EXPECT_EQ(w.panelText(0), QStringLiteral("就绪"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
    EXPECT_EQ(w.panelText(4), today);
    EXPECT_TRUE(bar->findChild<QLabel *>(QStringLiteral("StatusBar1Panel4"))->alignment()
                & Qt::AlignRight);

    // The progress bar starts hidden at 199 by 18 and appears at x 0 once showProgress runs. After
    // progressSweep it is hidden again and holds the value 100.
    auto *progress = w.findChild<QProgressBar *>(QStringLiteral("ProgressBars"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->size(), QSize(199, 18));
    w.showProgress(100);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->x(), 0);
    w.progressSweep(30);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->value(), 100);
}

// Enter and Leave events are sent straight to the button, so no real pointer is needed. Entering
// puts its hint in panel 0 and leaving restores 就绪.
TEST_F(MainCommandsTest, ButtonHintShowsInPanelZeroWhileThePointerRestsOnIt)
{
    TFrmMain &w = makeWindow();
    w.show();
    QWidget *button = w.findChild<QToolButton *>(QStringLiteral("TBBtnNew"));
    ASSERT_NE(button, nullptr);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(w.panelText(0), QStringLiteral("新建(Ctrl+N)"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(w.panelText(0), QStringLiteral("就绪"));
}

} // namespace
} // namespace tarvo::test

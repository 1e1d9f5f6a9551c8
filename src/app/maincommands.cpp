/*
 * Builds the main window's menus and toolbars from static tables and indexes every item by name.
 * buildMenu and makeAction turn the menu tables into QActions. registerAction records each
 * action's name in table order and, for entries marked Doc, adds it to the list of document
 * commands. The toolbars are built after the menus because their buttons look up, by name, the
 * menu actions they trigger. The recent-file separators are found by position in the finished 文件
 * menu.
 */
#include "app/maincommands.h"

#include "widgets/toolicons.h"

#include <QAction>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

namespace tarvo {

// One menu item; a null name is a separator. `document` marks the commands
// that need an open worksheet.
struct MainCommands::Entry {
    // The fixed name, used as objectName and as the key of action(); a null name makes the entry a
    // separator.
    const char *name;
    // Caption in UTF-8 with an & mnemonic; nullptr in separator entries.
    const char *caption = nullptr;
    // Key sequence text such as "Ctrl+F11", read as Latin-1; nullptr means no shortcut.
    const char *shortcut = nullptr;
    bool document = false;
    ToolIcon icon = ToolIcon::None;
};

// One TBarOrd button: `target` is the menu item it triggers (nullptr for the
// formatting buttons, which have no menu item); a null name is a separator.
struct MainCommands::Button {
    const char *name;
    const char *hint = nullptr;
    const char *target = nullptr;
    bool document = false;
    ToolIcon icon = ToolIcon::None;
};

namespace {

using E = ToolIcon;
// Readable values for the document flag in the tables below.
constexpr bool Doc = true;
constexpr bool Any = false;
// Fixed size of each TBarOrd tool button.
constexpr QSize kButtonSize(25, 25);
// Wide enough for the two-character unit captions (平米, 立米, 千克).
constexpr QSize kSignButtonSize(36, 25);

// The tables hold UTF-8 string literals, so every name, caption and hint goes through this
// conversion.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

MainCommands::MainCommands(QMainWindow *window)
    : QObject(window)
{
    // Each table's order is the order of its menu items and of names(); a {nullptr} entry becomes
    // a separator.
    static const Entry file[] = {
        {"MenNew", "新建(&N)", "Ctrl+N", Any, E::New},
        {"MenOpen", "打开(&O)", "Ctrl+O", Any, E::Open},
        {"MenClose", "关闭(&C)", nullptr, Doc},
        {nullptr},
        {"MenSave", "保存(&S)", "Ctrl+S", Doc, E::Save},
        {"MenSaveAs", "另存为(&A)...", nullptr, Doc, E::SaveAs},
        {nullptr},
        {"MenExcelOut", "导出Excel(&E)", nullptr, Doc},
        {nullptr},
        {"MenPageSet", "页面设置(&U)", nullptr, Doc},
        {"MenPreview", "打印预览(&V)", nullptr, Doc, E::Preview},
        {"MenPrint", "打印(&P)", "Ctrl+P", Doc, E::Print},
        {nullptr}, // recent files follow this separator
        {nullptr},
        {"MenExit", "退出(&X)", nullptr, Any, E::Exit},
    };
    static const Entry edit[] = {
        {"MenUndo", "撤消(&U)", "Ctrl+Z", Doc, E::Undo},
        {"MenRedo", "重做(&R)", "Ctrl+Y", Doc, E::Redo},
        {nullptr},
        {"MenCut", "剪切(&X)", "Ctrl+X", Doc, E::Cut},
        {"MenCopy", "复制(&C)", "Ctrl+C", Doc, E::Copy},
        {"MenPause", "粘贴(&P)", "Ctrl+V", Doc, E::Paste},
        {nullptr},
        {"MenNewRow", "添加行(&N)", "Ctrl+J", Doc, E::AddRow},
        {"MenInsertRow", "插入行(&I)", "Ctrl+I", Doc, E::InsertRow},
        {"MenDelRow", "删除行(&D)", "Ctrl+D", Doc, E::DeleteRow},
        {"MenEditCell", "编辑单元格(&E)", "F2", Doc},
        {"MenClear", "清除(&Y)", nullptr, Doc},
        {"MenRefurbish", "刷新(&R)", "F9", Doc, E::Refresh},
        {"MenFindText", "查找(&F)", "Ctrl+F", Doc, E::Find},
        {"MenReplace", "替换(&E)", "Ctrl+H", Doc, E::Replace},
        {"MenFormat", "单元格格式(&F)", nullptr, Doc},
        {"MenAddSub", "添加工程量汇总(&B)", "F1", Doc},
        {nullptr},
        {"MenSign", "符号(&S)", nullptr, Doc},
        {"MenVarList", "变量列表(&V)", nullptr, Doc},
        {"MenChapter", "章节索引(&C)", "Ctrl+Q", Doc},
        {nullptr},
        {"MenProperties", "工程属性(&Z)", nullptr, Doc, E::Properties},
    };
    static const Entry tool[] = {
        {"MenDek", "定额库(&D)", nullptr, Doc, E::NormPaneClosed},
        {"MenGjGcl", "构件算量(&G)", nullptr, Doc, E::Component},
        {"MenZjf", "直接费剖析(&T)", nullptr, Doc},
        {"MenSumTotal", "分类汇总(&O)", nullptr, Doc},
        {"MenFormulaCheck", "公式检查(&K)", nullptr, Doc},
        {"MenCompare", "比较工程量(&B)", nullptr, Doc},
        {nullptr},
        {"MenDoor", "门窗表(&W)", nullptr, Doc},
        {"MenEarthwork", "土方计算(&E)", nullptr, Any},
        {"MenPeg", "打桩计算(&Z)", nullptr, Any},
        {"MenTheory", "五金手册(&V)", nullptr, Any},
        {"MenHeat", "保温刷油计算(&H)", nullptr, Doc},
        {nullptr},
        {"MenShort", "桌面快捷方式(&S)", nullptr, Any},
    };
    static const Entry data[] = {
        {"MenSysFun", "系统函数(&F)", nullptr, Doc},
        {"MenCustomFun", "自定义变量(&V)", nullptr, Any},
        {"MenDekMake", "定额库维护(&D)", nullptr, Any},
        {nullptr},
        {"MenOption", "选项(&O)", nullptr, Any},
    };
    static const Entry win[] = {
        {"MenHorizontal", "水平平铺(&W)", nullptr, Doc},
        {"MenVertical", "垂直平铺(&X)", nullptr, Doc},
        {"MenCascade", "窗口层叠(&Y)", nullptr, Doc},
        {"MenArrange", "重排窗口(&Z)", nullptr, Doc},
    };
    static const Entry help[] = {
        {"MenHelp", "帮助(&H)", nullptr, Any, E::Help},
        {"MenWeb", "软件主页(&W)", nullptr, Any},
        {nullptr},
        {"MenAdvice", "意见反馈(&A)", nullptr, Any},
        {nullptr},
        {"MenUpdate", "在线升级(&U)", nullptr, Any},
        {nullptr},
        {"MenAbout", "关于(&A)", nullptr, Any, E::About},
    };
    // The symbol items work without a worksheet too (they then insert nothing).
    static const Entry symbols[] = {
        {"MenXkhL", "(", "F3"},       {"MenXkhR", ")", "F4"},
        {"MenXkh", "()", "F5"},       {"MenXkhS", "(-)", "F6"},
        {"MenZkh", "[]", "F7"},       {"MenZkhS", "[-]", "F8"},
        {"MenPlus", "+"},             {"MenSubj", "―"},
        {"MenMul", "*"},              {"MenDiv", "/"},
        {"MenM", "m", "F10"},         {"MenM2", "m2", "F11"},
        {"MenM3", "m3", "F12"},       {"MenKg", "kg", "Ctrl+F11"},
        {"MenT", "t", "Ctrl+F12"},
    };
    // A button with a target forwards to that menu item, so every target named here must appear in
    // the menu tables above. The four formatting buttons have no target and are not connected
    // here.
    static const Button ord[] = {
        {"TBBtnNew", "新建(Ctrl+N)", "MenNew", Any, E::New},
        {"TBBtnOpen", "打开(Ctrl+O)", "MenOpen", Any, E::Open},
        {"TBBtnSave", "保存(Ctrl+S)", "MenSave", Doc, E::Save},
        {nullptr},
        {"TBBtnPreview", "打印预览", "MenPreview", Doc, E::Preview},
        {"TBbtnPrint", "打印(Ctrl+P)", "MenPrint", Doc, E::Print},
        {nullptr},
        {"TBbtnCut", "剪切", "MenCut", Doc, E::Cut},
        {"TBbtnCopy", "复制", "MenCopy", Doc, E::Copy},
        {"TBbtnPause", "粘贴", "MenPause", Doc, E::Paste},
        {nullptr},
        {"TbarUndo", "撤消(Ctrl+Z)", "MenUndo", Doc, E::Undo},
        {"TbarRedo", "重做(Ctrl+Y)", "MenRedo", Doc, E::Redo},
        {nullptr},
        {"TBbtnDek", "定额库", "MenDek", Doc, E::NormPaneClosed},
        {"TBbtnPro", "工程属性", "MenProperties", Doc, E::Properties},
        {"TBbtnGjGcl", "构件算量", "MenGjGcl", Doc, E::Component},
        {"TBbarRefurbish", "刷新(F9)", "MenRefurbish", Doc, E::Refresh},
        {nullptr},
        {"TbtnAddRow", "添加行(Ctrl+J)", "MenNewRow", Doc, E::AddRow},
        {"TbtnInsRow", "插入行(Ctrl+I)", "MenInsertRow", Doc, E::InsertRow},
        {"TbtnDelRow", "删除行(Ctrl+D)", "MenDelRow", Doc, E::DeleteRow},
        {nullptr},
        {"BtnBold", "加粗", nullptr, Doc, E::Bold},
        {"BtnItalic", "斜体", nullptr, Doc, E::Italic},
        {"BtnFontColor", "", nullptr, Doc, E::FontColor},
        {"BtnBgColor", "单元格背景颜色", nullptr, Doc, E::BackgroundColor},
        {nullptr},
        {"TBbtnExit", "退出(Ctrl+X)", "MenExit", Any, E::Exit},
    };

    // The six menus are built before the toolbars, because buildTBarOrd and buildTBarSign look up
    // their target actions in mActions.
    QMenuBar *bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->addMenu(buildMenu(bar, "MenItemFile", "文件(&F)", file, int(std::size(file))));
    bar->addMenu(buildMenu(bar, "MenItemEdit", "编辑(&E)", edit, int(std::size(edit))));
    bar->addMenu(buildMenu(bar, "MenItemTool", "工具(&T)", tool, int(std::size(tool))));
    bar->addMenu(buildMenu(bar, "MenItemData", "数据(&D)", data, int(std::size(data))));
    bar->addMenu(buildMenu(bar, "MenItemWin", "窗口(&W)", win, int(std::size(win))));
    bar->addMenu(buildMenu(bar, "MenItemHelp", "帮助(&H)", help, int(std::size(help))));

    // The two adjacent separators of the 文件 menu frame the recent files.
    const QList<QAction *> fileItems = mMenus.value(QStringLiteral("MenItemFile"))->actions();
    // The 文件 menu ends with 打印, separator, separator, 退出, so the third and second items from the
    // end are the two separators. Changing the tail of the file table moves these positions.
    mRecentStart = fileItems.at(fileItems.size() - 3);
    mRecentEnd = fileItems.at(fileItems.size() - 2);

    // Parented to the window and never added to the menu bar; its menu action is hidden as well.
    QMenu *s1 = buildMenu(window, "S1", "符号(&S)", symbols, int(std::size(symbols)));
    s1->menuAction()->setVisible(false);
    // A shortcut fires only for an action added to a widget of the window, so the actions are
    // added to the window itself rather than relying on the unshown menu.
    window->addActions(s1->actions());

    buildTBarOrd(window, ord, int(std::size(ord)));
    buildTBarSign(window);
}

QAction *MainCommands::action(const QString &name) const
{
    // Returns nullptr for an unknown name. The index also holds the TBarOrd button actions, but
    // not the TBarSign buttons, which are not actions.
    return mActions.value(name);
}

QMenu *MainCommands::menu(const QString &name) const
{
    // Keys are the objectNames set in buildMenu, so an unknown name gives nullptr.
    return mMenus.value(name);
}

QList<QWidget *> MainCommands::documentWidgets() const
{
    // TBarSign is listed as a widget because its buttons are plain QToolButtons with no action
    // that documentActions could cover.
    return {mTBarSign};
}

QMenu *MainCommands::buildMenu(QWidget *parent, const char *name, const char *caption,
                               const Entry *entries, int count)
{
    // The parent is the menu bar for the six main menus and the window for S1; either one owns the
    // menu.
    auto *menu = new QMenu(u8(caption), parent);
    menu->setObjectName(u8(name));
    // The menu action gets the menu's name with the suffix Action, so it has its own objectName
    // apart from the menu.
    menu->menuAction()->setObjectName(u8(name) + QStringLiteral("Action"));
    mMenus.insert(menu->objectName(), menu);
    for (int i = 0; i < count; ++i) {
        if (!entries[i].name)
            menu->addSeparator();
        else
            menu->addAction(makeAction(entries[i], menu));
    }
    return menu;
}

QAction *MainCommands::makeAction(const Entry &entry, QObject *parent)
{
    // Each action is parented to the menu that shows it, so the menu owns it.
    auto *action = new QAction(u8(entry.caption), parent);
    action->setObjectName(u8(entry.name));
    if (entry.shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    // Entries without an icon carry ToolIcon::None and still go through toolIcon.
    action->setIcon(toolIcon(entry.icon));
    registerAction(action, entry.document);
    return action;
}

void MainCommands::registerAction(QAction *action, bool document)
{
    // A later action with the same name would replace the earlier one in the hash, while both
    // names would stay in mOrder.
    mActions.insert(action->objectName(), action);
    mOrder.append(action->objectName());
    if (document)
        mDocumentActions.append(action);
}

void MainCommands::buildTBarOrd(QMainWindow *window, const Button *buttons, int count)
{
    mTBarOrd = new QToolBar(QStringLiteral("常用工具栏"), window);
    mTBarOrd->setObjectName(QStringLiteral("TBarOrd"));
    mTBarOrd->setIconSize(QSize(20, 20));
    window->addToolBar(Qt::TopToolBarArea, mTBarOrd);
    for (int i = 0; i < count; ++i) {
        const Button &b = buttons[i];
        if (!b.name) {
            mTBarOrd->addSeparator();
            continue;
        }
        // The button's action shows the hint as its text, tooltip and status tip, and has no
        // shortcut, so a key press triggers only the menu item.
        auto *action = new QAction(toolIcon(b.icon), u8(b.hint), mTBarOrd);
        action->setObjectName(u8(b.name));
        action->setToolTip(u8(b.hint));
        action->setStatusTip(u8(b.hint));
        if (b.target) {
            // The target menu actions are already registered here; Q_ASSERT catches a misspelt
            // target in debug builds only.
            QAction *target = mActions.value(u8(b.target));
            Q_ASSERT(target);
            // Triggering the menu action runs whatever is connected to it, so handlers need
            // connecting only to the menu item.
            connect(action, &QAction::triggered, target, &QAction::trigger);
        }
        mTBarOrd->addAction(action);
        // The QToolButton created for the action takes the same name and the fixed 25×25 size.
        if (QWidget *button = mTBarOrd->widgetForAction(action)) {
            button->setObjectName(action->objectName());
            button->setFixedSize(kButtonSize);
        }
        // This puts the button action into mActions and mOrder after all menu items, and Doc
        // buttons into the document list.
        registerAction(action, b.document);
    }
}

void MainCommands::buildTBarSign(QMainWindow *window)
{
    struct SignButton {
        const char *name, *caption, *hint, *target;
    };
    static const SignButton signs[] = {
        {"TBbtnXkh", "()", "小括号(F5)", "MenXkh"},
        {"TBbtnXkhL", "(", "左括号(F3)", "MenXkhL"},
        {"TBbtnXkhR", ")", "右括号(F4)", "MenXkhR"},
        {"TBbtnZkh", "[]", "中括号(F7)", "MenZkh"},
        {"TBbtnPlus", "+", "加号", "MenPlus"},
        {"TBbtnSubj", "减", "减号", "MenSubj"},
        {"TBbtnRide", "*", "乘号", "MenMul"},
        {"TBbtnDiv", "/", "除号", "MenDiv"},
        {"TBtnM", "米", "", "MenM"},
        {"TBtnM2", "平米", "", "MenM2"},
        {"TbtnM3", "立米", "", "MenM3"},
        {"TBtnKg", "千克", "", "MenKg"},
        {"TbtnT", "吨", "", "MenT"},
    };

    mTBarSign = new QToolBar(QStringLiteral("符号栏"), window);
    mTBarSign->setObjectName(QStringLiteral("TBarSign"));
    window->addToolBar(Qt::TopToolBarArea, mTBarSign);

    // The captioned buttons wrap into two rows, so the band stays as low as
    // two rows of the main toolbar beside it.
    auto *grid = new QWidget(mTBarSign);
    auto *layout = new QGridLayout(grid);
    // Zero margins and spacing keep the buttons edge to edge, so two rows of 25-pixel buttons fit
    // the band.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int index = 0;
    for (const SignButton &s : signs) {
        // Plain buttons rather than actions: a button without a hint must show
        // no tooltip, and an action would offer its caption as one.
        auto *button = new QToolButton(grid);
        button->setObjectName(u8(s.name));
        button->setText(u8(s.caption));
        // An empty hint leaves the button with no tooltip and no status tip.
        button->setToolTip(u8(s.hint));
        button->setStatusTip(u8(s.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setFixedSize(kSignButtonSize);
        // The targets are actions of the hidden S1 menu, which the constructor builds before this
        // method runs.
        QAction *target = mActions.value(u8(s.target));
        Q_ASSERT(target);
        connect(button, &QToolButton::clicked, target, &QAction::trigger);
        // Buttons fill the grid column by column, two per column. Index 0 goes to row 0 column 0,
        // index 1 to row 1 column 0 and index 2 to row 0 column 1, so the 13 buttons take seven
        // columns, with the last one alone in row 0.
        layout->addWidget(button, index % 2, index / 2);
        ++index;
        // The buttons appear in names() but cannot be found through action(), since only the name
        // is recorded.
        mOrder.append(button->objectName());
    }
    mTBarSign->addWidget(grid);
}

} // namespace tarvo

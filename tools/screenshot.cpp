// Renders the main window with a new worksheet holding a few take-off rows
// into a PNG, for the README:  tarvo-screenshot OUT.png [WIDTH HEIGHT]
// Runs on the offscreen platform; nothing is shown.

#include "platform/fontsubstitutions.h"
#include "settings/settings.h"
#include "app/tfrmmain.h"
#include "widgets/toolicons.h"
#include "widgets/gridview.h"
#include "platform/programfolder.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo工程量计算稿"));
    QApplication::setWindowIcon(tarvo::toolIcon(tarvo::ToolIcon::Properties));
    tarvo::installFontSubstitutions();
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    tarvo::ScriptedPrompter prompter(tarvo::PromptAnswer::Yes);
    tarvo::PrompterScope scope(prompter);
    QTemporaryDir folder; // no settings file: the defaults
    tarvo::TFrmMain window{tarvo::ProgramFolder(folder.path() + u'/')};
    window.resize(args.value(2, QStringLiteral("1280")).toInt(), args.value(3, QStringLiteral("800")).toInt());
    // The sample norm library the build places beside the programs.
    tarvo::Settings::instance().dek =
        QCoreApplication::applicationDirPath() + QStringLiteral("/data/示例定额库.DEK");
    window.show();
    tarvo::TFrmChild *child = window.MenNewClick();
    if (!child)
        return 1;
    QApplication::processEvents();
    child->toggleNormPane();
    if (auto *tree = child->findChild<QTreeWidget *>(QStringLiteral("TreeViewDe"))) {
        if (QTreeWidgetItem *library = tree->topLevelItem(0)) {
            library->setExpanded(true);
            if (QTreeWidgetItem *chapter = library->child(1)) {
                chapter->setExpanded(true);
                if (QTreeWidgetItem *section = chapter->child(0))
                    section->setExpanded(true);
            }
        }
    }
    // A few rows as an estimator types them; the texts go through the same
    // change handling as typing.
    tarvo::DataGrid &grid = child->sheet().grid();
    using namespace tarvo::col;
    const struct {
        int col;
        int row;
        const char *text;
    } edits[] = {
        {kCode, 1, "*"}, {kName, 1, "第一章 砌筑工程"},
        {kCode, 2, "04-001"}, {kName, 2, "M5混合砂浆砌砖墙"}, {kPlace, 2, "一层"}, {kUnit, 2, "m3"},
        {kVariable, 2, "Q1"}, {kFormula, 2, "[外墙](3.6+2.4)*2*2.9*0.24[厚]"},
        {kPlace, 3, "二层"}, {kUnit, 3, "m3"}, {kVariable, 3, "Q2"}, {kFormula, 3, "（12.6-0.9*1.5*2）*0.24"},
        {kName, 4, "合计"}, {kFormula, 4, "sum(Q)"},
        {kCode, 5, "05-012"}, {kName, 5, "现浇混凝土矩形柱"}, {kUnit, 5, "m3"},
        {kFormula, 5, "0.4*0.4*(3.3+.5)*6[柱]"},
        {kFormula, 6, "sub"},
        {kPlace, 7, "A轴"}, {kUnit, 7, "m2"}, {kFormula, 7, "6.6*3.3"},
        {kPlace, 8, "B轴"}, {kUnit, 8, "m2"}, {kFormula, 8, "2*pi*1.2"},
    };
    for (const auto &e : edits)
        grid.setText(e.col, e.row, QString::fromUtf8(e.text));
    grid.setText(kFormula, 6, QStringLiteral("SUB")); // now that the rows below exist
    child->eGrid()->setCurrentCell(kFormula, 3);
    QApplication::processEvents();
    return window.grab().save(args.at(1)) ? 0 : 1;
}

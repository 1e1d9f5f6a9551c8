/*
 * Connects the two insight menu items to their handlers and carries out the comparison.
 * comparisonFile picks the other file, first offering the backup. sheetfile::load then reads it
 * into a fresh Worksheet, CompareSheets diffs its grid against the active one, and TFrmCompare
 * shows the result with the summary print context. A step that fails or is cancelled ends the
 * command, quietly or with a message.
 */
#include "app/insightcommands.h"

#include "app/documentfiles.h"
#include "app/filechooser.h"
#include "app/summarywiring.h"
#include "app/tfrmmain.h"
#include "platform/prompter.h"
#include "settings/settings.h"
#include "windows/insightpanel.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmcompare.h"
#include "worksheet/sheetdiff.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QFileInfo>

namespace tarvo {

InsightCommands::InsightCommands(TFrmMain *main) : QObject(main), mMain(main)
{
    setObjectName(QStringLiteral("InsightCommands"));
    connect(mMain->command(QStringLiteral("MenFormulaCheck")), &QAction::triggered, this,
            &InsightCommands::checkFormulas);
    connect(mMain->command(QStringLiteral("MenCompare")), &QAction::triggered, this,
            &InsightCommands::compareWorksheet);
}

void InsightCommands::checkFormulas()
{
    // With no worksheet open the command does nothing.
    if (TFrmChild *child = mMain->activeChild())
        child->insightPanel()->checkAll();
}

QString InsightCommands::comparisonFile()
{
    // Expects an active worksheet, which compareWorksheet checks before calling. A window title
    // that is not an absolute path skips the backup offer and opens the dialog without a start
    // folder.
    TFrmChild *child = mMain->activeChild();
    const QString own = child->windowTitle();
    if (QFileInfo(own).isAbsolute()) {
        const QString backup = mMain->documents()->backupPath(own);
        if (QFileInfo(backup).isFile()) {
            // Yes returns the backup and Cancel ends the command. No falls through to the file
            // dialog.
            const PromptAnswer answer = Prompter::instance().askYesNoCancel(
                QStringLiteral("与备份文件“%1”比较吗？\n选“否”另选一个文件。").arg(QFileInfo(backup).fileName()));
            if (answer == PromptAnswer::Cancel)
                return QString();
            if (answer == PromptAnswer::Yes)
                return backup;
        }
    }
    FileDialogRequest request;
    request.title = QStringLiteral("选择要比较的工程量计算稿");
    request.folder = QFileInfo(own).isAbsolute() ? QFileInfo(own).absolutePath() : QString();
    request.filter = QStringLiteral("工程量计算稿文件(*.Fac)|*.Fac");
    return FileChooser::instance().openFileName(request);
}

void InsightCommands::compareWorksheet()
{
    TFrmChild *child = mMain->activeChild();
    if (!child)
        return;
    const QString path = comparisonFile();
    if (path.isEmpty())
        return;
    // The other file loads into a Worksheet of its own, so the active worksheet is not changed by
    // loading.
    Worksheet other(Settings::instance());
    QString error;
    if (!sheetfile::load(other, path, &error)) {
        Prompter::instance().information(error);
        return;
    }
    // The loaded file is the first argument and the active worksheet the second.
    const SheetDiff diff = CompareSheets(other.grid(), child->sheet().grid());
    if (diff.same()) {
        Prompter::instance().information(QStringLiteral("两个工程量计算稿的内容相同。"));
        return;
    }
    // The comparison prints and exports like the summaries.
    SummaryContext context;
    // Without a SummaryWiring child of the main window, the comparison uses a default
    // SummaryContext.
    if (auto *summaries = mMain->findChild<SummaryWiring *>())
        context = summaries->context();
    TFrmCompare::showFor(diff, QFileInfo(path).fileName(), child->windowTitle(), context, mMain);
}

} // namespace tarvo

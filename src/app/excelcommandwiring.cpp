/*
 * Wires Excel export to the main window's command and Excel import to each worksheet window's
 * context-menu action. Export asks for a file name and writes the active worksheet, together with
 * its print grid, through ExportWorksheetToExcel. Import actions are connected lazily when a
 * window is activated, and a dynamic property marks each one so it is connected only once. The
 * import dialog gets two callbacks: one returns the worksheet active when it is called, and one
 * asks FileChooser for a file.
 */
#include "app/excelcommandwiring.h"

#include "app/filechooser.h"
#include "app/tfrmmain.h"
#include "platform/prompter.h"
#include "reports/worksheetexcel.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmdexcel.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo {

namespace {
// Marks an action that is already connected; without it, each reactivation of a window would add
// another connection, and one click would open the dialog several times.
const char kImportWired[] = "tarvoExcelImportWired";
}

ExcelCommandWiring::ExcelCommandWiring(TFrmMain *main, const QString &programFolder)
    : QObject(main), mMain(main), mFolder(programFolder)
{
    setObjectName(QStringLiteral("ExcelCommandWiring"));
    // A missing MenExcelOut leaves export unconnected rather than asserting.
    if (QAction *action = mMain->command(QStringLiteral("MenExcelOut")))
        connect(action, &QAction::triggered, this, &ExcelCommandWiring::exportActive);
    connect(mMain->mdiArea(), &QMdiArea::subWindowActivated, this,
            &ExcelCommandWiring::followActiveWindow);
}

QString ExcelCommandWiring::exportFilter()
{
    return QStringLiteral("Excel文件(*.xls)|*.xls|Excel 2007 工作簿(*.xlsx)|*.xlsx");
}

void ExcelCommandWiring::exportActive()
{
    TFrmChild *child = mMain->activeChild();
    if (!child)
        return;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("导出到EXCEL");
    request.folder = mFolder;
    request.filter = exportFilter();
    // QFileDialog adds "xls" only when the typed name has no suffix.
    request.defaultSuffix = QStringLiteral("xls");
    request.confirmOverwrite = false;
    const QString path = FileChooser::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    QString error;
    if (!ExportWorksheetToExcel(child->sheet(), *child->printGrid(), path, &error))
        Prompter::instance().information(error);
}

// Each worksheet window's context-menu command is connected the first time
// the window comes to the front.
void ExcelCommandWiring::followActiveWindow()
{
    TFrmChild *child = mMain->activeChild();
    if (!child)
        return;
    // A window without the import action is checked again, and skipped, on every activation.
    auto *action = child->findChild<QAction *>(QStringLiteral("PmenImportExcel"));
    if (!action || action->property(kImportWired).toBool())
        return;
    action->setProperty(kImportWired, true);
    connect(action, &QAction::triggered, this, &ExcelCommandWiring::openImportDialog);
}

void ExcelCommandWiring::openImportDialog()
{
    TFrmDExcel dialog(
        [this]() -> Worksheet * {
            TFrmChild *child = mMain->activeChild();
            return child ? &child->sheet() : nullptr;
        },
        [] {
            FileDialogRequest request;
            request.kind = FileDialogRequest::Kind::Open;
            request.filter = TFrmDExcel::openFilter();
            return FileChooser::instance().openFileName(request);
        },
        mMain);
    // The dialog is modal and lives on the stack, so it is destroyed when exec returns.
    dialog.exec();
}

} // namespace tarvo

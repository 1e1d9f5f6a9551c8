/*
 * ChildPrinter runs preview and print for a worksheet window. prepareWorksheetPrint fills the
 * print grid PGrid from the worksheet using the report settings and the configuration file. The
 * filled grid is then shown in a modal ReportPreview, or laid out and sent to the printer. A scope
 * guard clears PGrid when either one returns. The QPrinter is created on first use and kept, so
 * choices made in printer setup carry over to later prints.
 */
#include "windows/childprinter.h"

#include "platform/datagrid.h"
#include "platform/prompter.h"
#include "platform/reportlayout.h"
#include "platform/reportprinter.h"
#include "reports/reportsetup.h"
#include "reports/worksheetprint.h"
#include "windows/reportpreview.h"
#include "windows/tfrmpageset.h"
#include "worksheet/worksheet.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace tarvo {

ChildPrinter::ChildPrinter(Worksheet &sheet, DataGrid &pgrid, QWidget *window)
    : QObject(window), mSheet(sheet), mPGrid(pgrid), mWindow(window),
      mReport(worksheetReportDefaults(pgrid, sheet.settings()))
{
    setObjectName(QStringLiteral("EjunGridPrinter1"));
}

ChildPrinter::~ChildPrinter() = default;

QPrinter &ChildPrinter::printer()
{
    if (!mPrinter)
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *mPrinter;
}

bool ChildPrinter::prepare()
{
    return prepareWorksheetPrint(mSheet, mPGrid, mReport, mConfigFile);
}

void ChildPrinter::preview()
{
    if (!prepare())
        return;
    // The guard exists only after prepare succeeds, so a failed prepare leaves PGrid as it is.
    const auto empty = qScopeGuard([this] { mPGrid.clear(); });
    ReportPreview window(mReport, mWindow);
    // The handlers capture the local window by reference; exec is modal, so the window outlives
    // every call to them.
    window.setPageSetupHandler([this, &window] { TFrmPageSet::execFor(mConfigFile, &window); });
    window.setPrintHandler([this, &window](const ReportLayout &layout) { printLayout(layout, &window); });
    window.setPrinterSetupHandler([this] { printerSetup(); });
    window.exec();
}

void ChildPrinter::print()
{
    if (!prepare())
        return;
    const auto empty = qScopeGuard([this] { mPGrid.clear(); });
    const ReportLayout layout(mReport);
    printLayout(layout, mWindow);
}

void ChildPrinter::pageSetup()
{
    TFrmPageSet::execFor(mConfigFile, mWindow);
}

void ChildPrinter::printerSetup()
{
    QPrintDialog dialog(&printer(), mWindow);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.exec();
}

void ChildPrinter::printLayout(const ReportLayout &layout, QWidget *parent)
{
    const int pages = layout.pageCount();
    // Zero pages means the margins leave no room for the table: a message is shown instead of the
    // dialog.
    if (pages == 0) {
        Prompter::instance().information(QStringLiteral("页边距太大，页面上放不下表格，请在页面设置中减小边距。"));
        return;
    }
    QPrinter &device = printer();
    device.setDocName(mReport.documentName);
    device.setFullPage(true);
    device.setPageLayout(layout.pageLayout());
    QPrintDialog dialog(&device, parent);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A page range is passed only when the user chose one; otherwise both bounds are 0. If
    // printing fails, the message names the printer, or the output file when no printer name is
    // set.
    const bool range = device.printRange() == QPrinter::PageRange;
    if (!reportprinter::print(layout, device, range ? device.fromPage() : 0, range ? device.toPage() : 0))
        Prompter::instance().information(QStringLiteral("打印失败: 无法在打印机 \"%1\" 上打印。")
                                             .arg(device.printerName().isEmpty() ? device.outputFileName()
                                                                                 : device.printerName()));
}

} // namespace tarvo

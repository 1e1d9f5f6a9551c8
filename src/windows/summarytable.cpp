/*
 * Builds the read-only grid, its report and the tool bar of a summary window, and routes the tool
 * bar's actions. preview fills the report's header and footer and opens ReportPreview, while print
 * goes straight to the print dialog. Both reach printTo through printLayout, and printTo lays out
 * mReport again before printing it. A single QPrinter, made on first use, keeps the user's printer
 * choices across calls.
 */
#include "windows/summarytable.h"

#include "platform/datagrid.h"
#include "platform/prompter.h"
#include "reports/summaryexport.h"
#include "widgets/gridview.h"
#include "platform/reportlayout.h"
#include "platform/reportprinter.h"
#include "windows/readonlygridhooks.h"
#include "windows/reportpreview.h"
#include "windows/tfrmchild.h"
#include "worksheet/documentinfo.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QFont>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace tarvo {

SummaryTable::SummaryTable(QWidget *window, const SummaryContext &context, summaryreport::Kind kind)
    : QObject(window),
      mWindow(window),
      mContext(context),
      mKind(kind),
      mGrid(new DataGrid(this)),
      mView(new GridView(window)),
      mHooks(new ReadOnlyGridHooks),
      mToolBar(new QToolBar(window))
{
    mView->setObjectName(QStringLiteral("SumGrid"));
    // The view takes its edit rules from these hooks, which refuse every edit; mHooks has no
    // parent and is deleted in the destructor.
    mView->setHooks(mHooks);
    mView->setGrid(mGrid);
    mView->setStyleSheet(QStringLiteral("QTableView { gridline-color: grey; }"));
    // The report is built over mGrid once and kept for the object's whole life.
    mReport = summaryreport::makeReport(kind, *mGrid);

    mToolBar->setObjectName(QStringLiteral("ToolBar1"));
    mToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mToolBar->setMovable(false);
    connect(addTool("TbtnPreview", QStringLiteral("打印预览"), QStyle::SP_FileDialogContentsView),
            &QAction::triggered, this, &SummaryTable::preview);
    connect(addTool("TbtnPrint", QStringLiteral("打印"), QStyle::SP_DialogSaveButton),
            &QAction::triggered, this, &SummaryTable::print);
    connect(addTool("TbtnExport", QStringLiteral("导出EXCEL"), QStyle::SP_ArrowRight),
            &QAction::triggered, this, &SummaryTable::exportExcel);
    connect(addTool("TbtnExit", QStringLiteral("退出"), QStyle::SP_DialogCloseButton),
            &QAction::triggered, window, &QWidget::close);
}

SummaryTable::~SummaryTable()
{
    // The view belongs to the window and can outlive this object, so it is detached from the grid
    // and the hooks before the hooks are deleted.
    mView->setGrid(nullptr);
    mView->setHooks(nullptr);
    delete mHooks;
}

QAction *SummaryTable::addTool(const char *name, const QString &hint, int icon)
{
    // icon holds a QStyle::StandardPixmap value passed as int.
    QAction *action = mToolBar->addAction(mWindow->style()->standardIcon(QStyle::StandardPixmap(icon)), hint);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    return action;
}

void SummaryTable::preview()
{
    TFrmChild *child = mContext.child();
    // With no worksheet open, the header and footer get an empty DocumentInfo.
    const DocumentInfo info = child ? child->sheet().documentInfo() : DocumentInfo();
    const QFont font = mView->font();
    // QFont::pointSize is -1 for a pixel-sized font, so the size is floored at 1.
    summaryreport::setPreviewItems(mReport, mKind, info, font.family(), std::max(1, font.pointSize()));
    // The summaries' page settings are fixed: the preview offers no page setup.
    ReportPreview window(mReport, mWindow);
    // The handlers capture the stack window by reference, which is valid only while exec below
    // runs.
    window.setPrintHandler([this, &window](const ReportLayout &layout) { printLayout(layout, &window); });
    window.setPrinterSetupHandler([this] {
        QPrintDialog dialog(&printer(), mWindow);
        dialog.setWindowTitle(QStringLiteral("打印设置"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.exec();
    });
    window.exec();
}

void SummaryTable::print()
{
    const ReportLayout layout(mReport);
    printLayout(layout, mWindow);
}

QPrinter &SummaryTable::printer()
{
    if (!mPrinter)
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *mPrinter;
}

void SummaryTable::printLayout(const ReportLayout &layout, QWidget *parent)
{
    QPrinter &device = printer();
    QPrintDialog dialog(&device, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The layout only bounds the pages the dialog offers: at least 1 to 1, even for an empty
    // report.
    dialog.setMinMax(1, std::max(1, layout.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // When printing to a file there is no printer name, so the message names the output file
    // instead.
    if (!printTo(device))
        Prompter::instance().information(QStringLiteral("打印失败: 无法在打印机 \"%1\" 上打印。")
                                             .arg(device.printerName().isEmpty() ? device.outputFileName()
                                                                                 : device.printerName()));
}

bool SummaryTable::printTo(QPrinter &printer)
{
    const ReportLayout layout(mReport);
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Passing 0 and 0 asks reportprinter::print for every page; otherwise the dialog's from and to
    // pages are passed.
    return reportprinter::print(layout, printer, range ? printer.fromPage() : 0,
                                range ? printer.toPage() : 0);
}

void SummaryTable::exportExcel()
{
    // No callback and an empty path both mean the export was cancelled.
    const QString path = mContext.chooseExcelFile ? mContext.chooseExcelFile() : QString();
    if (path.isEmpty())
        return;
    QString error;
    if (!summaryexport::writeWorkbook(*mGrid, path, &error))
        Prompter::instance().information(error);
}

} // namespace tarvo

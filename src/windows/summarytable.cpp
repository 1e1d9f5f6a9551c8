#include "windows/summarytable.h"

#include "platform/datagrid.h"
#include "platform/prompter.h"
#include "reports/summaryexport.h"
#include "widgets/gridview.h"
#include "platform/reportlayout.h"
#include "platform/reportprinter.h"
#include "windows/readonlygridhooks.h"
#include "windows/tfrmchild.h"
#include "worksheet/documentinfo.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QFont>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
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
    mView->setHooks(mHooks);
    mView->setGrid(mGrid);
    mView->setStyleSheet(QStringLiteral("QTableView { gridline-color: grey; }"));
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
    mView->setGrid(nullptr);
    mView->setHooks(nullptr);
    delete mHooks;
}

QAction *SummaryTable::addTool(const char *name, const QString &hint, int icon)
{
    QAction *action = mToolBar->addAction(mWindow->style()->standardIcon(QStyle::StandardPixmap(icon)), hint);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    return action;
}

void SummaryTable::preview()
{
    TFrmChild *child = mContext.child();
    const DocumentInfo info = child ? child->sheet().documentInfo() : DocumentInfo();
    const QFont font = mView->font();
    summaryreport::setPreviewItems(mReport, mKind, info, font.family(), std::max(1, font.pointSize()));
    const ReportLayout layout(mReport);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout.pageLayout());
    QPrintPreviewDialog dialog(&printer, mWindow);
    dialog.setObjectName(QStringLiteral("PreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&layout](QPrinter *device) { reportprinter::print(layout, *device); });
    dialog.exec();
}

void SummaryTable::print()
{
    QPrinter printer(QPrinter::HighResolution);
    const ReportLayout layout(mReport);
    const int pages = layout.pageCount();
    QPrintDialog dialog(&printer, mWindow);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, std::max(1, pages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        Prompter::instance().information(QStringLiteral("打印失败: 无法在打印机 \"%1\" 上打印。")
                                             .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                                  : printer.printerName()));
}

bool SummaryTable::printTo(QPrinter &printer)
{
    const ReportLayout layout(mReport);
    const bool range = printer.printRange() == QPrinter::PageRange;
    return reportprinter::print(layout, printer, range ? printer.fromPage() : 0,
                                range ? printer.toPage() : 0);
}

void SummaryTable::exportExcel()
{
    const QString path = mContext.chooseExcelFile ? mContext.chooseExcelFile() : QString();
    if (path.isEmpty())
        return;
    QString error;
    if (!summaryexport::writeWorkbook(*mGrid, path, &error))
        Prompter::instance().information(error);
}

} // namespace tarvo

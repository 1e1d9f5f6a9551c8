#include "windows/summarytable.h"

#include "platform/datagrid.h"
#include "platform/prompter.h"
#include "reports/summaryexport.h"
#include "widgets/gridview.h"
#include "windows/readonlygridhooks.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

namespace tarvo {

SummaryTable::SummaryTable(QWidget *window, const SummaryContext &context, const QString &reportTitle)
    : QObject(window),
      mWindow(window),
      mContext(context),
      mReportTitle(reportTitle),
      mGrid(new DataGrid(this)),
      mView(new GridView(window)),
      mHooks(new ReadOnlyGridHooks),
      mToolBar(new QToolBar(window))
{
    mView->setObjectName(QStringLiteral("SumGrid"));
    mView->setHooks(mHooks);
    mView->setGrid(mGrid);
    mView->setStyleSheet(QStringLiteral("QTableView { gridline-color: grey; }"));

    mToolBar->setObjectName(QStringLiteral("ToolBar1"));
    mToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mToolBar->setMovable(false);
    connect(addTool("TbtnPreview", QStringLiteral("打印预览"), QStyle::SP_FileDialogContentsView),
            &QAction::triggered, this, &SummaryTable::previewRequested);
    connect(addTool("TbtnPrint", QStringLiteral("打印"), QStyle::SP_DialogSaveButton),
            &QAction::triggered, this, &SummaryTable::printRequested);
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

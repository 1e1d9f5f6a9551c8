#pragma once

#include "windows/summarycontext.h"

#include <QObject>
#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace tarvo {

class DataGrid;
class GridView;
class ReadOnlyGridHooks;

// The part the summary windows share: the result grid SumGrid (read-only),
// the tool bar with 打印预览, 打印, 导出EXCEL and 退出 (icons, hints shown),
// and the export of the table. Owned by its window.
class SummaryTable : public QObject
{
    Q_OBJECT
public:
    SummaryTable(QWidget *window, const SummaryContext &context, const QString &reportTitle);
    ~SummaryTable() override;

    DataGrid &grid() { return *mGrid; }
    GridView *view() const { return mView; }
    QToolBar *toolBar() const { return mToolBar; }
    const SummaryContext &context() const { return mContext; }

    // Export: asks for a file and writes the table there as a workbook; a
    // failure is reported and the window stays.
    void exportExcel();

signals:
    void previewRequested();
    void printRequested();

private:
    QAction *addTool(const char *name, const QString &hint, int icon);

    QWidget *mWindow;
    SummaryContext mContext;
    QString mReportTitle;
    DataGrid *mGrid;
    GridView *mView;
    ReadOnlyGridHooks *mHooks;
    QToolBar *mToolBar;
};

} // namespace tarvo

#pragma once

#include "platform/gridreport.h"
#include "reports/summaryreport.h"
#include "windows/summarycontext.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QPrinter;
class QToolBar;
class QWidget;

namespace tarvo {

class DataGrid;
class GridView;
class ReadOnlyGridHooks;
class ReportLayout;

// The part the summary windows share: the result grid SumGrid (read-only),
// the tool bar with 打印预览, 打印, 导出EXCEL and 退出 (icons, hints shown),
// the printing component and the export of the table. Owned by its window.
//
// The printing component keeps its report for the window's life: a preview
// sets its header and footer from the worksheet in front, and a print uses
// whatever the last preview set (the title alone before any preview).
class SummaryTable : public QObject
{
    Q_OBJECT
public:
    SummaryTable(QWidget *window, const SummaryContext &context, summaryreport::Kind kind);
    ~SummaryTable() override;

    DataGrid &grid() { return *mGrid; }
    GridView *view() const { return mView; }
    QToolBar *toolBar() const { return mToolBar; }
    const SummaryContext &context() const { return mContext; }

    const GridReport &report() const { return mReport; }

    // Preview: header and footer from the active worksheet's record, then
    // the modal preview window, from which the pages can be printed.
    void preview();
    // Print: the print dialog, then the pages chosen.
    void print();
    // The pages onto `printer` (all of them, or its page range), as Print
    // does after the dialog. Returns false when nothing could be printed.
    bool printTo(QPrinter &printer);
    // Export: asks for a file and writes the table there as a workbook; a
    // failure is reported and the window stays.
    void exportExcel();

private:
    QPrinter &printer();
    // The print dialog over the layout's pages, then the pages chosen.
    void printLayout(const ReportLayout &layout, QWidget *parent);
    QAction *addTool(const char *name, const QString &hint, int icon);

    QWidget *mWindow;
    SummaryContext mContext;
    summaryreport::Kind mKind;
    GridReport mReport;
    std::unique_ptr<QPrinter> mPrinter; // keeps the printer chosen for the window's life
    DataGrid *mGrid;
    GridView *mView;
    ReadOnlyGridHooks *mHooks;
    QToolBar *mToolBar;
};

} // namespace tarvo

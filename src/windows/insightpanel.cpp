/*
 * Builds the two-tab panel and keeps it current as the grid changes: the 引用 tab traces the
 * remembered row, and the 公式检查 tab lists findings, jumping the grid to a row picked from either
 * list. Cell changes and grid resets widen one pending row range and restart a single-shot timer.
 * When the timer fires, refresh() rechecks that range, but only after checkAll() has filled
 * mFindings for the whole sheet, and then traces mTracedRow again. recheckRows() splices fresh
 * findings in at the first finding whose row is not below the range, which keeps row order when
 * the list was already in row order.
 */
#include "windows/insightpanel.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "worksheet/columns.h"
#include "worksheet/rowtrace.h"
#include "worksheet/worksheet.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvo {

namespace {

// A pause in typing longer than this rechecks the changed rows.
constexpr int kSettleMs = 150;
// A change touching more rows than this (a pass, a paste) is checked again
// only when the user asks.
constexpr int kLiveCheckRows = 200;

// Items never get children, so the root decoration is dropped; uniform heights spare the view
// measuring each row.
QTreeWidget *makeList(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace

InsightPanel::InsightPanel(Worksheet &sheet, GridView *grid, QWidget *parent)
    : QWidget(parent), mSheet(sheet), mGrid(grid)
{
    setObjectName(QStringLiteral("InsightPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("InsightTabs"));
    mTabs->setDocumentMode(true);
    layout->addWidget(mTabs);

    auto *tracePage = new QWidget(mTabs);
    auto *traceLayout = new QVBoxLayout(tracePage);
    traceLayout->setContentsMargins(2, 2, 2, 2);
    traceLayout->setSpacing(2);
    mTraceSummary = new QLabel(tracePage);
    mTraceSummary->setObjectName(QStringLiteral("TraceSummary"));
    traceLayout->addWidget(mTraceSummary);
    mTraceList = makeList(QStringLiteral("TraceList"),
                          {QStringLiteral("行"), QStringLiteral("项目名称"), QStringLiteral("部位"),
                           QStringLiteral("变量"), QStringLiteral("数量")},
                          tracePage);
    mTraceList->setAccessibleName(QStringLiteral("引用的行"));
    traceLayout->addWidget(mTraceList);
    mTabs->addTab(tracePage, QStringLiteral("引用"));

    mCheckList = makeList(QStringLiteral("CheckList"), {QStringLiteral("行"), QStringLiteral("问题")}, mTabs);
    mCheckList->setAccessibleName(QStringLiteral("公式检查结果"));
    mTabs->addTab(mCheckList, QStringLiteral("公式检查"));

    for (QTreeWidget *list : {mTraceList, mCheckList})
        connect(list, &QTreeWidget::itemDoubleClicked, this, &InsightPanel::goToItem);

    mSettle = new QTimer(this);
    mSettle->setSingleShot(true);
    mSettle->setInterval(kSettleMs);
    connect(mSettle, &QTimer::timeout, this, &InsightPanel::refresh);
    connect(&mSheet.grid(), &DataGrid::cellsChanged, this,
            [this](int, int top, int, int bottom) { onCellsChanged(top, bottom); });
    // A reset counts as a change to rows 1 through the last row, so on a sheet of more than
    // kLiveCheckRows rows the findings are left as they were until checkAll() runs again.
    connect(&mSheet.grid(), &DataGrid::gridReset, this, [this] { onCellsChanged(1, mSheet.grid().rowCount() - 1); });
    // Starts with no traced row: the summary says nothing feeds the current row, and the grid
    // outlines no rows.
    traceRow(-1);
}

void InsightPanel::traceRow(int row)
{
    // Remembered even when nothing is traced, so refresh() can trace the same row again after
    // edits.
    mTracedRow = row;
    mTraceList->clear();
    // Row numbers below 1 (the header row, or -1 for no row) are never handed to TraceRow.
    const RowTrace trace = row > 0 ? TraceRow(mSheet, row) : RowTrace();
    if (!trace.traced) {
        mTraceSummary->setText(QStringLiteral("当前行的数量不取自其他行。"));
        if (mGrid)
            mGrid->setOutlinedRows({});
        return;
    }
    const DataGrid &grid = mSheet.grid();
    QList<QTreeWidgetItem *> items;
    for (int fed : trace.rows) {
        auto *item = new QTreeWidgetItem({QString::number(fed), grid.text(col::kName, fed), grid.text(col::kPlace, fed),
                                          grid.text(col::kVariable, fed), grid.text(col::kAmount, fed)});
        // The row number kept in UserRole is what goToItem() reads on a double-click.
        item->setData(0, Qt::UserRole, fed);
        items.append(item);
    }
    mTraceList->addTopLevelItems(items);
    // The sum is formatted with the pattern 0.######, and the used functions and undefined names
    // are appended after it.
    QString summary = QStringLiteral("第%1行的数量取自 %2 行，合计 %3")
                          .arg(row)
                          .arg(trace.rows.size())
                          .arg(formatNumber(trace.sum, u"0.######"));
    if (!trace.functions.isEmpty())
        summary += QStringLiteral("（%1）").arg(trace.functions.join(u'、'));
    if (!trace.undefined.isEmpty())
        summary += QStringLiteral("；未定义：%1").arg(trace.undefined.join(u'、'));
    mTraceSummary->setText(summary);
    if (mGrid)
        mGrid->setOutlinedRows(trace.rows);
}

void InsightPanel::checkAll()
{
    // Replaces every earlier finding; setting mChecked is what lets later edits be rechecked live.
    mFindings = CheckFormulas(mSheet);
    mChecked = true;
    showFindings();
    mTabs->setCurrentWidget(mCheckList);
    show();
}

void InsightPanel::onCellsChanged(int top, int bottom)
{
    // mDirtyTop of -1 means nothing is pending. Ranges merge into one span: changes to rows 5–6
    // and then row 40 give 5–40, so rows 7–39 are checked as well.
    mDirtyTop = mDirtyTop < 0 ? top : std::min(mDirtyTop, top);
    mDirtyBottom = std::max(mDirtyBottom, bottom);
    // start() restarts a running timer, so refresh() waits for a 150 ms pause after the last
    // change.
    mSettle->start();
}

void InsightPanel::refresh()
{
    const int top = mDirtyTop;
    const int bottom = mDirtyBottom;
    // Resets the pending range, so the next change starts a new span instead of growing this one.
    mDirtyTop = mDirtyBottom = -1;
    // Before checkAll() there is no whole-sheet list to keep current, so only the trace is
    // refreshed.
    if (mChecked)
        recheckRows(top, bottom);
    traceRow(mTracedRow);
}

void InsightPanel::recheckRows(int top, int bottom)
{
    // A top of -1 means no change is pending. A span such as 1–250 is 250 rows, more than 200, so
    // its findings stay as they were.
    if (top < 0 || bottom - top + 1 > kLiveCheckRows)
        return;
    // Rows may have come and gone; a row number past the end drops its findings.
    const int rows = mSheet.grid().rowCount();
    mFindings.erase(std::remove_if(mFindings.begin(), mFindings.end(),
                                   [&](const Finding &f) { return (f.row >= top && f.row <= bottom) || f.row >= rows; }),
                    mFindings.end());
    // Built once from the grid and shared by every CheckRow() call in the span.
    const VariableRows variables(mSheet.grid());
    QVector<Finding> fresh;
    // Row 0 and rows past the end are not checked.
    for (int row = std::max(1, top); row <= bottom && row < rows; ++row)
        fresh.append(CheckRow(mSheet, row, &variables));
    // Since the erase removed every finding in top..bottom, this is the first finding after the
    // span, where the fresh ones belong.
    const auto at = std::lower_bound(mFindings.begin(), mFindings.end(), top,
                                     [](const Finding &f, int row) { return f.row < row; });
    // Opens a gap of default Findings at that position, which the copy then fills.
    mFindings.insert(at - mFindings.begin(), fresh.size(), Finding{});
    std::copy(fresh.begin(), fresh.end(), mFindings.begin() + (at - mFindings.begin()));
    showFindings();
}

void InsightPanel::showFindings()
{
    mCheckList->clear();
    QList<QTreeWidgetItem *> items;
    for (const Finding &f : std::as_const(mFindings)) {
        auto *item = new QTreeWidgetItem({QStringLiteral("行%1").arg(f.row), f.message});
        item->setData(0, Qt::UserRole, f.row);
        items.append(item);
    }
    mCheckList->addTopLevelItems(items);
    mTabs->setTabText(mTabs->indexOf(mCheckList), mFindings.isEmpty()
                                                      ? QStringLiteral("公式检查")
                                                      : QStringLiteral("公式检查 (%1)").arg(mFindings.size()));
    // This line has no UserRole data, so double-clicking it does nothing in goToItem().
    if (mFindings.isEmpty())
        mCheckList->addTopLevelItem(new QTreeWidgetItem({QString(), QStringLiteral("没有发现问题。")}));
}

void InsightPanel::goToItem(QTreeWidgetItem *item)
{
    const QVariant row = item ? item->data(0, Qt::UserRole) : QVariant();
    if (!row.isValid() || !mGrid)
        return;
    // Moves to the formula column of the listed row, whichever column the grid was on.
    mGrid->setCurrentCell(col::kFormula, row.toInt());
    mGrid->setFocus(Qt::OtherFocusReason); // the user goes on in the grid
}

} // namespace tarvo

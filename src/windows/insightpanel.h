#pragma once

#include "worksheet/formulacheck.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvo {

class GridView;
class Worksheet;

// The panel under a worksheet's grid that answers two questions:
// "引用" — what fed the current row's quantity (the rows its row functions
// and variables read, outlined in the grid, with their sum), and
// "公式检查" — what looks wrong in the formulas. Both follow the user without
// getting in the way: the current row is traced after every move, and a
// changed row is checked again a moment after the last keystroke, so typing
// is never held up. Nothing here changes the worksheet. Double-clicking a
// listed row makes it the current row of the grid.
class InsightPanel : public QWidget
{
    Q_OBJECT
public:
    InsightPanel(Worksheet &sheet, GridView *grid, QWidget *parent = nullptr);

    // The current cell moved to this grid row.
    void traceRow(int row);
    // 公式检查: checks every row, lists the findings and shows that page.
    void checkAll();

    QTreeWidget *traceList() const { return mTraceList; }
    QTreeWidget *checkList() const { return mCheckList; }
    const QVector<Finding> &findings() const { return mFindings; }

private:
    void onCellsChanged(int top, int bottom);
    void refresh();
    void recheckRows(int top, int bottom);
    void showFindings();
    void goToItem(QTreeWidgetItem *item);

    Worksheet &mSheet;
    QPointer<GridView> mGrid;
    QTabWidget *mTabs;
    QLabel *mTraceSummary;
    QTreeWidget *mTraceList;
    QTreeWidget *mCheckList;
    QTimer *mSettle;
    QVector<Finding> mFindings;
    bool mChecked = false; // findings exist for the whole sheet
    int mTracedRow = -1;
    int mDirtyTop = -1;
    int mDirtyBottom = -1;
};

} // namespace tarvo

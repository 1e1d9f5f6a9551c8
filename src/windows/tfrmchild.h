#pragma once

#include "widgets/gridviewhooks.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace tarvo {

class ChildEditor;
class ChildPrinter;
class CollapsibleSplitter;
class DataGrid;
class GridView;
class InsightPanel;
class NormPane;
class PageFun;
class StatusSink;
class Worksheet;

// The worksheet window: shows one Worksheet document and forwards the grid's
// events to it. Lives in a QMdiSubWindow of the main window; its windowTitle()
// is the document's identity (the file path, or 未命名文件N).
class TFrmChild : public QWidget, public GridViewHooks
{
    Q_OBJECT
public:
    // FormCreate: builds the window and its document. `status` is the main
    // window's status bar (not owned; may be null in tests).
    explicit TFrmChild(StatusSink *status, QWidget *parent = nullptr);
    ~TFrmChild() override;

    Worksheet &sheet() { return *mSheet; }
    GridView *eGrid() const { return mEGrid; }

    // Fills the window with the content of a new worksheet, then starts as
    // documentLoaded() does.
    void newWorksheet();
    // A document is in the grid (new or loaded): the current cell is (1, 1)
    // and the keyboard goes to the grid.
    void documentLoaded();
    // The window came to the front: the keyboard stays where the user left it
    // in this window, but never in a collapsed pane or outside the window.
    void windowActivated();
    // FormShow: the norm-library load, the number format, the auto-save timer.
    void FormShow();

    // The norm-library pane (MenDek): restores it when collapsed, collapses it
    // otherwise. Returns true when the pane is now open.
    bool toggleNormPane();
    bool normPaneCollapsed() const;

    // The close query: true when the window may close.
    bool closeQuery();
    // Who decides the close query (the document files of the main window);
    // without one the window may always close.
    void setCloseQuery(std::function<bool()> query) { mCloseQuery = std::move(query); }

    DataGrid *printGrid() const { return mPGrid; }
    // The printing component: preview, print and page setup of this worksheet.
    ChildPrinter *printer() const { return mPrinter; }
    DataGrid *normGrid() const { return mEtvGrid; }
    NormPane *normPane() const { return mNormPane; }
    // The insertion pop-up that "=" opens in the formula column.
    PageFun *pageFun() const { return mPageFun; }
    // The editing commands on this window's selection, the unit editor and
    // the context menu PopupMenu1.
    ChildEditor *editor() const { return mEditor; }
    // The panel under the grid: what fed the current row, formula checks.
    InsightPanel *insightPanel() const { return mInsight; }

    // Drag over and drop onto the grid (viewport coordinates): drags are
    // accepted only from this window's TreeViewDe; a drop applies the node.
    bool EGridDragOver(QObject *source) const;
    void EGridDragDrop(QObject *source, const QPoint &pos);

signals:
    void modifiedChanged(bool modified);
    // The window passed its close query and is about to close.
    void aboutToClose();
    // The auto-save timer wants the document saved without questions.
    void quickSaveRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // GridViewHooks
    void currentChanged(int col, int row) override;
    QColor cellColor(int col, int row, const QColor &stored) override;
    void commitCellText(int col, int row, const QString &text) override;
    bool editorAcceptsKey(int col, int row, QChar ch) override;
    bool editorKeyPressed(int col, int row, QKeyEvent *event) override;
    QWidget *cellEditor(int col, int row, QWidget *parent) override;
    QString editorSaveCell(int col, int row, QWidget *editor, const QString &text) override;
    bool cellCanEdit(int col, int row) override;
    void cellDoubleClicked(int col, int row) override;
    QPoint moveCurrent(int col, int row, QPoint target, MoveDirection direction) override;
    void selectionChanged(const QRect &selection, bool dragging) override;
    bool moveRow(int from, int to) override;

private:
    void TimerAutoSaveTimer();
    void finishActivation();

    StatusSink *mStatus;
    Worksheet *mSheet;
    CollapsibleSplitter *mSplitter;
    QWidget *mLeftPane;
    QTreeWidget *mTreeViewDe;
    QLineEdit *mTxtClipboard;
    GridView *mEGrid;
    DataGrid *mPGrid;
    ChildPrinter *mPrinter = nullptr;
    DataGrid *mEtvGrid;
    QMenu *mPopupMenu1;
    PageFun *mPageFun;
    ChildEditor *mEditor;
    QTimer *mTimerAutoSave;
    NormPane *mNormPane = nullptr;
    InsightPanel *mInsight = nullptr;
    bool mShown = false;
    QPointer<QWidget> mLastFocus; // where the user's keys went last in this window
    bool mActivating = false;
    std::function<bool()> mCloseQuery;
};

} // namespace tarvo

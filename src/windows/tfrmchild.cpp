/*
 * Builds the worksheet window and routes the grid's hooks to the objects that handle them. The
 * constructor creates the Worksheet and a collapsible splitter, with the norm-library pane on the
 * left and the grid over the insight panel on the right, plus a hidden print grid. It then wires
 * NormPane, ChildEditor, PageFun and ChildPrinter to the same sheet and grid. The first show loads
 * the norm library and starts auto-save. Most GridViewHooks overrides pass their work to the
 * sheet's history or to ChildEditor. The focus is tracked so a window brought back to the front
 * returns the keyboard to where the user left it.
 */
#include "windows/tfrmchild.h"

#include "settings/settings.h"
#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "platform/prompter.h"
#include "platform/statussink.h"
#include "widgets/toolicons.h"
#include "windows/normpane.h"
#include "windows/childeditor.h"
#include "windows/insightpanel.h"
#include "windows/childprinter.h"
#include "windows/collapsiblesplitter.h"
#include "worksheet/columns.h"
#include "windows/pagefun.h"
#include "windows/tfrmformat.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetlayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvo {

namespace {
// The width the left pane takes when it is restored from collapsed.
constexpr int kNormPaneWidth = 215;
// 24 hours is 86 400 000 ms, which still fits in an int.
constexpr qint64 kLongestAutoSaveMs = 24 * 60 * 60 * 1000;
}

TFrmChild::TFrmChild(StatusSink *status, QWidget *parent)
    : QWidget(parent), mStatus(status)
{
    setObjectName(QStringLiteral("TFrmChild"));
    // A close that passes closeEvent deletes the window, so the destructor runs at that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("宋体"), 9));

    const Settings &settings = Settings::instance();
    mSheet = new Worksheet(settings, this);
    mSheet->setStatusSink(status);
    mSheet->history().stack()->setObjectName(QStringLiteral("EGridCommandHistory"));
    mSheet->grid().setObjectName(QStringLiteral("EGridData"));
    // The window re-emits the sheet's modified state for the main window.
    connect(mSheet, &Worksheet::modifiedChanged, this, &TFrmChild::modifiedChanged);

    mSplitter = new CollapsibleSplitter(this);
    mSplitter->setObjectName(QStringLiteral("RzSplitter1"));
    mSplitter->setRestoreWidth(kNormPaneWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSplitter);

    // Left pane: the norm-library toolbar and tree.
    mLeftPane = new QWidget(mSplitter);
    mLeftPane->setObjectName(QStringLiteral("NormPane"));
    auto *leftLayout = new QVBoxLayout(mLeftPane);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    auto *toolbar = new QToolBar(mLeftPane);
    toolbar->setObjectName(QStringLiteral("NormToolBar"));
    // Pictures in the toolbars' style; the captions remain for the hints and
    // assistive technology.
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction *open = toolbar->addAction(toolIcon(ToolIcon::Open), QStringLiteral("打开(&O)"));
    open->setObjectName(QStringLiteral("TlBtnOpen"));
    QAction *save = toolbar->addAction(toolIcon(ToolIcon::Save), QStringLiteral("保存(&S)"));
    save->setObjectName(QStringLiteral("TlBtnSave"));
    QAction *exit = toolbar->addAction(toolIcon(ToolIcon::Exit), QStringLiteral("退出(&X)"));
    exit->setObjectName(QStringLiteral("TlBtnExit"));
    // "退出" only collapses the left pane; it does not close the window.
    connect(exit, &QAction::triggered, mSplitter, &CollapsibleSplitter::collapseLeft);
    leftLayout->addWidget(toolbar);
    mTreeViewDe = new QTreeWidget(mLeftPane);
    mTreeViewDe->setObjectName(QStringLiteral("TreeViewDe"));
    mTreeViewDe->setAccessibleName(QStringLiteral("定额库"));
    mTreeViewDe->setHeaderHidden(true);
    leftLayout->addWidget(mTreeViewDe);
    mTxtClipboard = new QLineEdit(mLeftPane);
    mTxtClipboard->setObjectName(QStringLiteral("TxtClipboard"));
    mTxtClipboard->hide();
    mEtvGrid = new DataGrid(this);
    mEtvGrid->setObjectName(QStringLiteral("EtvGrid"));
    // NormPane needs the tree, the sheet and mEtvGrid, so all three are created before it.
    mNormPane = new NormPane(mTreeViewDe, *mSheet, *mEtvGrid, status, this);
    open->setToolTip(QStringLiteral("打开定额库"));
    save->setToolTip(QStringLiteral("将当前打开的定额库，设为默认定额库。下次打开此窗口默认为此定额库"));
    exit->setToolTip(QStringLiteral("退出"));
    connect(open, &QAction::triggered, mNormPane, &NormPane::TlBtnOpenClick);
    connect(save, &QAction::triggered, mNormPane, &NormPane::TlBtnSaveClick);

    // Right pane: the worksheet grid over the insight panel, and the print
    // copy that is never shown.
    auto *gridSplitter = new QSplitter(Qt::Vertical, mSplitter);
    gridSplitter->setObjectName(QStringLiteral("GridSplitter"));
    mEGrid = new GridView(gridSplitter);
    mEGrid->setObjectName(QStringLiteral("EGrid"));
    mEGrid->setAccessibleName(QStringLiteral("工程量计算表"));
    mPGrid = new DataGrid(this);
    mPGrid->setObjectName(QStringLiteral("PGrid"));

    mPopupMenu1 = new QMenu(this);
    mPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mTimerAutoSave = new QTimer(this);
    mTimerAutoSave->setObjectName(QStringLiteral("TimerAutoSave"));
    connect(mTimerAutoSave, &QTimer::timeout, this, &TFrmChild::TimerAutoSaveTimer);

    mSplitter->setStretchFactor(1, 1);
    // The stretch factor sends resize growth to the grid side. The pane starts with width 0 and is
    // then marked collapsed.
    mSplitter->setSizes({0, 1000});
    mSplitter->collapseLeft();
    // mLastFocus is a QPointer, so a deleted widget reads as null. Focus changes during an
    // activation are ignored, so the frame's own focus moves cannot overwrite it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Only the places the user types into count: other widgets (the
        // insight panel's tabs) take the focus when the frame rearranges.
        if (now && !mActivating && (mLeftPane->isAncestorOf(now) || mEGrid == now || mEGrid->isAncestorOf(now)))
            mLastFocus = now;
    });
    // A collapsed pane keeps no focus: typing would go nowhere visible.
    connect(mSplitter, &CollapsibleSplitter::leftToggled, this, [this](bool open) {
        QWidget *focus = QApplication::focusWidget();
        if (!open && focus && mLeftPane->isAncestorOf(focus))
            mEGrid->setFocus(Qt::OtherFocusReason);
    });

    // The grid's font comes from the settings; cells without their own font use it.
    mEGrid->setFont(QFont(settings.fontName, settings.fontSize));
    mEGrid->setGrid(&mSheet->grid());
    // The grid calls back into this window's GridViewHooks overrides; the destructor removes the
    // hooks again.
    mEGrid->setHooks(this);
    mPageFun = new PageFun(mEGrid, this);
    mEditor = new ChildEditor(*mSheet, mEGrid, mTxtClipboard, mTreeViewDe, mPopupMenu1, this);
    // Norm drops that ChildEditor receives are applied by NormPane at the target cell.
    mEditor->setNormDropHandler([this](QObject *source, int col, int row) {
        mNormPane->dropOn(source, col, row);
    });
    // Looked up by name after ChildEditor has been given the menu. If no action has this name, no
    // format command is connected.
    if (auto *format = mPopupMenu1->findChild<QAction *>(QStringLiteral("PmenFormat")))
        connect(format, &QAction::triggered, this, [this] { TFrmFormat::execFor(*this); });
    worksheetlayout::configurePrintGrid(*mPGrid, settings.rowHigh);
    mInsight = new InsightPanel(*mSheet, mEGrid, gridSplitter);
    // The grid part cannot be collapsed. The insight panel starts at 130, and the grid takes any
    // extra height.
    gridSplitter->setCollapsible(0, false);
    gridSplitter->setStretchFactor(0, 1);
    gridSplitter->setSizes({1000, 130});
    mPGrid->setFont(settings.fontName, settings.fontSize);
    // Built after the print grid has its layout and font from the settings.
    mPrinter = new ChildPrinter(*mSheet, *mPGrid, this);
    if (auto *preview = mEditor->popupAction(QStringLiteral("PmenPreview")))
        connect(preview, &QAction::triggered, mPrinter, &ChildPrinter::preview);
    if (auto *print = mEditor->popupAction(QStringLiteral("PmenPrint")))
        connect(print, &QAction::triggered, mPrinter, &ChildPrinter::print);
    // Cell moves that the sheet asks for are carried out on the grid view.
    connect(mSheet, &Worksheet::currentCellRequested, this,
            [this](int col, int row) { mEGrid->setCurrentCell(col, row); });
    // Reset last, so whatever the setup above did, a new window starts unmodified.
    mSheet->setModified(false);
}

TFrmChild::~TFrmChild()
{
    // Child widgets are destroyed after this body has run. Clearing the hooks stops the grid from
    // calling into a TFrmChild that is already partly destroyed.
    mEGrid->setHooks(nullptr);
}

void TFrmChild::newWorksheet()
{
    mSheet->applyNewContent();
    documentLoaded();
}

void TFrmChild::documentLoaded()
{
    mEGrid->setCurrentCell(1, 1);
    mEGrid->setFocus(Qt::OtherFocusReason);
}

void TFrmChild::windowActivated()
{
    // The frame is about to give the focus to the first widget in the chain,
    // not to the one the user left: once it is done, put it back there, or on
    // the grid.
    mActivating = true;
    // Queued, so it runs after the current event has been handled, once the frame has given out
    // its focus. Until then mActivating stops focusChanged from recording that move.
    QMetaObject::invokeMethod(this, &TFrmChild::finishActivation, Qt::QueuedConnection);
}

void TFrmChild::finishActivation()
{
    mActivating = false;
    QWidget *target = mLastFocus;
    // Falls back to the grid when no widget was recorded, when the widget is hidden, or when it
    // sits in the collapsed left pane.
    if (!target || !target->isVisible() || (mLeftPane->isAncestorOf(target) && normPaneCollapsed()))
        target = mEGrid;
    // Skipped when the target already has the focus, so no extra focus events are sent.
    if (QApplication::focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

void TFrmChild::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mShown) {
        mShown = true;
        FormShow();
    }
}

void TFrmChild::FormShow()
{
    QString error;
    // A message appears only when loading fails and gives an error text; a failure with an empty
    // text stays silent.
    if (!mNormPane->loadLibrary(Settings::instance().dek, &error) && !error.isEmpty())
        Prompter::instance().information(error);
    mSheet->onShown();
    const Settings &settings = mSheet->settings();
    if (settings.autoSave()) {
        // Minutes in milliseconds overflow an int past about 35 791 minutes;
        // no interval is longer than a day.
        const qint64 ms = std::min<qint64>(qint64(settings.saveTime) * 60000, kLongestAutoSaveMs);
        mTimerAutoSave->setInterval(int(ms));
        mTimerAutoSave->start();
    }
}

void TFrmChild::TimerAutoSaveTimer()
{
    // Stopped while the question is open, so the timer cannot fire again during the prompt.
    // Restarting afterwards begins a full new interval, whether the answer was Yes or No.
    mTimerAutoSave->stop();
    // Saves without asking when askBeforeAutoSave is off; otherwise it saves only on Yes.
    if (!mSheet->settings().askBeforeAutoSave()
        || Prompter::instance().askYesNo(QStringLiteral("提醒：现在需要立即保存您的工作成果吗？"))
               == PromptAnswer::Yes)
        emit quickSaveRequested();
    mTimerAutoSave->start();
}

bool TFrmChild::toggleNormPane()
{
    return mSplitter->toggleLeft();
}

bool TFrmChild::normPaneCollapsed() const
{
    return mSplitter->leftCollapsed();
}

bool TFrmChild::closeQuery()
{
    return mCloseQuery ? mCloseQuery() : true;
}

void TFrmChild::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, so WA_DeleteOnClose does not delete it.
    if (!closeQuery()) {
        event->ignore();
        return;
    }
    // Emitted before the event is accepted, so listeners still see the window alive.
    emit aboutToClose();
    event->accept();
}

void TFrmChild::currentChanged(int col, int row)
{
    // The sheet is updated first, then the insight panel and, if present, the status bar.
    mSheet->setCurrentCell(col, row);
    if (mInsight)
        mInsight->traceRow(row);
    // Without a status sink only the sheet and the insight panel follow the current cell.
    if (!mStatus)
        return;
    // Row 5, column 3 shows "行:5  列:3" in panel 1, and panel 0 goes back to "就绪".
    mStatus->setPanelText(1, QStringLiteral("行:%1  列:%2").arg(row).arg(col));
    mStatus->setPanelText(0, QStringLiteral("就绪"));
    // The current cell follows the mouse while a range is dragged; the
    // drag-sum shown for that range stays (ChildEditor updates it).
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        mStatus->setPanelText(3, QString());
}

QColor TFrmChild::cellColor(int col, int row, const QColor &stored)
{
    return mSheet->cellColor(col, row, stored);
}

void TFrmChild::commitCellText(int col, int row, const QString &text)
{
    mSheet->history().typeText(col, row, text);
}

bool TFrmChild::editorAcceptsKey(int col, int row, QChar ch)
{
    // "=" in a formula opens the insertion pop-up instead of being typed.
    if (col != col::kFormula || ch != u'=')
        return true;
    mPageFun->openAt(col, row);
    return false;
}

bool TFrmChild::editorKeyPressed(int col, int row, QKeyEvent *event)
{
    // The editor's own copy would bypass the insert-copied state of 复制.
    if (event->matches(QKeySequence::Copy)) {
        mEditor->copy();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        mEditor->cut();
        return true;
    }
    // Copy and cut are reported as handled. Every other key goes to NormPane, and its answer is
    // returned to the grid.
    return mNormPane->editorKeyPressed(mEGrid, col, row, event);
}

QWidget *TFrmChild::cellEditor(int col, int row, QWidget *parent)
{
    (void)parent;
    // The parent is unused; ChildEditor supplies the editor for the cell.
    return mEditor->cellEditor(col, row);
}

QString TFrmChild::editorSaveCell(int col, int row, QWidget *editor, const QString &text)
{
    (void)row;
    (void)editor;
    // Only the column and text decide the stored value; the row and editor are unused.
    return mEditor->editorSaveCell(col, text);
}

bool TFrmChild::cellCanEdit(int col, int row)
{
    return mEditor->cellCanEdit(col, row);
}

void TFrmChild::cellDoubleClicked(int col, int row)
{
    mEditor->cellDoubleClicked(col, row);
}

QPoint TFrmChild::moveCurrent(int col, int row, QPoint target, MoveDirection direction)
{
    return mEditor->moveCurrent(col, row, target, direction);
}

void TFrmChild::selectionChanged(const QRect &selection, bool dragging)
{
    mEditor->selectionChanged(selection, dragging);
}

bool TFrmChild::moveRow(int from, int to)
{
    // The move is recorded through the sheet's history, and the grid is always told it succeeded.
    mSheet->history().moveRow(from, to);
    return true;
}

bool TFrmChild::EGridDragOver(QObject *source) const
{
    // Whether a drag is accepted is decided by ChildEditor.
    return mEditor->dragOver(source);
}

void TFrmChild::EGridDragDrop(QObject *source, const QPoint &pos)
{
    // The drop is handled by ChildEditor at the given position.
    mEditor->dragDrop(source, pos);
}

} // namespace tarvo

#include "windows/pagefun.h"

#include "formula/formulatemplates.h"
#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "platform/prompter.h"
#include "worksheet/insertionlists.h"
#include "windows/popupitemdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvo {

PageFun::PageFun(GridView *grid, QWidget *parent) : QTabWidget(parent), mGrid(grid)
{
    setObjectName(QStringLiteral("PageFun"));
    setAccessibleName(QStringLiteral("插入函数和变量"));
    mLBxFun = addList("TabFun", "LBxFun", QStringLiteral("系统函数"));
    mLBxVar = addList("TabVar", "LBxVar", QStringLiteral("工程变量"));
    mListCustom = addList("TabSheet1", "ListCustom", QStringLiteral("自定义变量"));
    mLBxFun->addItems(insertion::systemFunctionEntries());
    hide();
    connect(qApp, &QApplication::focusChanged, this, &PageFun::onFocusChanged);
    // Changing the page hides the list that held the focus; the new page's
    // list takes it, so the pop-up stays open.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (mOpen)
            currentList()->setFocus(Qt::OtherFocusReason);
    });
}

PageFun::~PageFun()
{
    if (mEditor)
        mEditor->removeEventFilter(this);
}

QListWidget *PageFun::addList(const char *pageName, const char *listName, const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(pageName));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(listName));
    list->setAccessibleName(caption);
    list->setItemDelegate(new PopupItemDelegate(list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem *item) { pick(list, list->row(item)); });
    layout->addWidget(list);
    addTab(page, caption);
    return list;
}

void PageFun::openAt(int col, int row)
{
    mCell = QPoint(col, row);
    refill();
    placeUnder(col, row);
    // The editor must keep its text while the focus is in the pop-up; it
    // would otherwise store the half-typed formula when the focus leaves it.
    QWidget *editor = mGrid->isEditing() ? mGrid->indexWidget(mGrid->currentIndex()) : nullptr;
    if (mEditor != editor) {
        if (mEditor)
            mEditor->removeEventFilter(this);
        mEditor = editor;
        if (mEditor)
            mEditor->installEventFilter(this);
    }
    mOpen = true;
    show();
    raise();
    QListWidget *list = currentList();
    list->setFocus(Qt::PopupFocusReason);
    if (list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(0);
}

void PageFun::refill()
{
    mLBxVar->clear();
    if (DataGrid *grid = mGrid->grid())
        mLBxVar->addItems(insertion::projectVariableEntries(*grid));
    // Formula.dat is read again every time, so edits to it show at once.
    const FormulaTemplateList templates = loadFormulaTemplates(insertion::formulaTemplateFolders());
    mListCustom->clear();
    mListCustom->addItems(templates.lines);
    if (!templates.error.isEmpty())
        Prompter::instance().information(templates.error);
}

void PageFun::placeUnder(int col, int row)
{
    const QRect cell = mGrid->visualRect(mGrid->gridModel()->indexOf(col, row));
    QWidget *host = parentWidget();
    const QPoint topLeft = mGrid->viewport()->mapTo(host, cell.topLeft());
    int top = topLeft.y() + cell.height() + kGapBelowCell;
    // Near the bottom of the window the pop-up opens above the cell instead.
    if (top + kHeight > host->height() && topLeft.y() - kGapBelowCell - kHeight >= 0)
        top = topLeft.y() - kGapBelowCell - kHeight;
    setGeometry(topLeft.x(), top, cell.width() + kExtraWidth, kHeight);
}

void PageFun::hidePopup()
{
    if (!mOpen)
        return;
    mOpen = false;
    if (mEditor) {
        mEditor->removeEventFilter(this);
        mEditor->setFocus(Qt::OtherFocusReason);
    } else {
        mGrid->setFocus(Qt::OtherFocusReason);
    }
    mEditor = nullptr;
    hide();
}

QListWidget *PageFun::currentList() const
{
    return currentWidget()->findChild<QListWidget *>();
}

bool PageFun::holdsFocus(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

void PageFun::onFocusChanged(QWidget *old, QWidget *now)
{
    (void)old;
    // A window losing the focus (now == nullptr) is not the pop-up losing it.
    if (!mOpen || !now || holdsFocus(now))
        return;
    // Judged once the focus has settled: a page change passes it outside
    // for a moment before the new page's list takes it.
    QTimer::singleShot(0, this, [this] {
        QWidget *focus = QApplication::focusWidget();
        if (mOpen && focus && !holdsFocus(focus))
            hidePopup();
    });
}

bool PageFun::eventFilter(QObject *object, QEvent *event)
{
    if (object == mEditor && event->type() == QEvent::FocusOut && mOpen)
        return true; // keep the edit open, see openAt()
    if (event->type() == QEvent::KeyPress) {
        auto *list = qobject_cast<QListWidget *>(object);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (list && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            pick(list, list->currentRow());
            return true;
        }
        if (list && key == Qt::Key_Escape) {
            hidePopup();
            return true;
        }
    }
    return QTabWidget::eventFilter(object, event);
}

void PageFun::pick(QListWidget *list, int row)
{
    if (!mOpen || !list || row < 0 || row >= list->count())
        return;
    const QString entry = list->item(row)->text();
    if (list == mListCustom) {
        DataGrid *grid = mGrid->grid();
        const std::optional<QString> formula =
            grid ? insertion::applyFormulaTemplate(*grid, mCell.y(), entry) : std::nullopt;
        if (!formula) {
            hidePopup();
            return;
        }
        insertAndContinue(*formula);
        return;
    }
    if (insertion::isHeaderEntry(entry))
        return;
    insertAndContinue(insertion::insertedText(entry));
}

void PageFun::insertAndContinue(const QString &inserted)
{
    hidePopup();
    if (mGrid->currentCell() != mCell)
        mGrid->setCurrentCell(mCell.x(), mCell.y());
    if (!mGrid->isEditing() && !mGrid->editCurrent())
        return;
    mGrid->setEditorText(insertion::appendToFormula(mGrid->editorText(), inserted));
    // Storing the text evaluates the row; editing then goes on in the same cell.
    mGrid->commitEditor();
    mGrid->setFocus(Qt::OtherFocusReason);
    if (mGrid->currentCell() != mCell)
        mGrid->setCurrentCell(mCell.x(), mCell.y());
    if (mGrid->editCurrent())
        mGrid->setEditorCursorPosition(int(mGrid->editorText().size()));
}

} // namespace tarvo

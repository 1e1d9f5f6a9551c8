/*
 * Shows a DataGrid in a QTableView through a GridTableModel and a GridItemDelegate. The model's
 * writer sends edited text back through writeCell, and the delegate holds the in-place editor.
 * Model rows and columns start at grid row and column 1, which is why selectionRect adds 1, and
 * GridTableModel::gridCell and indexOf convert between the two. Every move of the current cell,
 * whether by key, Tab, mouse click, Enter or a program call, goes through askMove: the hooks may
 * redirect it, and the result is clamped to the data cells. mCurrentPlacements counts placements
 * so finishEdit can tell whether the owner moved the current cell during a commit.
 */
#include "platform/gridview.h"

#include "platform/datagrid.h"
#include "platform/griditemdelegate.h"
#include "platform/gridtablemodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScopedValueRollback>

#include <algorithm>

namespace tarvo {

namespace {

// Grid lines are silver whatever the platform style draws.
class GridLineStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Qt reads this hint as an RGBA value; every other hint falls through to the wrapped
        // platform style.
        if (hint == SH_Table_GridLineColor)
            return int(QColor(Qt::lightGray).rgba()); // silver, C0C0C0
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// True only for non-empty text in which every character is printable, so keys with no text
// (arrows, F-keys) or with control text (Tab, Backspace, Escape) never start an edit.
bool isPrintableText(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    // QWidget::setStyle does not take ownership, so the style is parented to the view and is
    // deleted with it.
    auto *gridStyle = new GridLineStyle;
    gridStyle->setParent(this);
    setStyle(gridStyle);

    mModel = new GridTableModel(this);
    // Text the model is asked to store is not kept by the model; it goes to the hooks or to the
    // grid through writeCell.
    mModel->setWriter([this](int col, int row, const QString &text) { writeCell(col, row, text); });
    mModel->setBaseFont(font());
    mModel->setFixedColor(palette().color(QPalette::Button));
    setModel(mModel);
    mDelegate = new GridItemDelegate(this);
    setItemDelegate(mDelegate);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false); // wrapping is per cell, decided by the delegate
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(true);
    setAccessibleName(tr("工作表表格"));

    // The selection stays visible when the grid loses focus.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);

    QHeaderView *hh = horizontalHeader();
    QHeaderView *vh = verticalHeader();
    // A minimum of 1 lets the headers show any width or height the grid stores, down to one pixel,
    // instead of clamping to the style's minimum section size.
    hh->setMinimumSectionSize(1);
    vh->setMinimumSectionSize(1);
    hh->setSectionResizeMode(QHeaderView::Interactive);
    vh->setSectionResizeMode(QHeaderView::Interactive);
    hh->setDefaultSectionSize(DataGrid::kDefaultColWidth);
    hh->setFixedHeight(DataGrid::kHeaderRowHeight);
    vh->setDefaultAlignment(Qt::AlignCenter);
    // Header resizes are handed to these slots, which write the new sizes back into the grid.
    connect(hh, &QHeaderView::sectionResized, this, &GridView::onColumnResized);
    connect(vh, &QHeaderView::sectionResized, this, &GridView::onRowResized);
    connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this, &GridView::onModelAboutToReset);
    connect(mModel, &QAbstractItemModel::modelReset, this, &GridView::onModelReset);

    // The top-left fixed cell is Qt's corner button, which paints no text;
    // it shows the title of the row-number column.
    mCorner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    // findChild returns a direct child button, or null; without one, Qt's own corner painting
    // stays.
    if (mCorner)
        mCorner->installEventFilter(this);
}

// Paints the corner button as one header section showing grid cell (0, 0)'s text centred in the
// view's button colour. Returning true stops Qt's own empty corner paint. Any other object or
// event, or a view without a grid, goes to QTableView unchanged.
bool GridView::eventFilter(QObject *object, QEvent *event)
{
    if (object != mCorner || event->type() != QEvent::Paint || !mGrid)
        return QTableView::eventFilter(object, event);
    QStyleOptionHeader opt;
    opt.initFrom(mCorner);
    // The state is rebuilt from the button's own flags rather than taken from initFrom, so only
    // enabled, active and pressed are shown.
    opt.state = QStyle::State_None;
    if (mCorner->isEnabled())
        opt.state |= QStyle::State_Enabled;
    if (mCorner->isActiveWindow())
        opt.state |= QStyle::State_Active;
    if (mCorner->isDown())
        opt.state |= QStyle::State_Sunken;
    opt.rect = mCorner->rect();
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.text = mGrid->text(0, 0);
    opt.textAlignment = Qt::AlignCenter;
    opt.palette.setColor(QPalette::Button, palette().color(QPalette::Button));
    QPainter painter(mCorner);
    mCorner->style()->drawControl(QStyle::CE_Header, &opt, &painter, mCorner);
    return true;
}

GridView::~GridView()
{
    // The grid may outlive the view; its measurer must not call a dead view.
    if (mGrid)
        mGrid->setTextHeightMeasurer({});
}

// The order matters. First an open editor is closed without committing while the old grid is still
// set. Then the old grid's signals and measurer are dropped, and the model is reset to the new
// grid. Only after that are the new grid's signals connected. Setting the same grid again does
// nothing.
void GridView::setGrid(DataGrid *grid)
{
    if (mGrid == grid)
        return;
    if (isEditing())
        closeOpenEditor(false);
    if (mGrid) {
        mGrid->disconnect(this);
        mGrid->setTextHeightMeasurer({});
    }
    mGrid = grid;
    if (grid) {
        QPointer<GridView> self(this);
        // The measurer captures a QPointer to the view, so once the view is gone a call returns
        // height 0 instead of reaching a destroyed object.
        grid->setTextHeightMeasurer([self](const QString &text, const CellStyle &style, int width) {
            return self ? self->measureCellText(text, style, width) : 0;
        });
    }
    mHasSpans = true; // whatever the old grid merged goes
    {
        // QScopedValueRollback restores the previous value of mSwitchingGrid when the block ends,
        // so the flag is true only during this reset.
        QScopedValueRollback switching(mSwitchingGrid, true);
        mModel->setGrid(grid); // resets, which lays the view out from the grid
    }
    if (!grid)
        return;
    // Connected after the model, so these run once the model has the new shape.
    connect(grid, &DataGrid::rowsInserted, this, &GridView::onRowsInserted);
    connect(grid, &DataGrid::rowsRemoved, this, &GridView::onRowsRemoved);
    connect(grid, &DataGrid::colsInserted, this, &GridView::onColsChanged);
    connect(grid, &DataGrid::colsRemoved, this, &GridView::onColsChanged);
    connect(grid, &DataGrid::columnLayoutChanged, this, &GridView::applyColumn);
    connect(grid, &DataGrid::rowHeightChanged, this, &GridView::onRowHeightChanged);
    connect(grid, &DataGrid::mergesChanged, this, &GridView::applySpans);
    // Only a change whose top-left is cell (0, 0) repaints the corner, because the corner shows
    // that cell's text.
    connect(grid, &DataGrid::cellsChanged, this, [this](int left, int top) {
        if (left == 0 && top == 0 && mCorner)
            mCorner->update();
    });
}

void GridView::setHooks(GridViewHooks *hooks)
{
    // The model gets the same hooks, and the viewport is repainted so every visible cell is drawn
    // again with them.
    mHooks = hooks;
    mModel->setHooks(hooks);
    viewport()->update();
}

// Returns the pixel height a cell needs for text in a column colWidth wide. The text is laid out
// in the style's font and wrapping inside the column less the grid line and both text margins.
// Both vertical margins and one pixel for the bottom grid line are then added. Example: with
// colWidth 100 and a text margin of 2, the text is measured 95 pixels wide.
int GridView::measureCellText(const QString &text, const CellStyle &style, int colWidth) const
{
    const QFont font = GridTableModel::cellFont(style, mModel->baseFont());
    // The cell loses one pixel to the grid line on its right and bottom.
    const int width = colWidth - 1 - 2 * GridItemDelegate::kTextMargin;
    return GridItemDelegate::textHeight(text, font, width, style.wrap)
        + 2 * GridItemDelegate::kTextVMargin + 1;
}

// ---- current cell and selection ------------------------------------------

QPoint GridView::currentCell() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? GridTableModel::gridCell(current) : QPoint(-1, -1);
}

QPoint GridView::clampToGrid(QPoint cell) const
{
    // Row 0 and column 0 are the fixed headers, so a grid with fewer than two rows or columns has
    // no cell to clamp to. Example: with 5 columns, column 9 becomes 4 and column 0 becomes 1.
    if (!mGrid || mGrid->rowCount() < 2 || mGrid->colCount() < 2)
        return QPoint(-1, -1);
    return QPoint(std::clamp(cell.x(), 1, mGrid->colCount() - 1),
                  std::clamp(cell.y(), 1, mGrid->rowCount() - 1));
}

QPoint GridView::askMove(QPoint target, MoveDirection direction) const
{
    const QPoint from = currentCell();
    // The hooks are asked only when there is a current cell to move from; the target is clamped
    // either way.
    if (mHooks && from.x() >= 0)
        target = mHooks->moveCurrent(from.x(), from.y(), target, direction);
    return clampToGrid(target);
}

void GridView::setCurrentGridCell(QPoint cell)
{
    // Counted before the index check, so even a target of (-1, -1), which selects nothing, counts
    // as a placement for finishEdit.
    ++mCurrentPlacements;
    const QModelIndex index = mModel->indexOf(cell.x(), cell.y());
    if (!index.isValid())
        return;
    // ClearAndSelect makes the new current cell the whole selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void GridView::setCurrentCell(int col, int row, MoveDirection direction)
{
    setCurrentGridCell(askMove(QPoint(col, row), direction));
}

// Returns the bounding box of all ranges, which can include unselected cells between them.
// Example: model ranges (0,0)-(1,1) and (3,3) become grid rectangles 1..2 and 4..4 on both axes,
// united into columns 1..4 and rows 1..4.
QRect GridView::selectionRect() const
{
    QRect bounds;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        const QRect r(range.left() + 1, range.top() + 1, range.width(), range.height());
        bounds = bounds.isNull() ? r : bounds.united(r);
    }
    if (bounds.isNull()) {
        const QPoint current = currentCell();
        if (current.x() >= 0)
            bounds = QRect(current, QSize(1, 1));
    }
    return bounds;
}

void GridView::selectRect(const QRect &area)
{
    // Each corner is clamped on its own, so an area reaching past the grid shrinks to its edges.
    const QPoint topLeft = clampToGrid(area.topLeft());
    const QPoint bottomRight = clampToGrid(area.bottomRight());
    const QModelIndex first = mModel->indexOf(topLeft.x(), topLeft.y());
    const QModelIndex last = mModel->indexOf(bottomRight.x(), bottomRight.y());
    if (!first.isValid() || !last.isValid())
        return;
    ++mCurrentPlacements;
    // NoUpdate moves the current index to the top-left without changing the selection; the next
    // call then replaces the selection with the whole rectangle.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The hooks hear of the change after QTableView has updated, in grid coordinates.
    if (mHooks && current.isValid()) {
        const QPoint cell = GridTableModel::gridCell(current);
        mHooks->currentChanged(cell.x(), cell.y());
    }
}

void GridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (mHooks)
        mHooks->selectionChanged(selectionRect(), mLeftButtonDown);
}

// Lets the hooks redirect keyboard navigation: Tab and Backtab count as Tab, and every other
// cursor action counts as Key. A redirect clamped to (-1, -1) gives an invalid index, which leaves
// the current cell in place.
QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex proposed = QTableView::moveCursor(cursorAction, modifiers);
    if (!mHooks || !proposed.isValid() || !currentIndex().isValid())
        return proposed;
    const bool tab = cursorAction == MoveNext || cursorAction == MovePrevious;
    const QPoint target = askMove(GridTableModel::gridCell(proposed),
                                  tab ? MoveDirection::Tab : MoveDirection::Key);
    return mModel->indexOf(target.x(), target.y());
}

void GridView::moveCurrentBy(MoveDirection direction, CursorAction action)
{
    const QPoint from = currentCell();
    if (from.x() < 0)
        return;
    // Auto is one row down, offered to the hooks as Auto. Any other direction reuses moveCursor,
    // which reports it to the hooks as Tab or Key according to the action.
    if (direction == MoveDirection::Auto) {
        setCurrentGridCell(askMove(QPoint(from.x(), from.y() + 1), MoveDirection::Auto));
        return;
    }
    const QModelIndex target = moveCursor(action, Qt::NoModifier);
    if (target.isValid()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    }
}

// ---- editing ---------------------------------------------------------------

void GridView::writeCell(int col, int row, const QString &text)
{
    // With hooks installed, the grid is not written here; the owner's commitCellText decides what
    // is stored.
    if (mHooks)
        mHooks->commitCellText(col, row, text);
    else if (mGrid)
        mGrid->setText(col, row, text);
}

// A trigger the view does not open on, or the cell whose editor is already open, goes straight to
// QTableView. Otherwise a locked cell, or one the hooks refuse, gets no editor. The result is true
// only when an editor is open afterwards.
bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!mGrid || !index.isValid())
        return false;
    const bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (!opens || (mDelegate->editor() && mModel->indexOf(mDelegate->editorCell().x(),
                                                          mDelegate->editorCell().y()) == index))
        return QTableView::edit(index, trigger, event);
    const QPoint cell = GridTableModel::gridCell(index);
    if (mGrid->cellStyle(cell.x(), cell.y()).locked)
        return false;
    if (mHooks && !mHooks->cellCanEdit(cell.x(), cell.y()))
        return false;
    // A typed key opens the editor empty. The flag is cleared right after, so any other way of
    // opening starts from the cell's text.
    mDelegate->setStartEmpty(trigger == AnyKeyPressed);
    // The typed key is delivered by keyPressEvent itself, and a double click
    // must not reach the new editor (it would select a word, not put the
    // caret at the end).
    const bool opened = QTableView::edit(index, trigger, nullptr);
    mDelegate->setStartEmpty(false);
    // Focus moves into the editor only when the view itself had it.
    if (opened && mDelegate->inputWidget() && hasFocus())
        mDelegate->inputWidget()->setFocus();
    return opened && isEditing();
}

bool GridView::startEditing(EditTrigger trigger)
{
    // True whenever any editor is open, even if it is on a different cell than the current one.
    if (isEditing())
        return true;
    return edit(currentIndex(), trigger, nullptr);
}

bool GridView::editCurrent()
{
    return startEditing(AllEditTriggers);
}

bool GridView::isEditing() const
{
    return mDelegate->editor() != nullptr;
}

QString GridView::editorText() const
{
    return isEditing() ? GridItemDelegate::textOf(mDelegate->editor()) : QString();
}

void GridView::setEditorText(const QString &text)
{
    if (isEditing())
        GridItemDelegate::setTextOf(mDelegate->editor(), text);
}

int GridView::editorCursorPosition() const
{
    return isEditing() ? GridItemDelegate::caretOf(mDelegate->editor()) : -1;
}

void GridView::setEditorCursorPosition(int pos)
{
    if (isEditing())
        GridItemDelegate::setCaretOf(mDelegate->editor(), pos);
}

QString GridView::editorSelectedText() const
{
    return isEditing() ? GridItemDelegate::selectedTextOf(mDelegate->editor()) : QString();
}

void GridView::insertIntoEditor(const QString &text)
{
    if (isEditing())
        GridItemDelegate::insertInto(mDelegate->editor(), text);
}

void GridView::commitEditor()
{
    closeOpenEditor(true);
}

void GridView::cancelEditor()
{
    closeOpenEditor(false);
}

void GridView::closeOpenEditor(bool commit)
{
    // A QPointer, so it reads null if the commit deleted the editor. Focus is checked first so it
    // can be given back to the view afterwards.
    QPointer<QWidget> editor = mDelegate->editor();
    if (!editor)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == editor || editor->isAncestorOf(focus));
    if (commit) {
        mDelegate->setCommitting(true);
        commitData(editor);
        mDelegate->setCommitting(false);
    }
    // Committing may have reset the model, which already released the editor.
    if (editor && mDelegate->editor() == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Focus goes back to the view only when it was inside the editor; closing the editor from
    // elsewhere leaves focus where it is.
    if (hadFocus && !hasFocus())
        setFocus();
}

void GridView::finishEdit(MoveDirection direction, CursorAction action)
{
    // An owner that places the current cell while committing (a rejected
    // entry goes back to its cell) has the last word.
    const int placements = mCurrentPlacements;
    closeOpenEditor(true);
    // Example: the counter is 7 before the commit. If the owner calls setCurrentCell during it,
    // the counter becomes 8 and the move is skipped.
    if (mCurrentPlacements == placements)
        moveCurrentBy(direction, action);
}

// ---- input ------------------------------------------------------------------

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the view while its editor is open but not focused belong
    // to the editor. A key the focused editor ignores comes back here through
    // its parents: that one is the view's.
    QWidget *focus = QApplication::focusWidget();
    QWidget *editor = mDelegate->editor();
    const bool editorFocused = editor && focus && (focus == editor || editor->isAncestorOf(focus));
    // mForwardingKey stops a loop. A key the input widget ignores propagates back to the view
    // while the flag is set, then falls through to normal handling.
    if (editor && !editorFocused && !mForwardingKey && mDelegate->inputWidget()) {
        QScopedValueRollback forwarding(mForwardingKey, true);
        QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
        return;
    }
    // With no editor open, Enter or Return without Ctrl or Alt moves down as after an edit. A
    // printable key without Ctrl, Alt or Meta opens an empty editor and is sent on to it, so the
    // typed character becomes its first text.
    if (!isEditing() && currentIndex().isValid()) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            moveCurrentBy(MoveDirection::Auto, MoveDown);
            event->accept();
            return;
        }
        if (isPrintableText(event->text())
            && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (startEditing(AnyKeyPressed) && mDelegate->inputWidget())
                QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
            // The key is accepted even when no editor could open, such as on a locked cell, so it
            // is dropped rather than handled by QTableView.
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::inputMethodEvent(QInputMethodEvent *event)
{
    // Chinese text arrives as an input-method commit rather than key presses.
    const bool hasText = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    // Preedit text also opens the editor, so composition appears in the cell. When the editor
    // cannot open, the event is ignored.
    if (hasText && currentIndex().isValid()) {
        if (startEditing(AnyKeyPressed) && mDelegate->inputWidget()) {
            QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    QTableView::inputMethodEvent(event);
}

// Does nothing, so typed letters never make QAbstractItemView jump to a matching cell.
void GridView::keyboardSearch(const QString &search)
{
    (void)search;
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mLeftButtonDown = true;
    const QModelIndex clicked = indexAt(event->position().toPoint());
    // Only a plain click on another cell is offered to the hooks; Shift and Ctrl clicks, which
    // extend the selection, and clicks on the current cell go straight to Qt.
    if (mHooks && clicked.isValid() && clicked != currentIndex()
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        const QPoint proposed = GridTableModel::gridCell(clicked);
        const QPoint target = askMove(proposed, MoveDirection::Mouse);
        if (target != proposed) {
            // The owner sends the click elsewhere; no drag selection starts.
            mLeftButtonDown = false;
            // The open editor is committed before the current cell leaves it.
            if (isEditing())
                closeOpenEditor(true);
            setCurrentGridCell(target);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mLeftButtonDown = false;
    QTableView::mouseReleaseEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && mHooks) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QPoint cell = GridTableModel::gridCell(index);
            mHooks->cellDoubleClicked(cell.x(), cell.y());
        }
    }
    // The hooks hear of the double click first. QTableView then handles it, which can open the
    // editor through the DoubleClicked trigger.
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Cells take their font from the view's font, so a font change passes the new base font to
        // the model and repaints.
        mModel->setBaseFont(font());
        updateRowNumberWidth();
        viewport()->update();
    }
}

} // namespace tarvo

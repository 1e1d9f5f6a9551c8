/*
 * Builds the table view that shows a DataGrid through a GridTableModel and a GridItemDelegate, and
 * keeps grid, model and view in step. setGrid() installs a height measurer on the grid and swaps
 * the model's grid while mSwitchingGrid is set. It then connects the grid's structure and layout
 * signals so they run after the model has taken the new shape. Model indexes are one lower than
 * grid coordinates on each axis. Programmatic and keyboard moves are offered to the hooks'
 * moveCurrent() and then clamped into the non-fixed cells. mCurrentPlacements counts deliberate
 * placements so the editing code can tell whether the owner moved the current cell.
 */
#include "widgets/gridview.h"

#include "platform/datagrid.h"
#include "widgets/griditemdelegate.h"
#include "widgets/gridtablemodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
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
        // Only the grid-line colour hint is overridden; every other hint falls through to the base
        // style.
        if (hint == SH_Table_GridLineColor)
            return int(QColor(Qt::lightGray).rgba()); // silver, C0C0C0
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    // The proxy style is parented to the view so it is deleted with it, because setStyle() does
    // not take ownership.
    auto *gridStyle = new GridLineStyle;
    gridStyle->setParent(this);
    setStyle(gridStyle);

    mModel = new GridTableModel(this);
    // Text committed through the model's setData() goes to writeCell(), which prefers the hooks
    // over a direct grid write.
    mModel->setWriter([this](int col, int row, const QString &text) { writeCell(col, row, text); });
    mModel->setBaseFont(font());
    // The fixed row and column take the palette's button colour, the same colour the corner header
    // is painted with.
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
    // A minimum section size of 1 lets a grid row or column be as narrow as one pixel without the
    // header forcing a larger floor.
    hh->setMinimumSectionSize(1);
    vh->setMinimumSectionSize(1);
    hh->setSectionResizeMode(QHeaderView::Interactive);
    vh->setSectionResizeMode(QHeaderView::Interactive);
    hh->setDefaultSectionSize(DataGrid::kDefaultColWidth);
    hh->setFixedHeight(DataGrid::kHeaderRowHeight);
    vh->setDefaultAlignment(Qt::AlignCenter);
    connect(hh, &QHeaderView::sectionResized, this, &GridView::onColumnResized);
    connect(vh, &QHeaderView::sectionResized, this, &GridView::onRowResized);
    vh->setSectionsMovable(true);
    connect(vh, &QHeaderView::sectionMoved, this, &GridView::onRowSectionMoved);
    // These two slots bracket every model reset, including the one that setGrid() triggers.
    connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this, &GridView::onModelAboutToReset);
    connect(mModel, &QAbstractItemModel::modelReset, this, &GridView::onModelReset);

    // The top-left fixed cell is Qt's corner button, which paints no text;
    // it shows the title of the row-number column.
    mCorner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (mCorner)
        mCorner->installEventFilter(this);
}

bool GridView::eventFilter(QObject *object, QEvent *event)
{
    // Only the corner's paint events are taken over, and only when a grid is set, because the
    // title comes from grid cell (0, 0).
    if (object != mCorner || event->type() != QEvent::Paint || !mGrid)
        return QTableView::eventFilter(object, event);
    QStyleOptionHeader opt;
    opt.initFrom(mCorner);
    // The state is rebuilt from the button alone, so flags that initFrom() set, such as focus or
    // hover, do not change how the header looks.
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
    // Returning true keeps the button's own paint handler from drawing over the header.
    return true;
}

GridView::~GridView()
{
    // The grid may outlive the view; its measurer must not call a dead view.
    if (mGrid)
        mGrid->setTextHeightMeasurer({});
}

void GridView::setGrid(DataGrid *grid)
{
    // Setting the same grid again does nothing, so its signals are never connected twice.
    if (mGrid == grid)
        return;
    // An open editor belongs to a cell of the old grid, so it is closed without committing.
    if (isEditing())
        closeOpenEditor(false);
    if (mGrid) {
        // disconnect(this) drops every connection between the old grid and the view, including the
        // cellsChanged lambda.
        mGrid->disconnect(this);
        mGrid->setTextHeightMeasurer({});
    }
    mGrid = grid;
    if (grid) {
        // The measurer holds a QPointer and answers 0 if the view has already been destroyed.
        QPointer<GridView> self(this);
        grid->setTextHeightMeasurer([self](const QString &text, const CellStyle &style, int width) {
            return self ? self->measureCellText(text, style, width) : 0;
        });
    }
    mHasSpans = true; // whatever the old grid merged goes
    {
        // QScopedValueRollback restores mSwitchingGrid when the block ends, so the flag is set
        // only while the model resets.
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
    // Only changes whose range starts at grid cell (0, 0) repaint the corner, because that cell
    // holds the corner's title.
    connect(grid, &DataGrid::cellsChanged, this, [this](int left, int top) {
        if (left == 0 && top == 0 && mCorner)
            mCorner->update();
    });
}

void GridView::setHooks(GridViewHooks *hooks)
{
    mHooks = hooks;
    mModel->setHooks(hooks);
    // The viewport is repainted because the model now asks the new hooks for cell backgrounds.
    viewport()->update();
}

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
    // A grid needs at least two rows and two columns to have any non-fixed cell. With 5 columns
    // and 3 rows, (9, 0) becomes (4, 1).
    if (!mGrid || mGrid->rowCount() < 2 || mGrid->colCount() < 2)
        return QPoint(-1, -1);
    return QPoint(std::clamp(cell.x(), 1, mGrid->colCount() - 1),
                  std::clamp(cell.y(), 1, mGrid->rowCount() - 1));
}

QPoint GridView::askMove(QPoint target, MoveDirection direction) const
{
    const QPoint from = currentCell();
    // The hooks are asked only when a current cell exists, because moveCurrent() needs a starting
    // cell. Their answer is still clamped.
    if (mHooks && from.x() >= 0)
        target = mHooks->moveCurrent(from.x(), from.y(), target, direction);
    return clampToGrid(target);
}

void GridView::setCurrentGridCell(QPoint cell)
{
    // The count goes up before the validity check, so even an attempt to place the cell on an
    // invalid position stops finishEdit() from moving afterwards.
    ++mCurrentPlacements;
    const QModelIndex index = mModel->indexOf(cell.x(), cell.y());
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void GridView::setCurrentCell(int col, int row, MoveDirection direction)
{
    setCurrentGridCell(askMove(QPoint(col, row), direction));
}

QRect GridView::selectionRect() const
{
    QRect bounds;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        // Selection ranges are in model coordinates, and adding 1 to left and top gives grid
        // coordinates: model columns 0 to 2 become grid columns 1 to 3.
        const QRect r(range.left() + 1, range.top() + 1, range.width(), range.height());
        // QRect::united() gives the bounding box, so a selection made of separate pieces reports
        // the whole area that spans them.
        bounds = bounds.isNull() ? r : bounds.united(r);
    }
    // With nothing selected, the current cell alone is returned. With no current cell either, the
    // rectangle stays null.
    if (bounds.isNull()) {
        const QPoint current = currentCell();
        if (current.x() >= 0)
            bounds = QRect(current, QSize(1, 1));
    }
    return bounds;
}

void GridView::selectRect(const QRect &area)
{
    // Each corner is clamped on its own, so an area that lies partly outside the grid is cut down
    // to the grid.
    const QPoint topLeft = clampToGrid(area.topLeft());
    const QPoint bottomRight = clampToGrid(area.bottomRight());
    const QModelIndex first = mModel->indexOf(topLeft.x(), topLeft.y());
    const QModelIndex last = mModel->indexOf(bottomRight.x(), bottomRight.y());
    if (!first.isValid() || !last.isValid())
        return;
    ++mCurrentPlacements;
    // NoUpdate moves the current index to the top-left without touching the selection, which the
    // next line then replaces in one step.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (mHooks && current.isValid()) {
        const QPoint cell = GridTableModel::gridCell(current);
        mHooks->currentChanged(cell.x(), cell.y());
    }
}

void GridView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // mLeftButtonDown tells the hooks whether the change happens while the left button is held
    // down for a drag.
    if (mHooks)
        mHooks->selectionChanged(selectionRect(), mLeftButtonDown);
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The base class computes the ordinary target first. The hooks may redirect it, but only when
    // there is a current cell to move from.
    const QModelIndex proposed = QTableView::moveCursor(cursorAction, modifiers);
    if (!mHooks || !proposed.isValid() || !currentIndex().isValid())
        return proposed;
    // Tab and Shift+Tab arrive as MoveNext and MovePrevious and are reported as Tab moves; every
    // other action counts as a key move.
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
    // Auto moves always propose the cell below and ignore the action.
    if (direction == MoveDirection::Auto) {
        setCurrentGridCell(askMove(QPoint(from.x(), from.y() + 1), MoveDirection::Auto));
        return;
    }
    // Other moves go through moveCursor(), so hooks and clamping apply as they do for keyboard
    // navigation. This path does not raise mCurrentPlacements.
    const QModelIndex target = moveCursor(action, Qt::NoModifier);
    if (target.isValid()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    }
}

} // namespace tarvo

/*
 * Adapts a DataGrid to a Qt table model. Grid row 0 and column 0 hold the headers, so model (row
 * r, column c) is grid cell (c + 1, r + 1), and each model count is the grid's minus one. The
 * grid's change signals become model notifications in pairs: an about-to signal opens a begin call
 * and records in mPending which end call is owed. The matching done signal, onStructureChanged,
 * refreshes the cached counts and issues that end call. A whole-grid reset sets mInReset, which
 * silences the other handlers until onReset.
 */
#include "widgets/gridtablemodel.h"

#include "platform/datagrid.h"
#include "widgets/gridviewhooks.h"

#include <QBrush>

#include <algorithm>

namespace tarvo {

GridTableModel::GridTableModel(QObject *parent) : QAbstractTableModel(parent)
{
    // setData writes only through mWriter. This default puts the text straight into the grid and
    // does nothing once the grid is gone.
    mWriter = [this](int col, int row, const QString &text) {
        if (mGrid)
            mGrid->setText(col, row, text);
    };
}

void GridTableModel::setGrid(DataGrid *grid)
{
    // The switch happens inside one reset, so views never combine the old grid's counts with the
    // new grid.
    beginResetModel();
    if (mGrid)
        mGrid->disconnect(this);
    mGrid = grid;
    mPending = Pending::None;
    mInReset = false;
    // Example: a grid of 11 rows and 6 columns, headers included, gives 10 × 5 model cells; an
    // empty grid gives 0, never a negative count.
    mRows = grid ? std::max(grid->rowCount() - 1, 0) : 0;
    mCols = grid ? std::max(grid->colCount() - 1, 0) : 0;
    if (grid)
        connectGrid();
    endResetModel();
}

void GridTableModel::connectGrid()
{
    DataGrid *g = mGrid;
    connect(g, &DataGrid::cellsChanged, this, &GridTableModel::onCellsChanged);
    connect(g, &DataGrid::rowsAboutToBeInserted, this, &GridTableModel::onRowsAboutToBeInserted);
    connect(g, &DataGrid::rowsInserted, this, &GridTableModel::onStructureChanged);
    connect(g, &DataGrid::rowsAboutToBeRemoved, this, &GridTableModel::onRowsAboutToBeRemoved);
    connect(g, &DataGrid::rowsRemoved, this, &GridTableModel::onStructureChanged);
    connect(g, &DataGrid::colsAboutToBeInserted, this, &GridTableModel::onColsAboutToBeInserted);
    connect(g, &DataGrid::colsInserted, this, &GridTableModel::onStructureChanged);
    connect(g, &DataGrid::colsAboutToBeRemoved, this, &GridTableModel::onColsAboutToBeRemoved);
    connect(g, &DataGrid::colsRemoved, this, &GridTableModel::onStructureChanged);
    connect(g, &DataGrid::gridAboutToReset, this, &GridTableModel::onAboutToReset);
    connect(g, &DataGrid::gridReset, this, &GridTableModel::onReset);
    connect(g, &QObject::destroyed, this, [this] {
        // The QPointer is already null here; only the cached counts remain.
        beginResetModel();
        // Counts drop to zero inside one reset, so views stop asking for cells of the vanished
        // grid.
        mRows = mCols = 0;
        mPending = Pending::None;
        mInReset = false;
        endResetModel();
    });
}

QPoint GridTableModel::gridCell(const QModelIndex &index)
{
    // Example: model row 0, column 2 is grid cell (3, 1); an invalid index gives (−1, −1).
    return index.isValid() ? QPoint(index.column() + 1, index.row() + 1) : QPoint(-1, -1);
}

QModelIndex GridTableModel::indexOf(int col, int row) const
{
    // Header cells in row or column 0 and cells beyond the cached counts have no model index.
    if (col < 1 || row < 1 || col > mCols || row > mRows)
        return {};
    return index(row - 1, col - 1);
}

QFont GridTableModel::cellFont(const CellStyle &style, const QFont &base)
{
    QFont font = base;
    // An empty name or a size of 0 or less keeps the base font's value. Bold, italic, underline
    // and strike-out are always taken from the style.
    if (!style.fontName.isEmpty())
        font.setFamily(style.fontName);
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
}

Qt::Alignment GridTableModel::cellAlignment(const CellStyle &style)
{
    Qt::Alignment align;
    switch (style.hAlign) {
    case HAlign::Center: align = Qt::AlignHCenter; break;
    case HAlign::Right: align = Qt::AlignRight; break;
    case HAlign::Default:
    case HAlign::Left: align = Qt::AlignLeft; break;
    }
    switch (style.vAlign) {
    case VAlign::Top: align |= Qt::AlignTop; break;
    case VAlign::Bottom: align |= Qt::AlignBottom; break;
    case VAlign::Default:
    case VAlign::Center: align |= Qt::AlignVCenter; break;
    }
    return align;
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mRows;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mCols;
}

// Assumes mGrid is set; data and multiData check it before calling.
QVariant GridTableModel::roleData(int col, int row, const CellStyle &style, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return mGrid->text(col, row);
    case Qt::FontRole:
        return cellFont(style, mBaseFont);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cellAlignment(style));
    case Qt::ForegroundRole:
        // No font colour gives an empty variant, so the view's palette decides.
        return style.fontColor.isValid() ? QVariant(QBrush(style.fontColor)) : QVariant();
    case Qt::BackgroundRole: {
        // Decided now rather than stored: row kinds are read from the row's texts.
        const QColor color = mHooks ? mHooks->cellColor(col, row, style.background)
                                    : style.background;
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case WrapRole:
        // The delegate reads this to lay out wrapped text and to configure its editor.
        return style.wrap;
    default:
        return {};
    }
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!mGrid || !index.isValid())
        return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // The text roles skip the style lookup.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return mGrid->text(col, row);
    return roleData(col, row, mGrid->cellStyle(col, row), role);
}

void GridTableModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    // The delegate asks for several roles per paint; look the style up once.
    if (!mGrid || !index.isValid()) {
        for (QModelRoleData &rd : roleDataSpan)
            rd.clearData();
        return;
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const CellStyle style = mGrid->cellStyle(col, row);
    for (QModelRoleData &rd : roleDataSpan)
        rd.setData(roleData(col, row, style, rd.role()));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // The vertical header shows 1-based numbers, which equal the grid row.
        if (orientation == Qt::Vertical)
            return section + 1;
        // Horizontal header text comes from grid row 0 of that column.
        return mGrid ? mGrid->text(section + 1, 0) : QString();
    case Qt::BackgroundRole:
        return mFixedColor.isValid() ? QVariant(QBrush(mFixedColor)) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

bool GridTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!mGrid || !index.isValid() || role != Qt::EditRole)
        return false;
    // Reports success once the writer is called; the writer has no way to report a failure.
    mWriter(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!mGrid || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A locked style keeps the cell selectable but not editable.
    if (!mGrid->cellStyle(index.column() + 1, index.row() + 1).locked)
        f |= Qt::ItemIsEditable;
    return f;
}

void GridTableModel::onCellsChanged(int left, int top, int right, int bottom)
{
    if (mInReset)
        return;
    // Example: a change with top 0 and columns 0 to 3 refreshes horizontal header sections 0 to 2.
    if (top == 0 && right >= 1 && mCols > 0)
        emit headerDataChanged(Qt::Horizontal, std::max(left, 1) - 1, std::min(right - 1, mCols - 1));
    // Example: grid rows 0 to 4 and columns 0 to 2 with 3 model rows and 5 model columns give
    // model rows 0 to 2 and columns 0 to 1.
    const int r0 = std::max(top, 1) - 1;
    const int r1 = std::min(bottom - 1, mRows - 1);
    const int c0 = std::max(left, 1) - 1;
    const int c1 = std::min(right - 1, mCols - 1);
    // A change confined to the header row or column leaves an empty range, so no dataChanged is
    // emitted.
    if (r0 <= r1 && c0 <= c1)
        emit dataChanged(index(r0, c0), index(r1, c1));
}

// Inserting or removing at grid row/column 0 changes what the headers show, so
// it is handled as a reset rather than as a model row change. Returns true
// when the caller is to announce the change as rows or columns.
bool GridTableModel::beginStructuralChange(int at)
{
    // During a grid reset, onAboutToReset has already issued the begin call.
    if (mInReset)
        return false;
    if (at == 0) {
        // Pending::Reset makes the following onStructureChanged end this reset.
        mPending = Pending::Reset;
        beginResetModel();
        return false;
    }
    return true;
}

void GridTableModel::onRowsAboutToBeInserted(int at, int count)
{
    if (!beginStructuralChange(at))
        return;
    mPending = Pending::InsertRows;
    // Example: inserting 2 grid rows at row 3 announces model rows 2 to 3.
    beginInsertRows({}, at - 1, at - 1 + count - 1);
}

void GridTableModel::onRowsAboutToBeRemoved(int at, int count)
{
    if (!beginStructuralChange(at))
        return;
    mPending = Pending::RemoveRows;
    // The last row is clamped, so a removal reaching past the grid's end names only existing rows.
    beginRemoveRows({}, at - 1, std::min(at - 1 + count - 1, mRows - 1));
}

void GridTableModel::onColsAboutToBeInserted(int at, int count)
{
    if (!beginStructuralChange(at))
        return;
    mPending = Pending::InsertCols;
    beginInsertColumns({}, at - 1, at - 1 + count - 1);
}

void GridTableModel::onColsAboutToBeRemoved(int at, int count)
{
    if (!beginStructuralChange(at))
        return;
    mPending = Pending::RemoveCols;
    beginRemoveColumns({}, at - 1, std::min(at - 1 + count - 1, mCols - 1));
}

void GridTableModel::onStructureChanged()
{
    if (mInReset)
        return;
    const Pending pending = mPending;
    mPending = Pending::None;
    // Counts are refreshed before the end call, so the view sees the new size when it is told.
    mRows = mGrid ? std::max(mGrid->rowCount() - 1, 0) : 0;
    mCols = mGrid ? std::max(mGrid->colCount() - 1, 0) : 0;
    switch (pending) {
    case Pending::InsertRows: endInsertRows(); break;
    case Pending::RemoveRows: endRemoveRows(); break;
    case Pending::InsertCols: endInsertColumns(); break;
    case Pending::RemoveCols: endRemoveColumns(); break;
    case Pending::Reset: endResetModel(); break;
    case Pending::None: break;
    }
}

void GridTableModel::onAboutToReset()
{
    // mInReset silences the cell and structure handlers until onReset.
    mInReset = true;
    beginResetModel();
}

void GridTableModel::onReset()
{
    mInReset = false;
    mPending = Pending::None;
    mRows = mGrid ? std::max(mGrid->rowCount() - 1, 0) : 0;
    mCols = mGrid ? std::max(mGrid->colCount() - 1, 0) : 0;
    endResetModel();
}

} // namespace tarvo

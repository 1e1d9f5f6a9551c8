/*
 * Holds a sheet's cells row by row, with each column's width, hidden flag and style, each row's
 * own height, merged rectangles, and an interned style table. Cells and columns refer to that
 * table by index: index 0 is the default style, and -1 in a cell means the column's style. Changes
 * emit Qt signals only while live() holds. beginUpdate/endUpdate nest through mSuspend and
 * announce one reset instead. Changes that move or drop rows, columns or styles raise
 * mStructureVersion, which invalidates the cached restyle and is passed to the row-shift observer.
 * Optional callbacks observe writes, text changes and size changes.
 */
#include "platform/datagrid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tarvo {

namespace {
class ScopedFlag
{
public:
    // Sets the flag for the scope and clears it on every exit, so a throwing handler cannot leave
    // it set.
    explicit ScopedFlag(bool &flag) : mFlag(flag) { mFlag = true; }
    ~ScopedFlag() { mFlag = false; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &mFlag;
};
} // namespace

DataGrid::DataGrid(QObject *parent) : QObject(parent)
{
    // Makes index 0 the default style, which styleOf() and columnStyle() fall back on.
    internStyle(CellStyle{});
}

void DataGrid::setRowCount(int rows)
{
    // A negative count is taken as 0. Growing and shrinking happen at the end through
    // insertRows/deleteRows, so their signals and merge updates apply.
    rows = std::max(rows, 0);
    if (rows > rowCount())
        insertRows(rowCount(), rows - rowCount());
    else if (rows < rowCount())
        deleteRows(rows, rowCount() - rows);
}

void DataGrid::setColCount(int cols)
{
    cols = std::max(cols, 0);
    if (cols > colCount())
        insertCols(colCount(), cols - colCount());
    else if (cols < colCount())
        deleteCols(cols, colCount() - cols);
}

void DataGrid::setText(int col, int row, const QString &text)
{
    if (!isValid(col, row))
        return;
    const QString previous = mRows[row].exchangeText(col, text);
    // The observer gets the previous text and runs even while signals are suspended.
    if (mWriteObserver)
        mWriteObserver(col, row, previous);
    if (!live())
        return;
    emit cellsChanged(col, row, col, row);
    // mNotifying stops re-entry: if the handler calls setText, the nested call does not call it
    // again.
    if (mTextChanged && !mNotifying) {
        ScopedFlag guard(mNotifying);
        mTextChanged(col, row);
    }
    // The handler may have deleted rows; fit only what still exists.
    if (mAutoRowHeight && mMeasurer && row > 0 && row < rowCount())
        fitRowHeights(row, row);
}

int DataGrid::internStyle(const CellStyle &style)
{
    // A pass gives one style to cell after cell: that one is compared first,
    // without hashing the style. The check reads the table, so it holds
    // whatever happened to the table since.
    if (mLastInterned < mStyles.size() && mStyles.at(mLastInterned) == style)
        return int(mLastInterned);
    auto it = mStyleIndex.constFind(style);
    if (it != mStyleIndex.constEnd()) {
        mLastInterned = it.value();
        return it.value();
    }
    const int index = int(mStyles.size());
    // Styles are only appended, so handed-out indices stay valid until clear() or assignContents()
    // replaces the table.
    mStyles.append(style);
    mStyleIndex.insert(style, index);
    mLastInterned = index;
    return index;
}

const CellStyle &DataGrid::styleOf(int col, int row) const
{
    const GridCell *c = cellAt(col, row);
    if (c && c->style >= 0)
        return mStyles.at(c->style);
    if (col < 0 || col >= colCount())
        return mStyles.at(0);
    return mStyles.at(mCols.at(col).style);
}

bool DataGrid::hasOwnStyle(int col, int row) const
{
    const GridCell *c = cellAt(col, row);
    return c && c->style >= 0;
}

void DataGrid::setCellStyle(int col, int row, const CellStyle &style)
{
    if (!isValid(col, row))
        return;
    mRows[row].setStyle(col, internStyle(style));
    if (live())
        emit cellsChanged(col, row, col, row);
}

void DataGrid::setCellBackground(int col, int row, const QColor &colour)
{
    if (!isValid(col, row))
        return;
    const GridCell *c = cellAt(col, row);
    // The effective style: the cell's own style, or else its column's.
    const int from = c && c->style >= 0 ? c->style : mCols.at(col).style;
    // An unchanged background leaves the cell's index alone, even -1.
    if (mStyles.at(from).background == colour)
        return;
    // A pass colours cell after cell that start from the same style: the
    // style found for the first serves the others without a copy or a
    // comparison of whole styles.
    if (mRestyle.structure != mStructureVersion || mRestyle.from != from || mRestyle.colour != colour) {
        CellStyle style = mStyles.at(from);
        style.background = colour;
        mRestyle = {mStructureVersion, from, colour, internStyle(style)};
    }
    mRows[row].setStyle(col, mRestyle.to);
    if (live())
        emit cellsChanged(col, row, col, row);
}

void DataGrid::clearCellStyle(int col, int row)
{
    if (!isValid(col, row))
        return;
    // -1 makes the cell take its column's style again.
    mRows[row].setStyle(col, -1);
    if (live())
        emit cellsChanged(col, row, col, row);
}

CellStyle DataGrid::columnStyle(int col) const
{
    if (col < 0 || col >= colCount())
        return mStyles.at(0);
    return mStyles.at(mCols.at(col).style);
}

void DataGrid::setColumnStyle(int col, const CellStyle &style)
{
    if (col < 0 || col >= colCount())
        return;
    mCols[col].style = internStyle(style);
    // A column style covers every row, so the whole column is announced.
    if (live())
        emit cellsChanged(col, 0, col, rowCount() - 1);
}

int DataGrid::colWidth(int col) const
{
    return (col >= 0 && col < colCount()) ? mCols.at(col).width : 0;
}

void DataGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    width = std::max(width, 0);
    if (mCols[col].width == width)
        return;
    mCols[col].width = width;
    if (live())
        emit columnLayoutChanged(col);
    // Size listeners are told even while signals are suspended.
    notifySize();
}

bool DataGrid::isColHidden(int col) const
{
    return col >= 0 && col < colCount() && mCols.at(col).hidden;
}

void DataGrid::setColHidden(int col, bool hidden)
{
    if (col < 0 || col >= colCount() || mCols[col].hidden == hidden)
        return;
    mCols[col].hidden = hidden;
    if (live())
        emit columnLayoutChanged(col);
}

void DataGrid::setDefaultRowHeight(int height)
{
    height = std::max(height, 1);
    if (height == mDefaultRowHeight)
        return;
    mDefaultRowHeight = height;
    if (live())
        emit rowHeightChanged(-1);
    notifySize();
}

int DataGrid::rowHeight(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    const int own = mRowHeights.at(row);
    if (own > 0)
        return own;
    // An own height of 0 means none: row 0 takes kHeaderRowHeight and the other rows take the
    // default.
    return row == 0 ? kHeaderRowHeight : mDefaultRowHeight;
}

bool DataGrid::hasOwnRowHeight(int row) const
{
    return row >= 0 && row < rowCount() && mRowHeights.at(row) > 0;
}

void DataGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    height = std::max(height, 1);
    // With a default of 20, setRowHeight(r, 20) on a row without its own height stores 20, so
    // later default changes no longer move the row, but nothing is announced.
    if (rowHeight(row) == height && mRowHeights.at(row) > 0)
        return;
    const bool visibleChange = rowHeight(row) != height;
    mRowHeights[row] = height;
    if (!visibleChange)
        return;
    if (live())
        emit rowHeightChanged(row);
    notifySize();
}

int DataGrid::fittedHeight(int row) const
{
    // Starting from the default means fitting never makes a row shorter than the default. Only
    // non-empty, visible, wrapping cells are measured, at their column's width.
    int height = mDefaultRowHeight;
    mRows.at(row).forEach([&](int col, const GridCell &c) {
        if (c.text.isEmpty() || mCols.at(col).hidden)
            return;
        const CellStyle &style = mStyles.at(c.style >= 0 ? c.style : mCols.at(col).style);
        if (style.wrap)
            height = std::max(height, mMeasurer(c.text, style, mCols.at(col).width));
    });
    return height;
}

void DataGrid::fitRowHeights(int first, int last)
{
    if (!mMeasurer || !mAutoRowHeight)
        return;
    first = std::max(first, 1);
    last = std::min(last, rowCount() - 1);
    for (int row = first; row <= last; ++row) {
        const int wanted = fittedHeight(row);
        if (wanted != rowHeight(row))
            setRowHeight(row, wanted);
    }
}

void DataGrid::addMergedArea(const QRect &area)
{
    // An invalid or one-cell rectangle is ignored. Merges it overlaps are removed first, so merges
    // never overlap.
    if (!area.isValid() || (area.width() == 1 && area.height() == 1))
        return;
    removeMergedAreasIn(area);
    mMerges.append(area);
    if (live())
        emit mergesChanged();
}

void DataGrid::removeMergedAreasIn(const QRect &area)
{
    const auto removed = mMerges.removeIf( [&](const QRect &m) { return m.intersects(area); });
    if (removed && live())
        emit mergesChanged();
}

void DataGrid::clearMergedAreas()
{
    if (mMerges.isEmpty())
        return;
    mMerges.clear();
    if (live())
        emit mergesChanged();
}

bool DataGrid::setMergedAreas(const QVector<QRect> &areas)
{
    const qsizetype cols = colCount();
    // One bit per cell finds overlaps in time proportional to the grid, where
    // comparing every pair of areas would take quadratic time.
    std::vector<bool> taken;
    // All or nothing: any bad or overlapping area returns false before mMerges is touched. With 3
    // columns, cell (col 2, row 1) is bit 1*3+2 = 5.
    for (const QRect &m : areas) {
        if (m.left() < 0 || m.top() < 0 || m.right() >= colCount() || m.bottom() >= rowCount()
            || m.left() > m.right() || m.top() > m.bottom() || (m.width() == 1 && m.height() == 1))
            return false;
        if (taken.empty())
            taken.resize(size_t(cols) * size_t(rowCount()));
        for (int row = m.top(); row <= m.bottom(); ++row) {
            for (int col = m.left(); col <= m.right(); ++col) {
                const size_t bit = size_t(row) * size_t(cols) + size_t(col);
                if (taken[bit])
                    return false;
                taken[bit] = true;
            }
        }
    }
    // Avoids a signal when nothing changes.
    if (areas.isEmpty() && mMerges.isEmpty())
        return true;
    mMerges = areas;
    if (live())
        emit mergesChanged();
    return true;
}

void DataGrid::insertRows(int at, int count)
{
    if (count <= 0)
        return;
    at = std::clamp(at, 0, rowCount());
    const quint64 before = mStructureVersion;
    // Appending at the end moves no existing row, so the version changes only when rows shift
    // down.
    if (at < rowCount())
        ++mStructureVersion;
    if (live())
        emit rowsAboutToBeInserted(at, count);
    mRows.insert(at, count, RowCells());
    mRowHeights.insert(at, count, 0);
    // A merge over rows 2 to 4 becomes rows 2 to 6 after inserting 2 rows at row 3, and rows 4 to
    // 6 after inserting them at row 2.
    for (QRect &m : mMerges) {
        if (m.top() >= at)
            m.translate(0, count);
        else if (m.bottom() >= at)
            m.setBottom(m.bottom() + count);
    }
    // The observer hears only of inserts that shifted rows, and gets the versions before and
    // after.
    if (mRowShiftObserver && before != mStructureVersion)
        mRowShiftObserver(at, count, before, mStructureVersion);
    if (live())
        emit rowsInserted(at, count);
}

void DataGrid::deleteRows(int at, int count)
{
    if (at < 0 || at >= rowCount() || count <= 0)
        return;
    count = std::min(count, rowCount() - at);
    const quint64 before = mStructureVersion++;
    if (live())
        emit rowsAboutToBeRemoved(at, count);
    mRows.remove(at, count);
    mRowHeights.remove(at, count);
    const int end = at + count; // first row after the deleted block
    QVector<QRect> kept;
    for (QRect m : mMerges) {
        // Deleting rows 4 and 5 (at 4, count 2, end 6) turns a merge over rows 2 to 6 into rows 2
        // to 4. A merge over rows 4 and 5 gets top 4 and bottom 3 and is dropped. A merge left
        // with one cell is dropped as well.
        const int top = m.top() >= end ? m.top() - count : std::min(m.top(), at);
        const int bottomRow = m.bottom() >= end ? m.bottom() - count : std::min(m.bottom(), at - 1);
        if (bottomRow < top)
            continue;
        m.setTop(top);
        m.setBottom(bottomRow);
        if (m.width() > 1 || m.height() > 1)
            kept.append(m);
    }
    mMerges = kept;
    // A negative count tells the observer rows were removed.
    if (mRowShiftObserver)
        mRowShiftObserver(at, -count, before, mStructureVersion);
    if (live())
        emit rowsRemoved(at, count);
}

void DataGrid::insertCols(int at, int count)
{
    if (count <= 0)
        return;
    at = std::clamp(at, 0, colCount());
    // As for rows, appending columns leaves the version alone. Column shifts go to no observer.
    if (at < colCount())
        ++mStructureVersion;
    if (live())
        emit colsAboutToBeInserted(at, count);
    for (RowCells &cells : mRows)
        cells.insertCols(at, count);
    mCols.insert(at, count, Column{});
    for (QRect &m : mMerges) {
        if (m.left() >= at)
            m.translate(count, 0);
        else if (m.right() >= at)
            m.setRight(m.right() + count);
    }
    if (live())
        emit colsInserted(at, count);
}

void DataGrid::deleteCols(int at, int count)
{
    if (at < 0 || at >= colCount() || count <= 0)
        return;
    count = std::min(count, colCount() - at);
    ++mStructureVersion;
    if (live())
        emit colsAboutToBeRemoved(at, count);
    for (RowCells &cells : mRows)
        cells.removeCols(at, count);
    mCols.remove(at, count);
    const int end = at + count;
    QVector<QRect> kept;
    for (QRect m : mMerges) {
        const int left = m.left() >= end ? m.left() - count : std::min(m.left(), at);
        const int right = m.right() >= end ? m.right() - count : std::min(m.right(), at - 1);
        if (right < left)
            continue;
        m.setLeft(left);
        m.setRight(right);
        if (m.width() > 1 || m.height() > 1)
            kept.append(m);
    }
    mMerges = kept;
    if (live())
        emit colsRemoved(at, count);
}

GridRow DataGrid::rowData(int row) const
{
    GridRow data;
    // A row outside the grid gives an empty GridRow with height 0.
    if (row < 0 || row >= rowCount())
        return data;
    data.cells = mRows.at(row);
    data.height = mRowHeights.at(row);
    return data;
}

void DataGrid::insertRowData(int at, const QVector<GridRow> &rows)
{
    if (rows.isEmpty())
        return;
    at = std::clamp(at, 0, rowCount());
    ++mStructureVersion;
    const bool wasLive = live();
    // Suspending stops insertRows from announcing the empty rows. Afterwards a single insert pair
    // goes out, if the grid was live before.
    ++mSuspend; // the rows arrive whole; views hear of them once
    insertRows(at, int(rows.size()));
    // Style indices come from another grid's table; any index past this table's end is reset to
    // -1.
    const auto badStyle = [this](const GridCell &c) { return c.style >= mStyles.size(); };
    for (int i = 0; i < rows.size(); ++i) {
        // Shared with the caller's row until one of them changes it: loading
        // a file hands over rows without copying their cells.
        RowCells cells = rows.at(i).cells;
        // Cells beyond this grid's columns are dropped.
        cells.truncate(colCount());
        bool anyBad = false;
        cells.forEach([&](int, const GridCell &c) { anyBad = anyBad || badStyle(c); });
        // The row is rebuilt only when needed, so rows without bad indices are not copied.
        if (anyBad) {
            RowCells fixed;
            cells.forEach([&](int col, GridCell c) {
                if (badStyle(c))
                    c.style = -1;
                fixed.append(col, std::move(c));
            });
            cells = std::move(fixed);
        }
        mRows[at + i] = std::move(cells);
        // A negative height becomes 0, meaning no height of its own.
        mRowHeights[at + i] = std::max(rows.at(i).height, 0);
    }
    --mSuspend;
    if (wasLive) {
        emit rowsAboutToBeInserted(at, int(rows.size()));
        emit rowsInserted(at, int(rows.size()));
    }
    // Size listeners are told only when some row brings a height of its own.
    for (const GridRow &r : rows) {
        if (r.height > 0) {
            notifySize();
            break;
        }
    }
}

void DataGrid::clearCells(const QRect &area)
{
    const int left = std::max(area.left(), 0);
    const int right = std::min(area.right(), colCount() - 1);
    const int top = std::max(area.top(), 0);
    const int bottom = std::min(area.bottom(), rowCount() - 1);
    if (left > right || top > bottom)
        return;
    // The version is bumped so the cached restyle is not reused across the cleared area.
    ++mStructureVersion;
    for (int row = top; row <= bottom; ++row)
        mRows[row].clearColumns(left, right);
    if (live())
        emit cellsChanged(left, top, right, bottom);
}

void DataGrid::clear()
{
    if (live())
        emit gridAboutToReset();
    ++mStructureVersion;
    mRows.clear();
    mRowHeights.clear();
    mCols.clear();
    mMerges.clear();
    // Column styles go with the columns, and the style table shrinks to the default alone.
    mStyles.clear();
    mStyleIndex.clear();
    internStyle(CellStyle{});
    if (live())
        emit gridReset();
}

void DataGrid::assignContents(DataGrid &&source)
{
    if (&source == this)
        return;
    if (live())
        emit gridAboutToReset();
    ++mStructureVersion;
    // Both versions are bumped, so neither grid reuses a cached restyle that points into a moved
    // style table.
    ++source.mStructureVersion;
    mRows = std::move(source.mRows);
    mRowHeights = std::move(source.mRowHeights);
    mCols = std::move(source.mCols);
    mStyles = std::move(source.mStyles);
    mStyleIndex = std::move(source.mStyleIndex);
    mMerges = std::move(source.mMerges);
    mDefaultRowHeight = source.mDefaultRowHeight;
    // A moved-from QVector is valid but unspecified; make source a plain empty grid.
    source.mRows.clear();
    source.mRowHeights.clear();
    source.mCols.clear();
    source.mMerges.clear();
    source.mStyles.clear();
    source.mStyleIndex.clear();
    // Leaves the source as an empty grid whose style table holds only the default at index 0, like
    // a new one. Its default row height is unchanged.
    source.internStyle(CellStyle{});
    if (live())
        emit gridReset();
    notifySize();
}

void DataGrid::beginUpdate()
{
    // Only the outermost call announces the reset, and only the matching outermost endUpdate()
    // completes it. An endUpdate() without a beginUpdate() does nothing.
    if (mSuspend++ == 0)
        emit gridAboutToReset();
}

void DataGrid::endUpdate()
{
    if (mSuspend == 0)
        return;
    if (--mSuspend == 0)
        emit gridReset();
}

void DataGrid::notifySize()
{
    if (mSizeChanged)
        mSizeChanged();
}

} // namespace tarvo

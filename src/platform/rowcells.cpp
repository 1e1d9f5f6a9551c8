/*
 * Implements the compact row store declared with RowCells: mCells holds only cells with a text or
 * a style, in column order, and one bit per column (mLow for columns 0-63, mHigh words beyond)
 * marks which columns have one. A cell's index in mCells is the number of set bits left of its
 * column, so every edit sets or clears the bit together with inserting or removing the cell. A
 * cell that ends up with neither text nor style is removed. Column moves rebuild the whole row
 * through rebuilt().
 */
#include "platform/rowcells.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tarvo {

namespace {
const QString kEmpty;

bool worthStoring(const GridCell &cell)
{
    return !cell.text.isEmpty() || cell.style >= 0;
}
} // namespace

const QString &RowCells::text(int col) const
{
    const GridCell *c = find(col);
    return c ? c->text : kEmpty;
}

qsizetype RowCells::wideRank(int col) const
{
    // Every inline column lies left of a wide one, so all of mLow counts; then the whole words
    // before the column's word, then the bits below it. For column 130 (offset 66, word 1, bit 2)
    // this is mLow, plus mHigh[0], plus bits 0-1 of mHigh[1].
    qsizetype n = bitCount(mLow);
    const qsizetype word = (col - kInlineColumns) / 64;
    const int bit = (col - kInlineColumns) % 64;
    for (qsizetype i = 0; i < std::min(word, mHigh.size()); ++i)
        n += bitCount(mHigh.at(i));
    if (word < mHigh.size())
        n += bitCount(mHigh.at(word) & ((quint64(1) << bit) - 1));
    return n;
}

void RowCells::setWideBit(int col, bool on)
{
    const qsizetype word = (col - kInlineColumns) / 64;
    const quint64 mask = quint64(1) << ((col - kInlineColumns) % 64);
    if (word >= mHigh.size()) {
        if (!on)
            return;
        mHigh.resize(word + 1);
    }
    mHigh[word] = on ? (mHigh.at(word) | mask) : (mHigh.at(word) & ~mask);
    // Trailing zero words are trimmed, so mHigh is empty when no wide column is stored and its
    // last word always has a bit set, which usedWidth() relies on.
    while (!mHigh.isEmpty() && mHigh.constLast() == 0)
        mHigh.removeLast();
}

void RowCells::insertAt(int col, GridCell cell)
{
    // The rank is taken before the bit is set, so it counts only the cells left of `col` and is
    // the index where the new cell belongs.
    mCells.insert(rank(col), std::move(cell));
    setBit(col, true);
}

void RowCells::eraseAt(int col)
{
    // As in insertAt, the rank is read while the bit is still set, so it points at this column's
    // cell.
    mCells.remove(rank(col));
    setBit(col, false);
    if (mCells.isEmpty())
        mCells = QVector<GridCell>(); // an emptied row gives its block back
}

QString RowCells::exchangeText(int col, const QString &text)
{
    if (col < 0)
        return QString();
    // An empty text written to an empty cell stores nothing and reports an empty previous text.
    if (!has(col)) {
        if (!text.isEmpty())
            insertAt(col, GridCell{text, -1});
        return QString();
    }
    GridCell &cell = mCells[rank(col)];
    // Copied first: the new text may be this cell's own (a cell written
    // back as it stands), which a move out of the cell would empty.
    QString previous = cell.text;
    cell.text = text;
    if (!worthStoring(cell))
        eraseAt(col);
    return previous;
}

void RowCells::setStyle(int col, qint32 style)
{
    if (col < 0)
        return;
    if (!has(col)) {
        if (style >= 0)
            insertAt(col, GridCell{QString(), style});
        return;
    }
    GridCell &cell = mCells[rank(col)];
    cell.style = style;
    if (!worthStoring(cell))
        eraseAt(col);
}

void RowCells::append(int col, GridCell cell)
{
    // Nothing here checks that `col` lies right of every stored cell; the rank lookups only find
    // the right cells when it does.
    if (col < 0 || !worthStoring(cell))
        return;
    mCells.append(std::move(cell));
    setBit(col, true);
}

int RowCells::usedWidth() const
{
    for (qsizetype word = mHigh.size() - 1; word >= 0; --word) {
        if (mHigh.at(word))
            return kInlineColumns + int(word) * 64 + 64 - __builtin_clzll(mHigh.at(word));
    }
    return mLow ? 64 - __builtin_clzll(mLow) : 0;
}

// Columns move: the row is rebuilt from its stored cells, each at its new
// column. Structural changes of columns are rare and touch every row anyway.
namespace {
template <typename Move>
RowCells rebuilt(const RowCells &row, Move newColumn)
{
    // forEach visits cells left to right, and every mapping used below keeps surviving columns in
    // that order, so append() builds a valid row; a column mapped to -1 is dropped.
    RowCells out;
    out.reserve(row.storedCount());
    row.forEach([&](int col, const GridCell &cell) {
        const int to = newColumn(col);
        if (to >= 0)
            out.append(to, cell);
    });
    return out;
}
} // namespace

void RowCells::clearColumns(int left, int right)
{
    if (mCells.isEmpty() || left > right)
        return;
    *this = rebuilt(*this, [&](int col) { return col >= left && col <= right ? -1 : col; });
}

void RowCells::truncate(int width)
{
    if (usedWidth() <= width)
        return;
    *this = rebuilt(*this, [&](int col) { return col >= width ? -1 : col; });
}

void RowCells::insertCols(int at, int count)
{
    // When no cell sits at or right of `at`, no column moves; otherwise insertCols(2, 3) moves a
    // cell at column 5 to column 8.
    if (usedWidth() <= at || count <= 0)
        return;
    *this = rebuilt(*this, [&](int col) { return col >= at ? col + count : col; });
}

void RowCells::removeCols(int at, int count)
{
    if (usedWidth() <= at || count <= 0)
        return;
    *this = rebuilt(*this, [&](int col) {
        // With at 2 and count 3, columns 0-1 stay, columns 2-4 are dropped and column 6 becomes 3.
        if (col < at)
            return col;
        return col < at + count ? -1 : col - count;
    });
}

} // namespace tarvo

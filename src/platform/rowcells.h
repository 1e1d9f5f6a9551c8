#pragma once

#include <QString>
#include <QVector>

#include <utility>
#include <vector>

namespace tarvo {

// One stored cell: its text and an index into the grid's style table
// (-1: the cell has no style of its own and takes its column's style).
struct GridCell {
    QString text;
    qint32 style = -1;
};

} // namespace tarvo

// A cell moves as its bytes (a QString does), so inserting a cell into a row
// shifts the others with one memmove.
Q_DECLARE_TYPEINFO(tarvo::GridCell, Q_RELOCATABLE_TYPE);

namespace tarvo {

// The cells of one grid row, stored compactly: only a cell with a text or a
// style of its own takes room, so the empty cells that make up most of a
// take-off sheet cost nothing. The stored cells are kept in column order and
// a bit per column says which columns have one; finding a cell counts the
// bits before it. Columns 0-63 have their bits inline, wider rows a vector
// of further words.
class RowCells
{
public:
    // The stored cell of a column, or nullptr for an empty one.
    const GridCell *find(int col) const
    {
        return has(col) ? &mCells.at(rank(col)) : nullptr;
    }
    const QString &text(int col) const;
    qint32 style(int col) const
    {
        const GridCell *c = find(col);
        return c ? c->style : -1;
    }

    // Writes the text and returns the one it replaces. A cell left with no
    // text and no style is dropped.
    QString exchangeText(int col, const QString &text);
    void setStyle(int col, qint32 style);
    // Empties the cells of columns left..right (text and style).
    void clearColumns(int left, int right);
    // Drops every cell at column `width` or further right.
    void truncate(int width);
    void insertCols(int at, int count);
    void removeCols(int at, int count);

    // Appends a cell right of every stored one (building a row in column
    // order, as readers do). An empty cell with no style is skipped.
    void append(int col, GridCell cell);
    void reserve(qsizetype cells) { mCells.reserve(cells); }

    // Collects the cells of a row as a reader meets them, left to right, and
    // makes the row with one allocation of the exact size: readers build a
    // hundred thousand rows, and growing each cell by cell would cost more
    // allocations than the cells themselves.
    class Builder
    {
    public:
        void add(int col, QString text, qint32 style = -1)
        {
            if (!text.isEmpty() || style >= 0)
                mCells.push_back({col, GridCell{std::move(text), style}});
        }
        RowCells take()
        {
            RowCells row;
            row.reserve(qsizetype(mCells.size()));
            for (auto &[col, cell] : mCells) {
                if (col < 0)
                    continue;
                row.mCells.append(std::move(cell));
                row.setBit(col, true);
            }
            mCells.clear();
            return row;
        }

    private:
        std::vector<std::pair<int, GridCell>> mCells;
    };

    // The stored cells in column order, with their columns.
    template <typename F>
    void forEach(F &&visit) const
    {
        qsizetype i = 0;
        forEachColumn([&](int col) { visit(col, mCells.at(i++)); });
    }
    qsizetype storedCount() const { return mCells.size(); }

    // Asks the processor to fetch the cell of one column, and separately its
    // text (which needs the cell already at hand), ahead of a scan that will
    // read them: rows and texts lie scattered on the heap. A row's cells
    // span several cache lines, so each column's cell is fetched by itself.
    void prefetchCell(int col) const
    {
        if (has(col))
            __builtin_prefetch(mCells.constData() + rank(col));
    }
    void prefetchText(int col) const
    {
        if (const GridCell *c = find(col))
            __builtin_prefetch(c->text.constData());
    }
    // One past the rightmost stored column, 0 for an empty row.
    int usedWidth() const;

private:
    static constexpr int kInlineColumns = 64;

    bool has(int col) const
    {
        if (col < 0)
            return false;
        if (col < kInlineColumns)
            return (mLow >> col) & 1u;
        const qsizetype word = (col - kInlineColumns) / 64;
        return word < mHigh.size() && ((mHigh.at(word) >> ((col - kInlineColumns) % 64)) & 1u);
    }
    // Counts set bits without a library call: the default x86-64 target
    // has no population-count instruction, and finding a cell does this.
    static int bitCount(quint64 bits)
    {
        bits = bits - ((bits >> 1) & 0x5555555555555555ull);
        bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
        bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
        return int((bits * 0x0101010101010101ull) >> 56);
    }
    // How many stored cells lie left of the column.
    qsizetype rank(int col) const
    {
        if (col < kInlineColumns)
            return bitCount(mLow & ((quint64(1) << col) - 1));
        return wideRank(col);
    }
    qsizetype wideRank(int col) const;
    void setBit(int col, bool on)
    {
        if (col >= kInlineColumns) {
            setWideBit(col, on);
            return;
        }
        const quint64 mask = quint64(1) << col;
        mLow = on ? (mLow | mask) : (mLow & ~mask);
    }
    void setWideBit(int col, bool on);
    void insertAt(int col, GridCell cell);
    void eraseAt(int col);

    template <typename F>
    void forEachColumn(F &&visit) const
    {
        for (quint64 bits = mLow; bits; bits &= bits - 1)
            visit(__builtin_ctzll(bits));
        for (qsizetype word = 0; word < mHigh.size(); ++word) {
            for (quint64 bits = mHigh.at(word); bits; bits &= bits - 1)
                visit(kInlineColumns + int(word) * 64 + __builtin_ctzll(bits));
        }
    }

    quint64 mLow = 0;
    QVector<quint64> mHigh;
    QVector<GridCell> mCells;
};

} // namespace tarvo

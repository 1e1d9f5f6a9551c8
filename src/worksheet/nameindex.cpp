#include "worksheet/nameindex.h"

#include "formula/nametable.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <algorithm>

namespace tarvo {

namespace {

bool entryLess(const std::pair<QString, int> &a, const std::pair<QStringView, int> &b)
{
    const int order = QStringView(a.first).compare(b.first);
    return order < 0 || (order == 0 && a.second < b.second);
}

} // namespace

NameIndex::NameIndex(const DataGrid &grid) : mGrid(grid)
{
}

void NameIndex::refresh()
{
    if (mStructure == mGrid.structureVersion())
        return;
    mStructure = mGrid.structureVersion();
    mSorted.clear();
    mLowered.clear();
    mExact.clear();
    mPrefix.clear();
    for (int row = 1; row < mGrid.rowCount(); ++row) {
        const QString &name = mGrid.text(col::kVariable, row);
        if (name.isEmpty())
            continue;
        mSorted.emplace_back(name, row);
        if (NameTable::isSpellable(name))
            mLowered.emplace_back(NameTable::lowered(name), row);
    }
    std::sort(mSorted.begin(), mSorted.end());
    std::sort(mLowered.begin(), mLowered.end());
}

void NameIndex::textWritten(int col, int row, const QString &previous)
{
    if (col != col::kVariable || row < 1 || mStructure != mGrid.structureVersion())
        return; // a stale index is rebuilt when next asked
    const QString &name = mGrid.text(col, row);
    if (name == previous)
        return;
    remove(previous, row);
    add(name, row);
    mExact.clear();
    mPrefix.clear();
}

void NameIndex::add(const QString &name, int row)
{
    if (name.isEmpty())
        return;
    mSorted.insert(std::lower_bound(mSorted.begin(), mSorted.end(), Entry(name, row)), Entry(name, row));
    if (!NameTable::isSpellable(name))
        return;
    Entry lowered(NameTable::lowered(name), row);
    mLowered.insert(std::lower_bound(mLowered.begin(), mLowered.end(), lowered), lowered);
}

void NameIndex::remove(const QString &name, int row)
{
    if (name.isEmpty())
        return;
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), Entry(name, row));
    if (it != mSorted.end() && *it == Entry(name, row))
        mSorted.erase(it);
    if (!NameTable::isSpellable(name))
        return;
    const Entry lowered(NameTable::lowered(name), row);
    auto at = std::lower_bound(mLowered.begin(), mLowered.end(), lowered);
    if (at != mLowered.end() && *at == lowered)
        mLowered.erase(at);
}

const QVector<int> &NameIndex::exactRows(const QString &argument)
{
    refresh();
    auto cached = mExact.constFind(argument);
    if (cached != mExact.constEnd())
        return cached.value();
    QVector<int> rows;
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), Entry(argument, 0));
    for (; it != mSorted.end() && it->first == argument; ++it)
        rows.append(it->second);
    return mExact.insert(argument, rows).value();
}

const QVector<int> &NameIndex::prefixRows(const QString &argument)
{
    refresh();
    auto cached = mPrefix.constFind(argument);
    if (cached != mPrefix.constEnd())
        return cached.value();
    QVector<int> rows;
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), Entry(argument, 0));
    for (; it != mSorted.end() && it->first.startsWith(argument); ++it)
        rows.append(it->second);
    std::sort(rows.begin(), rows.end());
    return mPrefix.insert(argument, rows).value();
}

int NameIndex::firstRowOf(QStringView loweredName)
{
    refresh();
    const auto it = std::lower_bound(mLowered.begin(), mLowered.end(), std::pair<QStringView, int>(loweredName, 0),
                                     entryLess);
    return it != mLowered.end() && it->first == loweredName ? it->second : -1;
}

} // namespace tarvo

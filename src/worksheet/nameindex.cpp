#include "worksheet/nameindex.h"

#include "formula/nametable.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <algorithm>
#include <string_view>

namespace tarvo {

namespace {

std::u16string_view view(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

// Code-unit order, as QString's own, compared inline: a rebuild sorts
// thousands of short names.
bool entryLess(const std::pair<QString, int> &a, const std::pair<QString, int> &b)
{
    const int order = view(a.first).compare(view(b.first));
    return order < 0 || (order == 0 && a.second < b.second);
}

// A name's first eight code units packed into two words, so that comparing
// the words orders names as their code units do, the shorter first. Names
// that tie on them (the same name, or one longer than eight units sharing
// them) are compared in full.
struct SortKey {
    quint64 high = 0;
    quint64 low = 0;
    int row = 0;
    const QString *name = nullptr;

    SortKey(const QString &text, int at) : row(at), name(&text)
    {
        const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype n = std::min<qsizetype>(text.size(), 8);
        for (qsizetype i = 0; i < n; ++i) {
            quint64 &word = i < 4 ? high : low;
            word |= quint64(s[i]) << (16 * (3 - (i % 4)));
        }
    }
    friend bool operator<(const SortKey &a, const SortKey &b)
    {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const int order = view(*a.name).compare(view(*b.name));
        return order < 0 || (order == 0 && a.row < b.row);
    }
};

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// FNV-1a over the ASCII-lowered code units.
quint64 loweredHash(QStringView name)
{
    quint64 h = 14695981039346656037ull;
    for (QChar c : name) {
        h ^= lowerAscii(c.unicode());
        h *= 1099511628211ull;
    }
    return h;
}

bool sameFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lowerAscii(a.at(i).unicode()) != lowerAscii(b.at(i).unicode()))
            return false;
    }
    return true;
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
    // Sorted as small keys that point at the grid's own texts: a full sheet
    // has thousands of names, and sorting the (name, row) pairs themselves
    // compares and moves strings.
    std::vector<SortKey> keys;
    for (int row = 1; row < mGrid.rowCount(); ++row) {
        const QString &name = mGrid.text(col::kVariable, row);
        if (name.isEmpty())
            continue;
        keys.emplace_back(name, row);
        if (NameTable::isSpellable(name))
            mLowered.emplace_back(loweredHash(name), row);
    }
    std::sort(keys.begin(), keys.end());
    mSorted.reserve(keys.size());
    for (const SortKey &key : keys)
        mSorted.emplace_back(*key.name, key.row);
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

void NameIndex::rowsShifted(int at, int count, quint64 before, quint64 after)
{
    if (mStructure != before)
        return; // already stale: rebuilt when next asked
    mStructure = after;
    // Rows keep their order, so both lists stay sorted.
    const auto shift = [&](auto &entries) {
        if (count < 0) {
            const int end = at - count;
            std::erase_if(entries, [&](const auto &e) { return e.second >= at && e.second < end; });
        }
        for (auto &e : entries) {
            if (e.second >= at && (count > 0 || e.second >= at - count))
                e.second += count;
        }
    };
    shift(mSorted);
    shift(mLowered);
    mExact.clear();
    mPrefix.clear();
}

void NameIndex::add(const QString &name, int row)
{
    if (name.isEmpty())
        return;
    const Entry entry(name, row);
    mSorted.insert(std::lower_bound(mSorted.begin(), mSorted.end(), entry, entryLess), entry);
    if (!NameTable::isSpellable(name))
        return;
    const Lowered lowered(loweredHash(name), row);
    mLowered.insert(std::lower_bound(mLowered.begin(), mLowered.end(), lowered), lowered);
}

void NameIndex::remove(const QString &name, int row)
{
    if (name.isEmpty())
        return;
    const Entry entry(name, row);
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), entry, entryLess);
    if (it != mSorted.end() && *it == entry)
        mSorted.erase(it);
    if (!NameTable::isSpellable(name))
        return;
    const Lowered lowered(loweredHash(name), row);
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
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), Entry(argument, 0), entryLess);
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
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), Entry(argument, 0), entryLess);
    for (; it != mSorted.end() && it->first.startsWith(argument); ++it)
        rows.append(it->second);
    std::sort(rows.begin(), rows.end());
    return mPrefix.insert(argument, rows).value();
}

int NameIndex::firstRowOf(QStringView name)
{
    refresh();
    const quint64 h = loweredHash(name);
    auto it = std::lower_bound(mLowered.begin(), mLowered.end(), Lowered(h, 0));
    for (; it != mLowered.end() && it->first == h; ++it) {
        if (sameFolded(mGrid.text(col::kVariable, it->second), name))
            return it->second;
    }
    return -1;
}

} // namespace tarvo

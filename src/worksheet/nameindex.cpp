#include "worksheet/nameindex.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <algorithm>

namespace tarvo {

NameIndex::NameIndex(const DataGrid &grid)
{
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &name = grid.text(col::kVariable, row);
        if (!name.isEmpty())
            mSorted.emplace_back(name, row);
    }
    std::sort(mSorted.begin(), mSorted.end());
}

const QVector<int> &NameIndex::exactRows(const QString &argument)
{
    auto cached = mExact.constFind(argument);
    if (cached != mExact.constEnd())
        return cached.value();
    QVector<int> rows;
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), std::make_pair(argument, 0));
    for (; it != mSorted.end() && it->first == argument; ++it)
        rows.append(it->second);
    return mExact.insert(argument, rows).value();
}

const QVector<int> &NameIndex::prefixRows(const QString &argument)
{
    auto cached = mPrefix.constFind(argument);
    if (cached != mPrefix.constEnd())
        return cached.value();
    QVector<int> rows;
    auto it = std::lower_bound(mSorted.begin(), mSorted.end(), std::make_pair(argument, 0));
    for (; it != mSorted.end() && it->first.startsWith(argument); ++it)
        rows.append(it->second);
    std::sort(rows.begin(), rows.end());
    return mPrefix.insert(argument, rows).value();
}

} // namespace tarvo

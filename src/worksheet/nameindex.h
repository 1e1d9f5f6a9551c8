#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <utility>
#include <vector>

namespace tarvo {

class DataGrid;

// The variable names of a worksheet (column 4) indexed for the SUM function
// during a recalculation pass, when names cannot change. Answers which rows
// a SUM argument matches, in row order, without scanning every row for every
// call; answers are cached per argument for the rest of the pass.
class NameIndex
{
public:
    explicit NameIndex(const DataGrid &grid);

    // Rows whose name equals the argument exactly (letter case included).
    const QVector<int> &exactRows(const QString &argument);
    // Rows whose name begins with the argument.
    const QVector<int> &prefixRows(const QString &argument);

private:
    std::vector<std::pair<QString, int>> mSorted; // (name, row), by name then row
    QHash<QString, QVector<int>> mExact;
    QHash<QString, QVector<int>> mPrefix;
};

} // namespace tarvo

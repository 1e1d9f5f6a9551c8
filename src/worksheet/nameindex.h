#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <utility>
#include <vector>

namespace tarvo {

class DataGrid;

// The variable names of a worksheet (column 4), kept in step with the grid
// by its owner: every text written to column 4 updates the index in place,
// and a change of the grid's structure version rebuilds it on the next
// question. Answers which rows a SUM argument matches, in row order, and
// which row defines a name a formula uses, without scanning every row; the
// SUM answers are cached until a name changes.
class NameIndex
{
public:
    explicit NameIndex(const DataGrid &grid);

    // The owner calls this for every text written through DataGrid::setText.
    void textWritten(int col, int row, const QString &previous);
    // The owner calls this when rows were inserted (count > 0) or deleted
    // (count < 0): an index in step with the grid before follows the rows
    // instead of being rebuilt.
    void rowsShifted(int at, int count, quint64 before, quint64 after);

    // Rows whose name equals the argument exactly (letter case included).
    const QVector<int> &exactRows(const QString &argument);
    // Rows whose name begins with the argument.
    const QVector<int> &prefixRows(const QString &argument);
    // The topmost row whose name a formula can spell and that equals the
    // name without regard to ASCII letter case; -1 when none does.
    int firstRowOf(QStringView name);

private:
    using Entry = std::pair<QString, int>; // (name, row), by name then row
    // (hash of the lowered name, row) of the names a formula can spell, by
    // hash then row: building it allocates nothing and compares no text.
    using Lowered = std::pair<quint64, int>;

    void refresh();
    void add(const QString &name, int row);
    void remove(const QString &name, int row);

    const DataGrid &mGrid;
    quint64 mStructure = 0; // the grid's structure version the index holds
    std::vector<Entry> mSorted;
    std::vector<Lowered> mLowered;
    QHash<QString, QVector<int>> mExact;
    QHash<QString, QVector<int>> mPrefix;
};

} // namespace tarvo

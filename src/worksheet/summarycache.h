#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace tarvo {

// The summaries of subtotal rows further down, worked out by a pass in one
// sweep when a summary's range runs over rows that will become subtotal rows
// themselves (lower-case "sub" in an imported sheet). The worksheet owns it
// and reports every text written; an entry for row k holds only while no
// text below k has been written since the sweep, the grid's structure and
// the number format are the same. Entries per kind (by place or by name).
class SummaryCache
{
public:
    struct Entry {
        QString formula; // empty: nothing to summarise
        QString units;
    };

    // The owner calls this for every text written to the grid.
    void textWritten(int row)
    {
        for (Kind &kind : mKinds)
            kind.highestWrite = std::max(kind.highestWrite, row);
    }

    // The entry for row, or null when there is none that still holds.
    const Entry *find(bool byName, int row, QStringView format, quint64 structure) const
    {
        const Kind &kind = mKinds[byName ? 1 : 0];
        if (kind.rows.isEmpty() || kind.structure != structure || kind.format != format
            || kind.highestWrite > row)
            return nullptr;
        auto it = kind.rows.constFind(row);
        return it == kind.rows.constEnd() ? nullptr : &it.value();
    }

    // Replaces the entries of one kind, swept while evaluating row `from`
    // (whose own texts do not count as a change below it).
    void store(bool byName, int from, const QString &format, quint64 structure, QHash<int, Entry> rows)
    {
        Kind &kind = mKinds[byName ? 1 : 0];
        kind.rows = std::move(rows);
        kind.format = format;
        kind.structure = structure;
        kind.highestWrite = from;
    }

    void clear()
    {
        for (Kind &kind : mKinds)
            kind = Kind{};
    }

private:
    struct Kind {
        QHash<int, Entry> rows;
        QString format;
        quint64 structure = 0;
        int highestWrite = 0;
    };
    Kind mKinds[2];
};

} // namespace tarvo

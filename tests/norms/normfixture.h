/*
 * Builders shared by the norm tests. They lay out rows in the shape a NormLibrary reads: a
 * five-column grid whose row 0 holds the header, with each given row's texts placed in columns 1
 * to 4. makeLibrary wraps such a grid in a library, and writeLibrary saves it as a grid file for
 * load tests.
 */
#pragma once

#include "norms/normlibrary.h"
#include "platform/datagrid.h"
#include "platform/gridfile.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace tarvo::test {

// A library grid from rows of columns 1 to 4; row 0 is a header.
inline void fillLibraryGrid(DataGrid &grid, std::initializer_list<QStringList> rows)
{
    // Column 0 stays unused so the given columns land in columns 1 to 4; a row with fewer texts
    // leaves the rest empty.
    grid.setColCount(5);
    // One extra row for the header, so the first given row is row 1.
    grid.setRowCount(int(rows.size()) + 1);
    grid.setText(1, 0, QStringLiteral("编号"));
    int r = 1;
    for (const QStringList &row : rows) {
        for (int c = 0; c < row.size(); ++c)
            grid.setText(c + 1, r, row.at(c));
        ++r;
    }
}

inline std::shared_ptr<const NormLibrary> makeLibrary(std::initializer_list<QStringList> rows)
{
    DataGrid grid;
    fillLibraryGrid(grid, rows);
    return std::make_shared<const NormLibrary>(grid);
}

inline QString writeLibrary(const QTemporaryDir &dir, const QString &name,
                            std::initializer_list<QStringList> rows)
{
    DataGrid grid;
    fillLibraryGrid(grid, rows);
    const QString path = dir.filePath(name);
    QString error;
    // A failed save is reported but the path is still returned.
    EXPECT_TRUE(gridfile::save(grid, path, &error)) << error.toStdString();
    return path;
}

// The small library of the outline examples: A → C1 → S1 (1-1, 1-2) and
// A → C2 → S2 (2-1).
inline std::initializer_list<QStringList> smallLibraryRows()
{
    // Kept static so the array behind the list outlives the call; a list built locally would refer
    // to an array that has ended by the time the caller reads it. In grid rows: A is 1, C1 2, S1
    // 3, its norms 4 and 5, C2 6, S2 7 and 2-1 8.
    static const std::initializer_list<QStringList> rows = {
        {"#", "A"},
        {"*", "C1"},
        {"**", "S1"},
        {"1-1", "挖土方", "m3", "28.5"},
        {"1-2", "回填土", "m3", "22.9"},
        {"*", "C2"},
        {"**", "S2"},
        {"2-1", "砖基础", "m3", "398.6"},
    };
    return rows;
}

} // namespace tarvo::test

#include "platform/datagrid.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

using namespace tarvo;

namespace {

// The plain model the compact rows must behave like: every cell of every
// column, with its text and style.
struct DenseRows {
    std::vector<std::vector<GridCell>> rows;
    int cols = 0;

    DenseRows(int rowCount, int colCount) : rows(rowCount, std::vector<GridCell>(colCount)), cols(colCount) {}
    void insertCols(int at, int count)
    {
        for (auto &r : rows)
            r.insert(r.begin() + at, count, GridCell{});
        cols += count;
    }
    void removeCols(int at, int count)
    {
        for (auto &r : rows)
            r.erase(r.begin() + at, r.begin() + at + count);
        cols -= count;
    }
};

void expectSame(const DataGrid &grid, const DenseRows &model, const char *step)
{
    ASSERT_EQ(grid.colCount(), model.cols) << step;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col) {
            const GridCell &want = model.rows[row][col];
            ASSERT_EQ(grid.text(col, row), want.text) << step << " at " << col << "," << row;
            ASSERT_EQ(grid.hasOwnStyle(col, row), want.style >= 0) << step << " at " << col << "," << row;
        }
        // What leaves the grid as a row (undo, files) holds the same cells.
        const GridRow data = grid.rowData(row);
        int stored = 0;
        data.cells.forEach([&](int col, const GridCell &cell) {
            ++stored;
            EXPECT_EQ(cell.text, model.rows[row][col].text) << step;
        });
        int expected = 0;
        for (const GridCell &c : model.rows[row])
            expected += (!c.text.isEmpty() || c.style >= 0) ? 1 : 0;
        ASSERT_EQ(stored, expected) << step << ": empty cells take no room, row " << row;
    }
}

} // namespace

// Random writes, style changes, clears and column moves on rows wider than
// the inline 64 columns, checked against the plain model after every step.
TEST(RowCells, BehaveLikeDenseRowsAcrossTheInlineColumnBoundary)
{
    QRandomGenerator rng(7);
    DataGrid grid;
    grid.setColCount(150);
    grid.setRowCount(5);
    DenseRows model(5, 150);
    CellStyle bold;
    bold.bold = true;
    const int boldIndex = grid.internStyle(bold);
    for (int step = 0; step < 4000; ++step) {
        const int row = rng.bounded(5);
        const int col = rng.bounded(grid.colCount());
        const int action = rng.bounded(20);
        if (action < 10) {
            const QString text = rng.bounded(3) == 0 ? QString() : QString::number(rng.bounded(1000));
            grid.setText(col, row, text);
            model.rows[row][col].text = text;
        } else if (action < 14) {
            grid.setCellStyle(col, row, bold);
            model.rows[row][col].style = boldIndex;
        } else if (action < 17) {
            grid.clearCellStyle(col, row);
            model.rows[row][col].style = -1;
        } else if (action == 17) {
            const int right = std::min(grid.colCount() - 1, col + rng.bounded(80));
            grid.clearCells(QRect(QPoint(col, 0), QPoint(right, row)));
            for (int r = 0; r <= row; ++r)
                for (int c = col; c <= right; ++c)
                    model.rows[r][c] = GridCell{};
        } else if (action == 18 && grid.colCount() < 300) {
            const int count = 1 + rng.bounded(70);
            grid.insertCols(col, count);
            model.insertCols(col, count);
        } else if (grid.colCount() > 20) {
            const int count = 1 + rng.bounded(std::min(70, grid.colCount() - col));
            grid.deleteCols(col, count);
            model.removeCols(col, count);
        }
        if (step % 50 == 0 || action >= 17)
            expectSame(grid, model, "random step");
    }
    expectSame(grid, model, "end");
}

// Rows handed in from outside (undo, loading) are cut to the grid's width,
// and a style index the grid does not have is dropped, not followed.
TEST(RowCells, InsertedRowDataIsCutToTheGridAndLosesUnknownStyles)
{
    DataGrid grid;
    grid.setColCount(4);
    GridRow row;
    row.cells.append(1, GridCell{QStringLiteral("a"), -1});
    row.cells.append(3, GridCell{QStringLiteral("b"), 99});
    row.cells.append(70, GridCell{QStringLiteral("beyond"), -1});
    grid.insertRowData(0, {row});
    EXPECT_EQ(grid.text(1, 0), "a");
    EXPECT_EQ(grid.text(3, 0), "b");
    EXPECT_FALSE(grid.hasOwnStyle(3, 0));
    EXPECT_EQ(grid.rowData(0).cells.usedWidth(), 4);
    grid.insertCols(4, 100);
    EXPECT_TRUE(grid.text(70, 0).isEmpty());
}

// A cell written back with its own text (the reference the grid handed out)
// keeps it, and the write observer hears the same text as before.
TEST(RowCells, WritingACellsOwnTextBackKeepsIt)
{
    DataGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    QString heard;
    grid.setTextWriteObserver([&](int, int, const QString &previous) { heard = previous; });
    grid.setText(1, 1, QStringLiteral("3.6*2.4[墙]"));
    grid.setText(1, 1, grid.text(1, 1));
    EXPECT_EQ(grid.text(1, 1), "3.6*2.4[墙]");
    EXPECT_EQ(heard, "3.6*2.4[墙]");
}

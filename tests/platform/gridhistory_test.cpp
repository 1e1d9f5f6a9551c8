/*
 * Checks GridHistory, an undo history that edits a DataGrid through that grid's own setters.
 * Because of this, the grid's text-changed handler fires on the first edit, on undo and on redo
 * alike. The history holds kDepth steps. A text equal to the current one is written again but adds
 * no step. Deleted rows come back whole, and a paste is one step. An optional bulk writer receives
 * undo and redo of multi-cell steps as one call.
 */
#include "platform/datagrid.h"
#include "platform/gridhistory.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(GridHistory, KeepsFiveStepsOfTypedTextAndInsertedRows)
{
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(10);
    QVector<QPair<int, int>> notified;
    grid.setTextChangedHandler([&](int c, int r) { notified.append({c, r}); });
    GridHistory history(grid);

    // Four typed texts and two row inserts make six steps. With count() at kDepth and five undos
    // available, the oldest text drops out and cannot be taken back.
    for (int i = 1; i <= 4; ++i)
        history.typeText(5, i, QString::number(i));
    history.insertRows(1, 1);
    history.insertRows(1, 1);
    ASSERT_EQ(grid.rowCount(), 12);
    EXPECT_EQ(history.count(), GridHistory::kDepth);

    int undone = 0;
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 5);
    EXPECT_EQ(grid.rowCount(), 10);
    // The first typed text fell out of the history and stays.
    EXPECT_EQ(grid.text(5, 1), "1");
    EXPECT_EQ(grid.text(5, 2), "");
    EXPECT_EQ(grid.text(5, 4), "");
    // Undo writes through the grid, so the owner hears of it.
    EXPECT_TRUE(notified.contains(qMakePair(5, 4)));

    while (history.canRedo())
        history.redo();
    EXPECT_EQ(grid.rowCount(), 12);
    EXPECT_EQ(grid.text(5, 6), "4"); // two rows were inserted above
}

TEST(GridHistory, AnUnchangedTextIsWrittenAgainButIsNoStep)
{
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(5);
    int notified = 0;
    grid.setTextChangedHandler([&](int, int) { ++notified; });
    GridHistory history(grid);

    history.typeText(5, 1, "2*3");
    history.typeText(5, 1, "2*3");
    // A typed text equal to the cell's current one is written again but does not add a step.
    EXPECT_EQ(notified, 2) << "the owner hears of both: a formula is evaluated again";
    EXPECT_EQ(history.count(), 1);
    history.undo();
    EXPECT_EQ(grid.text(5, 1), "") << "one undo takes back the real change";
}

TEST(GridHistory, DeletedRowsComeBackWithTextsStylesAndHeights)
{
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(6);
    GridHistory history(grid);
    // Text, style and height are set on the grid directly, not through the history. deleteRows(2,
    // 2) then removes rows 2 and 3, and undo must restore all three properties of row 3.
    CellStyle red;
    red.background = Qt::red;
    grid.setText(2, 3, "砖墙");
    grid.setCellStyle(2, 3, red);
    grid.setRowHeight(3, 44);

    history.deleteRows(2, 2);
    EXPECT_EQ(grid.rowCount(), 4);
    history.undo();
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.text(2, 3), "砖墙");
    EXPECT_EQ(grid.cellStyle(2, 3).background, QColor(Qt::red));
    EXPECT_EQ(grid.rowHeight(3), 44);
}

TEST(GridHistory, PasteIsOneStep)
{
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(6);
    GridHistory history(grid);
    // Column 40, row 40 lies outside the 12 x 6 grid. The three cells inside it form a single
    // step, undone by one undo.
    history.pasteCells({{2, 1, "a"}, {3, 1, "b"}, {2, 2, "c"}, {40, 40, "ignored"}});
    EXPECT_EQ(grid.text(3, 1), "b");
    history.undo();
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.text(3, 1), "");
    EXPECT_EQ(grid.text(2, 2), "");
}

TEST(GridHistory, ABulkWriterTakesUndoAndRedoOfManyCellsAtOnce)
{
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(6);
    GridHistory history(grid);
    QVector<QVector<CellEdit>> calls;
    history.setBulkWriter([&](const QVector<CellEdit> &edits) {
        calls.append(edits);
        for (const CellEdit &e : edits)
            grid.setText(e.col, e.row, e.text);
    });
    grid.setText(2, 1, "old");
    // Cell (2,1) is written twice. The undo batch holds one entry per distinct cell, restoring the
    // first old value "old". Redo replays all three writes in order, so "again" wins.
    history.pasteCells({{2, 1, "a"}, {3, 1, "b"}, {2, 1, "again"}});
    EXPECT_TRUE(calls.isEmpty()) << "the first run writes as the caller set it up";
    EXPECT_EQ(grid.text(2, 1), "again");

    history.undo();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].size(), 2) << "a cell written twice is restored once";
    EXPECT_EQ(grid.text(2, 1), "old");
    EXPECT_EQ(grid.text(3, 1), "");
    history.redo();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].size(), 3);
    EXPECT_EQ(grid.text(2, 1), "again");

    // A single cell keeps the per-cell notification.
    history.typeText(4, 2, "x");
    history.pasteCells({{4, 3, "y"}});
    history.undo();
    history.undo();
    // Both undos are of single-cell steps, so the bulk writer is not called and the count stays at
    // 2.
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(grid.text(4, 2), "");
    EXPECT_EQ(grid.text(4, 3), "");
}

#include "platform/datagrid.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

struct Recorder {
    QVector<QPair<int, int>> changes;
    int sizeChanges = 0;
};

DataGrid *makeGrid(Recorder &rec, int cols = 12, int rows = 6)
{
    auto *grid = new DataGrid;
    grid->setColCount(cols);
    grid->setRowCount(rows);
    grid->setTextChangedHandler([&rec](int c, int r) { rec.changes.append({c, r}); });
    grid->setSizeChangedHandler([&rec] { ++rec.sizeChanges; });
    return grid;
}

} // namespace

TEST(DataGridTextContract, NotifiesEveryWriteButNotWhileSuspendedOrNested)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec));

    grid->setText(5, 3, "1+2");
    grid->setText(5, 3, "1+2"); // writing the same text is still a write
    EXPECT_EQ(rec.changes, (QVector<QPair<int, int>>{{5, 3}, {5, 3}}));

    rec.changes.clear();
    grid->beginUpdate();
    grid->beginUpdate();
    grid->setText(2, 2, "a");
    grid->endUpdate();
    grid->setText(2, 2, "b"); // still suspended: updates nest
    grid->endUpdate();
    EXPECT_TRUE(rec.changes.isEmpty());
    EXPECT_EQ(grid->text(2, 2), "b");

    // A write made while handling a notification raises none of its own.
    rec.changes.clear();
    grid->setTextChangedHandler([&](int c, int r) {
        rec.changes.append({c, r});
        grid->setText(6, r, "8.64");
        EXPECT_TRUE(grid->inTextNotification());
    });
    grid->setText(5, 4, "3.6*2.4");
    EXPECT_EQ(rec.changes, (QVector<QPair<int, int>>{{5, 4}}));
    EXPECT_EQ(grid->text(6, 4), "8.64");
    EXPECT_FALSE(grid->inTextNotification());
}

TEST(DataGridTextContract, OutOfRangeIsHarmless)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec));
    grid->setText(12, 1, "x");
    grid->setText(-1, 1, "x");
    grid->setText(1, 6, "x");
    EXPECT_TRUE(rec.changes.isEmpty());
    EXPECT_EQ(grid->text(99, 99), QString());
}

TEST(DataGridLayout, SizeChangesAreReportedEvenWhenSuspended)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec));
    grid->beginUpdate();
    grid->setColWidth(2, 200);
    grid->setColWidth(2, 200); // no change, no report
    grid->setRowHeight(3, 40);
    grid->endUpdate();
    EXPECT_EQ(rec.sizeChanges, 2);

    grid->setColHidden(2, true);
    EXPECT_EQ(grid->colWidth(2), 200) << "a hidden column keeps its width";
    EXPECT_EQ(grid->rowHeight(0), DataGrid::kHeaderRowHeight);
    EXPECT_EQ(grid->rowHeight(1), 19);
}

TEST(DataGridLayout, FitsWrappedRowsWithTheInstalledMeasurer)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec));
    CellStyle wrap;
    wrap.wrap = true;
    grid->setColumnStyle(2, wrap);
    grid->setAutoRowHeight(true);
    // Ten pixels of height per started ten characters.
    grid->setTextHeightMeasurer([](const QString &t, const CellStyle &, int) {
        return 10 * int((t.size() + 9) / 10);
    });
    grid->setText(2, 1, QString(45, 'x'));
    EXPECT_EQ(grid->rowHeight(1), 50);
    grid->setText(3, 2, QString(45, 'x')); // column 3 does not wrap
    EXPECT_EQ(grid->rowHeight(2), 19);
    grid->setText(2, 1, "short");
    EXPECT_EQ(grid->rowHeight(1), 19);
}

TEST(DataGridStructure, RowsAndColumnsMoveCellsStylesAndMerges)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec, 12, 6));
    CellStyle bold;
    bold.bold = true;
    grid->setText(1, 2, "A");
    grid->setCellStyle(1, 2, bold);
    grid->addMergedArea(QRect(1, 3, 3, 2)); // columns 1-3, rows 3-4
    rec.changes.clear();

    grid->insertRows(2, 2);
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->text(1, 4), "A");
    EXPECT_TRUE(grid->cellStyle(1, 4).bold);
    EXPECT_EQ(grid->mergedAreas().value(0), QRect(1, 5, 3, 2));

    grid->deleteRows(5, 1); // cuts the merged area to one row
    EXPECT_EQ(grid->mergedAreas().value(0), QRect(1, 5, 3, 1));

    grid->insertCols(12, 1);
    EXPECT_EQ(grid->colCount(), 13);
    EXPECT_EQ(grid->colWidth(12), DataGrid::kDefaultColWidth);
    grid->deleteCols(2, 2); // leaves a single merged cell, which is no merge
    EXPECT_TRUE(grid->mergedAreas().isEmpty());
    EXPECT_TRUE(rec.changes.isEmpty()) << "structure changes are not text changes";
}

// A background is given on top of whatever style the cell has, its own or
// its column's, and a cleared grid, whose style table starts again, is not
// given a style of the table it had before.
TEST(DataGridStyles, SetCellBackgroundKeepsTheRestOfTheStyle)
{
    Recorder rec;
    std::unique_ptr<DataGrid> grid(makeGrid(rec, 6, 6));
    const QColor yellow(Qt::yellow);
    CellStyle bold;
    bold.bold = true;
    grid->setCellStyle(2, 1, bold);
    CellStyle right;
    right.hAlign = HAlign::Right;
    grid->setColumnStyle(3, right);

    grid->setCellBackground(2, 1, yellow);
    grid->setCellBackground(3, 1, yellow);
    grid->setCellBackground(3, 2, yellow);
    EXPECT_TRUE(grid->cellStyle(2, 1).bold);
    EXPECT_EQ(grid->cellStyle(2, 1).background, yellow);
    for (int row : {1, 2}) {
        EXPECT_EQ(grid->cellStyle(3, row).hAlign, HAlign::Right) << row;
        EXPECT_EQ(grid->cellStyle(3, row).background, yellow) << row;
    }
    EXPECT_FALSE(grid->cellStyle(3, 3).background.isValid()) << "only the cells named";

    grid->setCellBackground(3, 1, QColor());
    EXPECT_FALSE(grid->cellStyle(3, 1).background.isValid());
    EXPECT_EQ(grid->cellStyle(3, 1).hAlign, HAlign::Right);

    // The same style index names another style after clearing.
    grid->setCellStyle(2, 2, bold);
    grid->setCellBackground(2, 2, yellow);
    grid->clear();
    grid->setColCount(6);
    grid->setRowCount(6);
    grid->setCellStyle(2, 1, right);
    grid->setCellBackground(2, 1, yellow);
    EXPECT_FALSE(grid->cellStyle(2, 1).bold);
    EXPECT_EQ(grid->cellStyle(2, 1).hAlign, HAlign::Right);
    EXPECT_EQ(grid->cellStyle(2, 1).background, yellow);
}

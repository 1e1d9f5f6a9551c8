/*
 * Shared groundwork for summary result tables and a status-bar progress guard. setUp rebuilds an
 * empty table with only its title row; rows are then filled and finished with numberRows and
 * tintRow. Progress shows the bar when constructed and hides it when destroyed.
 */
#include "reports/sumgrid.h"

#include "platform/datagrid.h"
#include "platform/statussink.h"

namespace tarvo::sumgrid {

void setUp(DataGrid &grid, std::span<const Column> columns, int wrapCol)
{
    grid.beginUpdate();
    grid.clear();
    grid.setColCount(int(columns.size()));
    grid.setRowCount(1);
    grid.setAutoRowHeight(true);
    for (int c = 0; c < int(columns.size()); ++c) {
        const Column &column = columns[c];
        grid.setColWidth(c, column.width);
        CellStyle style;
        style.hAlign = column.align;
        style.wrap = c == wrapCol;
        grid.setColumnStyle(c, style);
        // fromUtf16 copies the title, since Column only points at it.
        grid.setText(c, 0, QString::fromUtf16(column.title));
    }
    grid.endUpdate();
}

void numberRows(DataGrid &grid)
{
    // Data row n gets the text n, starting at 1.
    for (int row = 1; row < grid.rowCount(); ++row)
        grid.setText(0, row, QString::number(row));
}

void tintRow(DataGrid &grid, int row, const QColor &color)
{
    for (int c = 1; c < grid.colCount(); ++c) {
        CellStyle style = grid.cellStyle(c, row);
        style.background = color;
        grid.setCellStyle(c, row, style);
    }
}

Progress::Progress(StatusSink *status, int maximum) : mStatus(status)
{
    if (mStatus)
        mStatus->showProgress(maximum);
}

Progress::~Progress()
{
    if (mStatus)
        mStatus->hideProgress();
}

// Shows the bar again with the new range; the destructor still hides it once.
void Progress::restart(int maximum)
{
    if (mStatus)
        mStatus->showProgress(maximum);
}

void Progress::report(int value)
{
    // Reached only through step, which has already checked mStatus.
    mStatus->setProgress(value);
}

} // namespace tarvo::sumgrid

/*
 * Marks chosen grid rows with a dashed highlight-coloured frame drawn over the table, after the
 * table and the workspace outside it are painted. setOutlinedRows stores grid row numbers and
 * repaints only when the list differs; paintEvent maps each to a view row and frames it across
 * every column.
 */
#include "widgets/gridview.h"

#include <QPaintEvent>
#include <QPainter>

namespace tarvo {

void GridView::setOutlinedRows(const QVector<int> &rows)
{
    if (rows == mOutlinedRows)
        return;
    mOutlinedRows = rows;
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    paintWorkSpace(event);
    if (mOutlinedRows.isEmpty() || !model() || model()->columnCount() == 0)
        return;
    // Grid row r is view row r - 1: grid row 0 is the header.
    const int lastColumn = model()->columnCount() - 1;
    const int left = columnViewportPosition(0);
    const int right = columnViewportPosition(lastColumn) + columnWidth(lastColumn);
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect visible = viewport()->rect();
    for (int row : std::as_const(mOutlinedRows)) {
        const int viewRow = row - 1;
        if (viewRow < 0 || viewRow >= model()->rowCount() || isRowHidden(viewRow))
            continue;
        // The box is inset one pixel on every side so the 2-pixel pen stays inside the row; rows
        // scrolled out of the viewport are skipped.
        const QRect box(left + 1, rowViewportPosition(viewRow) + 1, right - left - 2, rowHeight(viewRow) - 2);
        if (box.intersects(visible))
            painter.drawRect(box);
    }
}

} // namespace tarvo

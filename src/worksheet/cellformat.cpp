/*
 * Reads and writes the styles of grid cells for the format dialog. startValues takes one cell's
 * style and fills in the defaults it lacks. apply copies the dialog's fields onto each data cell
 * of a rectangle, keeping each cell's own alignment wherever the dialog leaves it Default.
 */
#include "worksheet/cellformat.h"

#include "platform/datagrid.h"

#include <algorithm>

namespace tarvo::cellformat {

namespace {

// Above this many cells one grid reset is cheaper than a repaint per cell.
constexpr qint64 kSuspendAbove = 256;

} // namespace

CellStyle startValues(const DataGrid &grid, int col, int row, const QString &defaultFontName,
                      int defaultFontSize)
{
    CellStyle style = grid.cellStyle(col, row);
    if (style.fontName.isEmpty())
        style.fontName = defaultFontName;
    if (style.fontSize <= 0)
        style.fontSize = defaultFontSize;
    if (!style.fontColor.isValid())
        style.fontColor = QColor(Qt::black);
    return style;
}

void apply(DataGrid &grid, const QRect &area, const CellStyle &format)
{
    // Column 0 and row 0 are the fixed number column and title row.
    const QRect cells = area.normalized().intersected(
        QRect(1, 1, std::max(grid.colCount() - 1, 0), std::max(grid.rowCount() - 1, 0)));
    if (cells.isEmpty())
        return;
    // The product is taken in 64 bits so a huge area cannot overflow. 12 columns by 30 rows (360
    // cells) suspends updates, while 16 by 16 (256 cells) does not.
    const bool suspend = qint64(cells.width()) * cells.height() > kSuspendAbove;
    if (suspend)
        grid.beginUpdate();
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        for (int col = cells.left(); col <= cells.right(); ++col) {
            // Each cell's current style is read first, so any fields the dialog does not carry are
            // kept.
            CellStyle style = grid.cellStyle(col, row);
            style.fontName = format.fontName;
            style.fontSize = format.fontSize;
            style.fontColor = format.fontColor;
            style.bold = format.bold;
            style.italic = format.italic;
            style.underline = format.underline;
            style.strikeOut = format.strikeOut;
            if (format.hAlign != HAlign::Default)
                style.hAlign = format.hAlign;
            if (format.vAlign != VAlign::Default)
                style.vAlign = format.vAlign;
            style.background = format.background;
            style.wrap = format.wrap;
            style.locked = format.locked;
            grid.setCellStyle(col, row, style);
        }
    }
    // Rows are fitted once for the whole area after every cell is written, not once per cell.
    grid.fitRowHeights(cells.top(), cells.bottom());
    if (suspend)
        grid.endUpdate();
}

} // namespace tarvo::cellformat

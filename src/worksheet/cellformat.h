#pragma once

#include "platform/cellstyle.h"

#include <QRect>

namespace tarvo {

class DataGrid;

// The document side of the cell format dialog. Headless.
namespace cellformat {

// The values the dialog starts from: the effective style of cell (col, row),
// with the grid's defaults filled in where the cell has none (font name and
// size from the settings, black text). The background stays invalid when the
// cell has none of its own (the "none" colour).
CellStyle startValues(const DataGrid &grid, int col, int row, const QString &defaultFontName,
                      int defaultFontSize);

// Applies the dialog's result to every data cell of `area` (x = column,
// y = row; clamped to the data cells): font name, size, colour and style,
// background, wrap and lock are taken over; an alignment of Default leaves
// each cell's own alignment. Then the rows of the area are fitted to their
// content, when the grid can measure text (which is the only way the
// document becomes modified by a format change).
void apply(DataGrid &grid, const QRect &area, const CellStyle &format);

} // namespace cellformat
} // namespace tarvo

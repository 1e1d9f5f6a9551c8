#pragma once

#include "excel/excelsheet.h"

#include <QRect>

namespace tarvo {
class DataGrid;
}

namespace tarvo::excel {

// How a grid range becomes a sheet.
struct GridExportOptions {
    QString fontName = QStringLiteral("宋体"); // the grid's default font
    int fontSize = 9;                          // points
    bool outline = true; // every cell gets thin borders (cells have no border style of their own)
};

// The cells of `range` (grid coordinates, clipped to the grid) as a sheet
// from A1: a text that is a plain decimal number becomes a number shown as
// the same text (numberFromText), every other text stays text; the look of
// each cell (its effective style), column widths (a hidden column has width
// 0 and is hidden), every row's height and the merged areas inside the range.
ExcelSheet sheetFromGrid(const DataGrid &grid, const QRect &range, const GridExportOptions &options);

// Replaces the grid's content with the sheet as the import dialog shows it:
// one fixed row (column letters) and one fixed column (empty) added, so sheet
// row n (from 1) is grid row n and column A is grid column 1; cells carry the
// texts the workbook shows, their look, column widths, hidden columns, row
// heights and merged areas. Raises no text-change notification.
void fillGridFromSheet(const ExcelSheet &sheet, DataGrid &grid);

} // namespace tarvo::excel

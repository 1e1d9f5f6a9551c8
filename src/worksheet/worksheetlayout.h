#pragma once

#include <QString>

namespace tarvo {

class DataGrid;

// The fixed layout of a worksheet grid: what FormCreate sets up on the grid
// and what a new worksheet holds.
namespace worksheetlayout {

QString columnTitle(int col);

// Default row height, automatic and individual row heights, and wrapping in
// the columns that hold free text (2, 3, 4, 5, 10).
void configureGrid(DataGrid &grid, int defaultRowHeight);

// The print copy wraps its name, location and formula columns (2, 3, 5).
void configurePrintGrid(DataGrid &grid, int defaultRowHeight);

// The content of a new worksheet: 51 rows (50 empty data rows), 12 columns,
// titles, the document-info record, widths, alignments, hidden columns 8, 9
// and 11. Done with updates suspended, so it raises no text changes.
void applyNewContent(DataGrid &grid);

} // namespace worksheetlayout
} // namespace tarvo

#pragma once

#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;

// The print copy of a worksheet. PrepareReport fills `pgrid` with a complete
// copy of the worksheet grid (through the grid file format, so texts, styles,
// widths, hidden columns, row heights and merges all come along) and
// transforms it for print, following the worksheet's settings:
//   - PrintRep 1: "*" and "/" outside bracketed annotations print as "×" and
//     "÷", except in subtotal formulas (beginning with "SUB" or "SUN");
//   - PrintDeh 1: rows without a norm code are left out;
//   - subtotal rows ("SUB", then "SUN") of 32 or more formula lines are split
//     into one "!" row per line;
//   - row heights and the grid font from RowHigh, FontName and FontSize.
// Returns the number of rows to print counted from row 0: trailing rows
// without any text are not printed. 1 or less means there is nothing to
// print. The sheet's status sink shows "正在准备报表" and the progress
// meanwhile. The sheet itself is not changed.
int PrepareReport(const Worksheet &sheet, DataGrid &pgrid);

namespace report {

// The formula with every "*" and then every "/" that stands outside a
// bracketed annotation replaced by "×" and "÷". A character is inside an
// annotation when, from it to the end of the text, "]" outnumbers "[".
QString replaceOperatorSigns(const QString &formula);

// Rows to print: the row count less the trailing rows that hold no text in
// any cell (row 0 always counts).
int printedRowCount(const DataGrid &grid);

// Splits each subtotal row whose formula contains `marker` (exact case) and
// has 32 or more lines into rows below it, one per line after the first,
// marked "!" in column 1 with `label` in column 3, and removes the row.
void expandSubtotalRows(DataGrid &grid, const QString &marker, const QString &label);

} // namespace report
} // namespace tarvo

#pragma once

#include "platform/csv.h"

#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;

// A worksheet as CSV, for batch use and exchange: the first record is grid
// row 0 (column titles, and the document-info record in column 11), then one
// record per data row; each record holds columns 1 to ColCount - 1 (the row
// numbers of column 0 are left out).
namespace sheetcsv {

csv::Table toTable(const DataGrid &grid);
// The same written straight to CSV bytes, without an intermediate table.
QByteArray toCsvBytes(const DataGrid &grid);

// Fills a worksheet from CSV text the way a document is opened: the content
// of a new worksheet, then RowCount = number of records, ColCount = the
// larger of 12 and the widest record + 1, the cells, and the number format
// from the document-info record. The grid file's limits on rows, columns and
// cells (gridfile.h) are checked as records arrive, before the grid is
// built, so every sheet read can be saved as a .Fac and read back. Raises no
// text-change notifications; empties the undo history. On failure (no
// records, a broken quote, a limit, memory running out) returns false with
// the reason in *error and leaves the worksheet untouched.
bool fromText(Worksheet &sheet, QStringView text, QString *error);

// Reads a CSV file into a worksheet; on failure the worksheet is untouched
// and *error names the file and the reason.
bool load(Worksheet &sheet, const QString &path, QString *error);
// Writes the worksheet as CSV, atomically; on failure *error names the file.
// A grid that the CSV reader would refuse is not written.
bool save(const DataGrid &grid, const QString &path, QString *error);

} // namespace sheetcsv
} // namespace tarvo

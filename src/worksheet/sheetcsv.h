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

// Fills a worksheet from a table the way a document is opened: the content
// of a new worksheet, then RowCount = number of records, ColCount = the
// larger of 12 and the widest record + 1, the cells, and the number format
// from the document-info record. Raises no text-change notifications.
// Returns false, with the reason in *error, for a table with no records.
bool fromTable(Worksheet &sheet, const csv::Table &table, QString *error);

// Reads a CSV file into a worksheet; on failure the worksheet is untouched
// and *error names the file and the reason.
bool load(Worksheet &sheet, const QString &path, QString *error);
// Writes the worksheet as CSV, atomically; on failure *error names the file.
bool save(const DataGrid &grid, const QString &path, QString *error);

} // namespace sheetcsv
} // namespace tarvo

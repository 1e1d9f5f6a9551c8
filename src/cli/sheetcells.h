#pragma once

#include "excel/excelsheet.h"

#include <QByteArray>

namespace tarvo::cli {

// One workbook sheet's cells as they stand, as CSV: line 1 is the sheet's
// first row and field 1 column A; a number as the shortest text that reads
// back to the same value, a formula as its cached value, a boolean as TRUE
// or FALSE, an error as its text ("#DIV/0!").
QByteArray sheetCellsCsv(const excel::ExcelSheet &sheet);

} // namespace tarvo::cli

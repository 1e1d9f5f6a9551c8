#pragma once

#include "excel/excelsheet.h"

#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;

// The worksheet export: the print copy of the worksheet (PrepareReport:
// operator signs, norm-code filter, subtotal rows split, row heights and
// font from the settings) written as the one sheet "Sheet1" of a workbook.
// The sheet holds columns 0 to 10 and any user columns after the hidden
// system column 11, which stays out (without user columns: 0 to the column
// count - 2), and every row, trailing blank rows included; every cell is
// outlined. A name ending in ".xlsx" writes the
// newer format, anything else Excel 97-2003 (.xls, at most 65 536 rows: a
// longer sheet is refused with a message that proposes .xlsx).
//
// `pgrid` receives the print copy and keeps it. On failure returns false
// with a message naming the file in *error; an existing file is then
// unchanged.
bool ExportWorksheetToExcel(const Worksheet &sheet, DataGrid &pgrid, const QString &path,
                            QString *error);

// The exported range of a print copy as a sheet (no file involved).
excel::ExcelSheet worksheetExportSheet(const DataGrid &pgrid);

} // namespace tarvo

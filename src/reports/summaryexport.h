#pragma once

#include <QString>

namespace tarvo {

class DataGrid;

// A summary table as an Excel workbook: one sheet "Sheet1" holding columns
// 0-6 and every row of the table, with the table's look and widths. A name
// ending in ".xlsx" gives the newer format, any other Excel 97-2003.
namespace summaryexport {

inline const QString kDialogTitle = QStringLiteral("导出到EXCEL");
inline const QString kDialogFilter = QStringLiteral("Excel文件(*.xls)|*.xls");
inline const QString kDefaultSuffix = QStringLiteral("xls");

// Writes the workbook to `path` atomically, replacing a file that exists. On
// failure the file is unchanged and *error names it and the reason.
bool writeWorkbook(const DataGrid &table, const QString &path, QString *error);

} // namespace summaryexport
} // namespace tarvo

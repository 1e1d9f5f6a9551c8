/*
 * Saves a summary table as a workbook by converting a grid range to an Excel sheet.
 */
#include "reports/summaryexport.h"

#include "excel/excelfile.h"
#include "excel/gridexchange.h"
#include "platform/datagrid.h"

namespace tarvo::summaryexport {

bool writeWorkbook(const DataGrid &table, const QString &path, QString *error)
{
    // Columns 0-6 of every row, title row included.
    const QRect range(0, 0, 7, table.rowCount());
    const excel::ExcelSheet sheet = excel::sheetFromGrid(table, range, excel::GridExportOptions());
    return excel::excelfile::save(sheet, path, error);
}

} // namespace tarvo::summaryexport

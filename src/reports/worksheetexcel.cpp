/*
 * Writes the print copy of a worksheet as a workbook. ExportWorksheetToExcel first fills pgrid
 * with PrepareReport, then worksheetExportSheet turns pgrid into one sheet, and excelfile::save
 * writes it to path.
 */
#include "reports/worksheetexcel.h"

#include "excel/excelfile.h"
#include "excel/gridexchange.h"
#include "platform/datagrid.h"
#include "reports/preparereport.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

namespace tarvo {

excel::ExcelSheet worksheetExportSheet(const DataGrid &pgrid)
{
    excel::GridExportOptions options;
    // Font name and size override the export options only when the grid has them set; otherwise
    // the options keep their own values.
    if (!pgrid.fontName().isEmpty())
        options.fontName = pgrid.fontName();
    if (pgrid.fontSize() > 0)
        options.fontSize = pgrid.fontSize();
    options.outline = true;
    // The hidden system column (the document-info record) stays out. With
    // user columns after it, they all go along.
    const bool userColumns = pgrid.colCount() > col::kSystem + 1;
    const QRect range(0, 0, userColumns ? pgrid.colCount() : qMax(0, pgrid.colCount() - 1),
                      pgrid.rowCount());
    excel::ExcelSheet sheet = excel::sheetFromGrid(pgrid, range, options);
    // Removing the column after conversion shifts the user columns left to close the gap.
    if (userColumns)
        sheet.removeColumn(col::kSystem);
    sheet.name = QStringLiteral("Sheet1");
    return sheet;
}

bool ExportWorksheetToExcel(const Worksheet &sheet, DataGrid &pgrid, const QString &path,
                            QString *error)
{
    PrepareReport(sheet, pgrid);
    return excel::excelfile::save(worksheetExportSheet(pgrid), path, error);
}

} // namespace tarvo

/*
 * Turns a loaded Excel sheet into CSV bytes, with one record per row over the full rowCount by
 * colCount area and one field per cell, formatted according to its kind.
 */
#include "cli/sheetcells.h"

#include "excel/numbertext.h"
#include "platform/csv.h"

namespace tarvo::cli {

QByteArray sheetCellsCsv(const excel::ExcelSheet &sheet)
{
    csv::Table table;
    table.reserve(sheet.rowCount());
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList fields;
        fields.reserve(sheet.colCount());
        for (int c = 0; c < sheet.colCount(); ++c) {
            const excel::SheetCell &cell = sheet.cell(r, c);
            switch (cell.kind) {
            case excel::CellKind::Empty:
                fields << QString();
                break;
            case excel::CellKind::Number:
                fields << excel::shortestNumber(cell.number);
                break;
            case excel::CellKind::Boolean:
                // A boolean keeps its value in number: 1 gives TRUE and 0 gives FALSE. Error cells
                // print their text, as text cells do.
                fields << (cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                break;
            case excel::CellKind::Text:
            case excel::CellKind::Error:
                fields << cell.text;
                break;
            }
        }
        table << fields;
    }
    return csv::write(table);
}

} // namespace tarvo::cli

/*
 * Copies rows from a grid loaded from an Excel file into the worksheet, starting below its current
 * row. Each of the seven fields is read from the column letter chosen for it and written into that
 * field's worksheet column. Rows are inserted through the sheet's history, and the whole sheet is
 * recalculated once after the loop.
 */
#include "reports/excelimport.h"

#include "platform/datagrid.h"
#include "platform/gridhistory.h"
#include "worksheet/columns.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

#include <cmath>

namespace tarvo::excelimport {

QStringList fieldNames()
{
    return {QStringLiteral("定额编号"), QStringLiteral("项目名称"), QStringLiteral("部位"),
            QStringLiteral("变量"),     QStringLiteral("计算公式"), QStringLiteral("单位"),
            QStringLiteral("备注")};
}

int targetColumn(int field)
{
    static const int kTargets[kFieldCount] = {col::kCode,    col::kName, col::kPlace, col::kVariable,
                                              col::kFormula, col::kUnit, col::kRemark};
    return field >= 0 && field < kFieldCount ? kTargets[field] : -1;
}

int sourceColumn(const QString &letters)
{
    if (letters.isEmpty())
        return 0;
    // A single letter from A to Z gives 1 to 26. Text that is not found gives -1 + 1 = 0, the same
    // as an empty mapping.
    return int(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").indexOf(letters)) + 1;
}

int mappedCount(const QStringList &letters)
{
    int count = 0;
    for (const QString &l : letters)
        count += l.trimmed().isEmpty() ? 0 : 1;
    return count;
}

int importRows(Worksheet &sheet, const DataGrid &excelGrid, const QStringList &letters,
               double beginRow, double endRow, const std::function<void()> &progress)
{
    int sources[kFieldCount];
    for (int f = 0; f < kFieldCount; ++f)
        sources[f] = sourceColumn(letters.value(f));
    // Row numbers arrive as doubles and are rounded. A begin of 1 or less starts at the first data
    // row, and the end is clipped to the last row of the Excel grid.
    const int first = beginRow > 1 ? int(std::lround(beginRow)) : 1;
    const int lastOfSheet = excelGrid.rowCount() - 1;
    const int last = qMin(int(std::lround(endRow)), lastOfSheet);

    DataGrid &grid = sheet.grid();
    GridHistory &history = sheet.history();
    // p starts at the row after the current cell, or at 1 when no cell is current and y is below
    // 0.
    int p = qMax(0, sheet.currentCell().y()) + 1;
    int imported = 0;
    grid.beginUpdate();
    for (int s = first; s <= last; ++s) {
        // Below the last row there is no row to write into: one is added
        // first, so the sheet row is not lost.
        if (p >= grid.rowCount())
            history.insertRows(grid.rowCount(), p - grid.rowCount() + 1);
        // A blank row is inserted below p before p is written, so the next source row finds an
        // empty row at p + 1.
        history.insertRows(p + 1, 1);
        for (int f = 0; f < kFieldCount; ++f)
            grid.setText(targetColumn(f), p, excelGrid.text(sources[f], s));
        ++imported;
        if (progress)
            progress();
        ++p;
    }
    grid.endUpdate();
    RecalcAll(sheet);
    // Only an import that copied at least one row marks the sheet modified; the recalculation runs
    // either way.
    if (imported > 0)
        sheet.setModified(true);
    return imported;
}

} // namespace tarvo::excelimport

#include "worksheet/bulkedit.h"

#include "worksheet/rowengine.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <algorithm>

namespace tarvo {

void applyEditsAsOneStep(Worksheet &sheet, const QVector<CellEdit> &edits, const QString &label)
{
    if (edits.isEmpty())
        return;
    DataGrid &grid = sheet.grid();
    grid.beginUpdate();
    sheet.history().pasteCells(edits, label);
    const auto formulas = std::count_if(edits.cbegin(), edits.cend(),
                                        [](const CellEdit &e) { return e.col == col::kFormula; });
    if (formulas <= kExactEvaluationLimit) {
        for (const CellEdit &e : edits)
            sheet.handleTextChanged(e.col, e.row);
    } else {
        for (const CellEdit &e : edits) {
            if (e.col != col::kFormula)
                sheet.handleTextChanged(e.col, e.row);
        }
        sheet.setRecalculating(true);
        sheet.dropPassNameIndex();
        CollectVariables(sheet);
        for (const CellEdit &e : edits) {
            if (e.col == col::kFormula)
                EvaluateRow(sheet, e.row);
        }
        sheet.setRecalculating(false);
        sheet.dropPassNameIndex();
    }
    grid.endUpdate();
    sheet.setModified(true);
}

} // namespace tarvo

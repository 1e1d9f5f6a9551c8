/*
 * Writes batches of cell edits under one update lock and then lets the worksheet react to them.
 * applyEditsAsOneStep records the writes as one history step, while rewriteCellsAsOneStep writes
 * the texts straight into the grid for undo and redo. Both pass the same edit list to
 * handleWrittenCells.
 */
#include "worksheet/bulkedit.h"

#include "worksheet/rowengine.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <algorithm>

namespace tarvo {

namespace {

// Handles cells already written, in the order given.
void handleWrittenCells(Worksheet &sheet, const QVector<CellEdit> &edits)
{
    const auto formulas = std::count_if(edits.cbegin(), edits.cend(),
                                        [](const CellEdit &e) { return e.col == col::kFormula; });
    // For example, 200 formula edits are handled one by one, while 201 take the batch path below.
    if (formulas <= kExactEvaluationLimit) {
        for (const CellEdit &e : edits)
            sheet.handleTextChanged(e.col, e.row);
        return;
    }
    for (const CellEdit &e : edits) {
        if (e.col != col::kFormula)
            sheet.handleTextChanged(e.col, e.row);
    }
    // The recalculating flag is raised only around the batch. The summary cache is cleared
    // afterwards, since the quantities may have changed.
    sheet.setRecalculating(true);
    CollectVariables(sheet);
    for (const CellEdit &e : edits) {
        if (e.col == col::kFormula)
            EvaluateRow(sheet, e.row);
    }
    sheet.setRecalculating(false);
    sheet.summaryCache().clear();
}

} // namespace

void applyEditsAsOneStep(Worksheet &sheet, const QVector<CellEdit> &edits, const QString &label)
{
    // An empty list writes nothing and leaves the document unmarked.
    if (edits.isEmpty())
        return;
    DataGrid &grid = sheet.grid();
    grid.beginUpdate();
    sheet.history().pasteCells(edits, label);
    handleWrittenCells(sheet, edits);
    grid.endUpdate();
    sheet.setModified(true);
}

void rewriteCellsAsOneStep(Worksheet &sheet, const QVector<CellEdit> &edits)
{
    if (edits.isEmpty())
        return;
    DataGrid &grid = sheet.grid();
    grid.beginUpdate();
    for (const CellEdit &e : edits)
        grid.setText(e.col, e.row, e.text);
    handleWrittenCells(sheet, edits);
    grid.endUpdate();
    sheet.setModified(true);
}

} // namespace tarvo

#pragma once

#include "platform/gridhistory.h"

#include <QString>
#include <QVector>

namespace tarvo {

class Worksheet;

// Writes many cells as one undoable step under one update lock (no repaint,
// no notification per cell), then handles the written cells as edits in
// sheet order: variables are checked and coloured, formulas evaluate. Up to
// kExactEvaluationLimit formulas evaluate one by one, each seeing the rows
// evaluated before it; beyond that they evaluate as a recalculation pass
// does, against the variables collected once, since collecting them for
// every row is quadratic on a large sheet (F9 brings rows that read changed
// variables up to date). Marks the document when anything was written.
void applyEditsAsOneStep(Worksheet &sheet, const QVector<CellEdit> &edits, const QString &label);

// The same handling for cells that an undo or redo writes again: the texts
// are written under one update lock and handled as the first run did.
void rewriteCellsAsOneStep(Worksheet &sheet, const QVector<CellEdit> &edits);

inline constexpr int kExactEvaluationLimit = 200;

} // namespace tarvo

/*
 * Wraps the formula column of a range of rows in the trimmed affixes, rewriting each row through
 * setText.
 */
#include "reports/formulaaffixes.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <algorithm>

namespace tarvo {

void FormulaAffixes::apply(DataGrid &grid, int top, int bottom) const
{
    const QString l = useLeft ? left.trimmed() : QString();
    const QString r = useRight ? right.trimmed() : QString();
    if (l.isEmpty() && r.isEmpty())
        return;
    // Clamped to rows 1..rowCount-1; a top past bottom writes nothing.
    top = std::max(top, 1);
    bottom = std::min(bottom, grid.rowCount() - 1);
    for (int row = top; row <= bottom; ++row) {
        if (!l.isEmpty()) {
            const QString &f = grid.text(col::kFormula, row);
            grid.setText(col::kFormula, row, parenthesize ? l + u'(' + f + u')' : l + f);
        }
        if (!r.isEmpty()) {
            // Read again after the left write, so the right affix wraps the already prefixed text:
            // 2+3 becomes 1.05*(2+3), then (1.05*(2+3))*2.
            const QString &f = grid.text(col::kFormula, row);
            grid.setText(col::kFormula, row, parenthesize ? u'(' + f + u')' + r : f + r);
        }
    }
}

} // namespace tarvo

#pragma once

#include <QString>

namespace tarvo {

class DataGrid;

// Text added before and after the formulas (column 5) of a range of rows.
// An affix counts only when its box is ticked and its text is not blank; it
// is used trimmed. With `parenthesize` the formula is put in brackets before
// each affix: "1.05*" and "*2" on 2+3 give (1.05*(2+3))*2, without it
// 1.05*2+3*2.
struct FormulaAffixes {
    bool useLeft = false;
    QString left;
    bool useRight = false;
    QString right;
    bool parenthesize = false;

    // Writes the affixed formulas of rows top..bottom (clamped to the data
    // rows) into `grid` through setText, so each write notifies the
    // worksheet and the row is evaluated at once; a row that gets both
    // affixes is written, and evaluated, twice. No other row is evaluated.
    void apply(DataGrid &grid, int top, int bottom) const;
};

} // namespace tarvo

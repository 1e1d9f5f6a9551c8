#pragma once

namespace tarvo {

class DataGrid;
struct SheetDiff;

// The table of a worksheet comparison, shaped like the summaries' tables so
// it shows, prints and exports the same way: one row per added, removed,
// changed or moved row (变化, 原行, 新行, the key, both formulas, both
// quantities, the deltas of quantity and 合价), then a tinted "按项目汇总" row
// and one row per item whose totals changed.
namespace comparetable {

void build(const SheetDiff &diff, DataGrid &out);

// Columns of the table (column 0 numbers the rows).
enum : int {
    kChange = 1, kRowBefore, kRowAfter, kCode, kName, kPlace,
    kFormulaBefore, kFormulaAfter, kQuantityBefore, kQuantityAfter, kQuantityDelta, kTotalDelta,
    kColumnCount
};

} // namespace comparetable

} // namespace tarvo

#pragma once

namespace tarvo {

class Worksheet;

// The whole-sheet passes. Both collect the variables once, hold the grid's
// update lock (no repainting, no text-change notifications), evaluate rows
// from top to bottom while the status sink shows the pass's text in panel 1
// and its progress, fit the row heights once at the end, and restore
// everything afterwards.
//
// RecalcAll evaluates every data row ("全部重算", F9).
void RecalcAll(Worksheet &sheet);

// RecalcOptimized evaluates only the rows that read other rows (a row
// function in the formula as stored) and the rows that have a formula but no
// quantity ("优化重算", before printing and before a first save).
void RecalcOptimized(Worksheet &sheet);

} // namespace tarvo

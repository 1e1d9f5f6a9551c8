#pragma once

#include "settings/settings.h"
#include "worksheet/worksheet.h"

namespace tarvo::bench {

// Fills a new worksheet with `rows` data rows of realistic take-off content:
// chapters, items with norm codes and prices, locations, annotated arithmetic
// in the letter case and brackets users type, one row in five using a
// variable, one in fifty a SUM over a family of variables, one in a hundred
// each a SUMJ and a SUMU, and a SUB subtotal block every few hundred rows.
// The same seed gives the same sheet. Raises no text-change notifications;
// quantities are left empty for a recalculation to fill.
void generateSheet(Worksheet &sheet, int rows, unsigned seed);

// A generated sheet after one full recalculation, as a user sees it once
// it is open: what the benchmarks of edits, passes and tools start from.
struct RecalculatedSheet {
    explicit RecalculatedSheet(int rows, unsigned seed = 42);
    Settings settings;
    Worksheet sheet{settings};

    // The same sheet shown but not yet recalculated.
    struct Unrecalculated {
        explicit Unrecalculated(int rows, unsigned seed = 42);
        Settings settings;
        Worksheet sheet{settings};
    };
};

} // namespace tarvo::bench

#pragma once

namespace tarvo {
class Worksheet;
}

namespace tarvo::bench {

// Fills a new worksheet with `rows` data rows of realistic take-off content:
// chapters, items with norm codes and prices, locations, annotated arithmetic
// in the letter case and brackets users type, one row in five using a
// variable, one in fifty a SUM over a family of variables, one in a hundred
// each a SUMJ and a SUMU, and a SUB subtotal block every few hundred rows.
// The same seed gives the same sheet. Raises no text-change notifications;
// quantities are left empty for a recalculation to fill.
void generateSheet(Worksheet &sheet, int rows, unsigned seed);

} // namespace tarvo::bench

#pragma once

namespace tarvo {

class Worksheet;

// Evaluates one data row: normalises its formula and writes it back, removes
// annotations, expands the row functions, evaluates the rest against the
// worksheet's variables and writes the quantity (column 6) in the number
// format, tinted with the Amount colour, and the total price (column 9).
// A formula that cannot be evaluated, or whose total price is beyond range,
// gives "公式错误". Texts written here raise no text-change notifications.
// Within a recalculation pass the variables are those collected when it
// began; outside one, each name takes the displayed quantity of the topmost
// row defining it now, and evaluating in the last-but-one row while it is
// current appends a row.
void EvaluateRow(Worksheet &sheet, int row);

// Rebuilds the variable table: "0" first, then every data row's column-4 name
// with its displayed quantity (0 when that is not a number).
void CollectVariables(Worksheet &sheet);

// The text shown in the quantity cell when a formula cannot be evaluated.
inline constexpr char16_t kFormulaError[] = u"公式错误";

} // namespace tarvo

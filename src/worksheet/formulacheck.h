#pragma once

#include <QString>
#include <QVector>

namespace tarvo {

class NameIndex;
class VariableRows;
class Worksheet;

// What a formula check can find in a row.
enum class FindingKind {
    UndefinedName,     // a name the formula uses that no row defines
    DuplicateVariable, // a variable defined in more than one row
    EmptySum,          // a SUM-family call that matches no row
    ChapterFormula,    // a chapter row ("*" in 定额编号) with a formula
    StrayText,         // text outside [ ] that is not part of the formula
    UnitShape,         // a product of more lengths than the unit has dimensions
    Unevaluable,       // the formula gives "公式错误" for a reason not named above
};

// One finding: the row it is about and a message for the user.
struct Finding {
    int row = 0;
    FindingKind kind = FindingKind::Unevaluable;
    QString message;
};

// Checks the formulas of a worksheet without changing it: every data row in
// order, each row's findings in the order of the kinds above. Linear in the
// size of the sheet apart from the row functions' own reading.
QVector<Finding> CheckFormulas(Worksheet &sheet);

// Checks one row against the sheet as it stands (as the user types);
// `variables` and `names` may be given when many rows are checked against
// one state of the sheet.
QVector<Finding> CheckRow(Worksheet &sheet, int row, const VariableRows *variables = nullptr,
                          NameIndex *names = nullptr);

} // namespace tarvo

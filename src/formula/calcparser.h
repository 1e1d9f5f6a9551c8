#pragma once

#include "formula/calcnode.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace tarvo {

class NameResolver;

// The result of parsing one formula.
struct ParsedFormula {
    std::vector<CalcNode> nodes;       // postfix order; empty when parsing failed
    std::vector<long double> constants;
    int stackNeeded = 0;               // values the evaluation stack must hold
    bool ok = false;
    QString error;                     // reason when !ok
};

// Parses a formula, ASCII letters in any case, resolving variable names
// through names. Reuses the vectors of out (their capacity
// survives). Nesting deeper than maxNesting is an error. The error texts are
// those TCalcClass::errorText() documents.
void parseFormula(QStringView text, const NameResolver &names, int maxNesting, ParsedFormula &out);

// The kind of a function name (any ASCII letter case), Variable when it is
// none.
CalcKind functionKind(QStringView name);
// The function names in table order.
QStringList calcFunctionNames();
// The variable names a formula (ASCII letters lower case) uses, in order of
// first use, read with the parser's own rules for numbers and names.
QStringList calcVariableNames(QStringView text);

} // namespace tarvo

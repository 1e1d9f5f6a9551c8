#pragma once

#include "formula/calcparser.h"
#include "formula/calcresult.h"
#include "formula/nametable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>


namespace tarvo {

// The expression evaluator of a worksheet: turns one arithmetic formula into
// a number, in extended precision (long double).
//
// A formula knows numbers (digits, optional "." and digits, optional exponent),
// variables, + - * / ^, parentheses and a fixed table of functions (cos sin tan
// ctg sec cosec in degrees, arcsin arccos arctg/arctan arcctg giving degrees,
// abs sgn/sign sqrt sqr ln/log exp int, sh/sinh ch/cosh th/tanh cth/coth sech).
// Letters are not case-sensitive. Unary "-" and "+" stand only at the start of
// the formula or right after "("; a "-" there directly before a digit belongs
// to the number, so -3^2 is 9 while -a^2 is -(a^2). The operand of "^" is a
// number or a variable, optionally in one pair of parentheses; powers chain
// from the left (2^3^2 = 64).
//
// Usage: setFormula(), setVariables() (which parses the formula again against
// the new names), then evaluate() with one value per name, as often as needed.
// The formula is parsed once per assignment; evaluation reuses the parsed
// nodes and does no name lookup.
//
// Failures are values, never exceptions: a formula that does not parse leaves
// no parsed form, hasError() and errorText() say why, and evaluate() returns
// CalcFailure::NoFormula. Arithmetic failures (division by zero, domain
// errors, overflow) and names that are neither functions nor variables with a
// value make evaluate() fail as well.
//
// Limits: parentheses and function calls nest at most kMaxNesting deep (deeper
// is a parse error); formulas of any length parse and evaluate without deep
// recursion, so a chain of a million terms is fine.
//
// Not thread-safe; one object per worksheet.
class TCalcClass
{
public:
    static constexpr int kMaxNesting = 256;

    // The formula is "0" and there are no variables.
    TCalcClass();

    // Stores the text and parses it. Never fails
    // towards the caller: a parse error is kept in hasError()/errorText().
    void setFormula(const QString &text);
    // The same, resolving names through the given resolver instead of the
    // variable list (a worksheet looking up only the names a formula uses);
    // the next setVariables() parses again.
    void setFormula(const QString &text, const NameResolver &names);
    // The formula as last set, ASCII letters in lower case.
    QString formula() const;

    // Replaces the variable names and parses the formula again, so every name
    // is resolved against the new list. Position i of the list is entry i of
    // the values given to evaluate(). Names match without regard to ASCII
    // letter case; when a name occurs twice the first position wins.
    void setVariables(const QStringList &names);
    const QStringList &variables() const { return mVariables; }

    // Evaluates the parsed formula. values[i] is the value of variables()[i];
    // a variable whose position has no entry fails with UnknownName.
    CalcResult evaluate(const QVector<long double> &values) const;
    CalcResult evaluate(const long double *values, qsizetype count) const;
    CalcResult evaluate() const { return evaluate(nullptr, 0); }

    // True when the last assignment parsed (there is something to evaluate).
    bool hasTree() const { return mTree.ok; }
    // True when the last assignment failed to parse.
    bool hasError() const { return !mTree.ok; }
    // The reason of the last parse error: "错误的号码？" for a malformed number,
    // "公式嵌套过深" when nesting exceeds the limit, otherwise "公式错误".
    // Empty when the formula parsed.
    const QString &errorText() const { return mTree.error; }

    // The function names the evaluator knows, lower case, in table order.
    static QStringList functionNames();
    // True when the name (any letter case) is one of functionNames().
    static bool isFunctionName(QStringView name);

private:
    void parse();

    QString mFormula;
    QStringList mVariables;
    NameTable mNames;
    ParsedFormula mTree;
    bool mParsedWithList = true; // mTree resolved its names through mNames
};

} // namespace tarvo

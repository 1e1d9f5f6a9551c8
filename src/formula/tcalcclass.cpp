/*
 * Holds one formula with its parsed node list and evaluates that list on a value stack.
 * setFormula() and setVariables() both end in a parse that refreshes mTree. mParsedWithList
 * records whether the last parse used the variable table or an outside resolver, so setVariables()
 * with an unchanged list parses again only in the second case. evaluate() walks mTree.nodes once
 * in order: it pushes numbers and variable values, replaces the top entries with each operator's
 * result, and stops at the first failure.
 */
#include "formula/tcalcclass.h"

#include "formula/calcmath.h"
#include "formula/calcparser.h"

#include <cmath>

namespace tarvo {

TCalcClass::TCalcClass()
{
    setFormula(QStringLiteral("0"));
}

void TCalcClass::setFormula(const QString &text)
{
    mFormula = text;
    parse();
}

void TCalcClass::setFormula(const QString &text, const NameResolver &names)
{
    mFormula = text;
    // The resolver is used only for this parse and is not kept. Clearing mParsedWithList makes the
    // next setVariables() parse again, even with the same list.
    parseFormula(mFormula, names, kMaxNesting, mTree);
    mParsedWithList = false;
}

QString TCalcClass::formula() const
{
    // Only A to Z are lowered; every other character stays as typed.
    QString lowered = mFormula;
    const qsizetype n = lowered.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = lowered.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            lowered[i] = QChar(char16_t(c + 32));
    }
    return lowered;
}

void TCalcClass::setVariables(const QStringList &names)
{
    // The same names resolve the same way: no need to parse again.
    if (names == mVariables) {
        // Equal lists map names to the same positions, so a tree parsed against mNames is still
        // right; one parsed with an outside resolver is not.
        if (!mParsedWithList)
            parse();
        return;
    }
    mVariables = names;
    mNames.assign(names);
    parse();
}

void TCalcClass::parse()
{
    parseFormula(mFormula, mNames, kMaxNesting, mTree);
    mParsedWithList = true;
}

CalcResult TCalcClass::evaluate(const QVector<long double> &values) const
{
    return evaluate(values.constData(), values.size());
}

CalcResult TCalcClass::evaluate(const long double *values, qsizetype count) const
{
    using namespace calcmath;
    using namespace calckind;
    if (!mTree.ok)
        return CalcResult::failed(CalcFailure::NoFormula);

    // Up to 64 stack entries live in a local array; the parser's stackNeeded decides when a heap
    // vector is used instead.
    constexpr int kLocalStack = 64;
    long double local[kLocalStack];
    std::vector<long double> spill;
    long double *stack = local;
    if (mTree.stackNeeded > kLocalStack) {
        spill.resize(std::size_t(mTree.stackNeeded));
        stack = spill.data();
    }

    // top starts below the array. Number and Variable push one entry, binary operators pop one and
    // overwrite the new top, and unary operators overwrite the top in place.
    int top = -1; // index of the topmost value
    for (const CalcNode &node : mTree.nodes) {
        long double r;
        switch (node.op) {
        case Number:
            stack[++top] = mTree.constants[std::size_t(node.arg)];
            continue;
        case Variable:
            // An index beyond the given values, or a non-finite value, counts as an unknown name,
            // so evaluate() with no values fails on any variable.
            if (node.arg >= count || !std::isfinite(values[node.arg]))
                return CalcResult::failed(CalcFailure::UnknownName);
            stack[++top] = values[node.arg];
            continue;
        case Unresolved:
            return CalcResult::failed(CalcFailure::UnknownName);
        case HugeNumber:
            return CalcResult::failed(CalcFailure::Overflow);
        case Plus:
            --top;
            r = stack[top] + stack[top + 1];
            break;
        case Minus:
            --top;
            // For "a-b" the nodes push a and then b; Minus drops top to a's slot and stores a-b
            // there.
            r = stack[top] - stack[top + 1];
            break;
        case Times:
            --top;
            r = stack[top] * stack[top + 1];
            break;
        case Divide:
            --top;
            // Only an exact zero fails here. A tiny nonzero divisor still divides, and an infinite
            // quotient is caught after the switch.
            if (stack[top + 1] == 0)
                return CalcResult::failed(CalcFailure::DivisionByZero);
            r = stack[top] / stack[top + 1];
            break;
        case Power: {
            --top;
            // power() returns a CalcResult, so its own failures are passed through unchanged.
            const CalcResult p = power(stack[top], stack[top + 1]);
            if (!p)
                return p;
            r = p.value();
            break;
        }
        case Negate: r = -stack[top]; break;
        case Cos: r = cosDegrees(stack[top]); break;
        case Sin: r = sinDegrees(stack[top]); break;
        case Abs: r = fabsl(stack[top]); break;
        case Sgn: r = stack[top] > 0 ? 1.0L : (stack[top] < 0 ? -1.0L : 0.0L); break;
        case ArcTg: r = arctgDegrees(stack[top]); break;
        // Computed as the complement of arctg: arcctg(1) is 90 - 45 = 45 degrees.
        case ArcCtg: r = 90.0L - arctgDegrees(stack[top]); break;
        case Th: r = hyperbolicTangent(stack[top]); break;
        case Sech: r = hyperbolicSecant(stack[top]); break;
        case Int: r = truncl(stack[top]); break;
        case Sqr: r = stack[top] * stack[top]; break;
        // Functions whose result can fail return a CalcResult and are handled in this inner
        // switch. An op with no case here fails as NoFormula.
        default: {
            CalcResult f = 0.0L;
            switch (node.op) {
            case Tan: f = tanDegrees(stack[top]); break;
            case Ctg: f = ctgDegrees(stack[top]); break;
            case Sec: f = secDegrees(stack[top]); break;
            case Cosec: f = cosecDegrees(stack[top]); break;
            case ArcSin: f = arcsinDegrees(stack[top]); break;
            case ArcCos: f = arccosDegrees(stack[top]); break;
            case Sqrt: f = squareRoot(stack[top]); break;
            case Ln: f = naturalLog(stack[top]); break;
            case Exp: f = exponential(stack[top]); break;
            case Sh: f = hyperbolicSine(stack[top]); break;
            case Ch: f = hyperbolicCosine(stack[top]); break;
            case Cth: f = hyperbolicCotangent(stack[top]); break;
            default: f = CalcResult::failed(CalcFailure::NoFormula); break;
            }
            if (!f)
                return f;
            r = f.value();
            break;
        }
        }
        // Overflow is a failure where it happens: a later 1/x or sgn(x)
        // must not turn an infinite intermediate into a plausible number.
        if (!std::isfinite(r))
            return checked(r);
        stack[top] = r;
    }
    // After the last node, the bottom entry of the stack holds the formula's value.
    return stack[0];
}

QStringList TCalcClass::functionNames()
{
    return calcFunctionNames();
}

bool TCalcClass::isFunctionName(QStringView name)
{
    // Names longer than 16 characters are rejected before the table lookup; a name not in the
    // table comes back as Variable.
    if (name.size() > 16)
        return false;
    return functionKind(name) != calckind::Variable;
}

} // namespace tarvo

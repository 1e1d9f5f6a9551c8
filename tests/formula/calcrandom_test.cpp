// Randomised checks of the evaluator: generated formulas with a known value,
// and mutated formulas that must never crash or give a non-finite number.
#include "formula/numberformat.h"
#include "formula/tcalcclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace tarvo;

namespace {

// An expression written with as few parentheses as the grammar allows, and
// its value computed directly in the same order as it is written.
struct Generated {
    // The formula as written. It may use variables, whose values come from
    // FormulaGenerator::values().
    QString text;
    // Built from the values of the parts, applying the operations in the same left-to-right order
    // as the text.
    long double value = 0;
    // Set when any division inside has a zero divisor. The test then expects DivisionByZero and
    // does not compare value.
    bool divides0 = false;
    // wrap compares this with the level the position needs. A lower level gets parentheses, so a
    // sum on the right of "-" becomes "a-(b+c)".
    int level = 2; // 0 sum, 1 product, 2 atom
};

// Builds random formulas with known results. The seed is fixed, so each run produces the same
// sequence.
class FormulaGenerator
{
public:
    explicit FormulaGenerator(unsigned seed) : mRng(seed) {}

    // names() and values() are parallel: name i is given value i. Index 0, the name "0" with value
    // 0, is never used by atom.
    static const QStringList &names() { static const QStringList n{"0", "a", "Wall_2", "h"}; return n; }
    static const QVector<long double> &values() { static const QVector<long double> v{0, 2.5L, -3, 0.25L}; return v; }

    // At depth 0, or with chance 3 in 10, the result is an atom. Otherwise two shallower
    // expressions are joined, with half the chance for "+"/"-" and half for "*"/"/". The left
    // operand of a sum is never wrapped because sums group from the left. A right operand needs a
    // higher level, so "8/(2*2)" keeps its parentheses and gives 2.
    Generated expression(int depth)
    {
        if (depth == 0 || pick(10) < 3)
            return atom(depth);
        Generated l = expression(depth - 1);
        Generated r = expression(depth - 1);
        Generated g;
        g.divides0 = l.divides0 || r.divides0;
        switch (pick(4)) {
        case 0:
        case 1: {
            const bool plus = pick(2) == 0;
            g.text = l.text + (plus ? "+" : "-") + wrap(r, 1);
            g.value = plus ? l.value + r.value : l.value - r.value;
            g.level = 0;
            break;
        }
        default: {
            const bool times = pick(2) == 0;
            g.text = wrap(l, 1) + (times ? "*" : "/") + wrap(r, 2);
            // The failure is expected even when the quotient would be multiplied by 0 or otherwise
            // hidden later.
            if (!times && r.value == 0)
                g.divides0 = true;
            g.value = times ? l.value * r.value : (r.value == 0 ? 0 : l.value / r.value);
            g.level = 1;
            break;
        }
        }
        return g;
    }

private:
    // Uniform in 0..n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRng); }

    static QString wrap(const Generated &g, int level)
    {
        // An atom (level 2) is never wrapped. A sum (level 0) in a product position becomes
        // "(a+h)".
        return g.level >= level ? g.text : "(" + g.text + ")";
    }

    Generated atom(int depth)
    {
        Generated g;
        // At depth 0 only cases 0 to 3 can be chosen, none of which calls expression, so recursion
        // stops there. At higher depths cases 4 to 6 nest a shallower expression.
        switch (pick(depth > 0 ? 7 : 4)) {
        case 0:
        case 1: { // quarters are exact in binary and in decimal
            // 0 to 80 quarters gives values 0 to 20 in steps of 0.25. Whole values are written
            // without decimals and the rest with two: 8 quarters gives "2", 9 gives "2.25".
            const int quarters = pick(81);
            g.value = quarters / 4.0L;
            g.text = QString::number(double(g.value), 'f', quarters % 4 == 0 ? 0 : 2);
            break;
        }
        case 2: {
            // Picks 1 to 3, never the "0" name. The upper-case variant checks that names match in
            // any letter case.
            const int i = 1 + pick(3);
            g.value = values()[i];
            g.text = names()[i];
            if (pick(2))
                g.text = g.text.toUpper();
            break;
        }
        case 3: { // a number or variable to a small whole power
            // atom(0) cannot recurse but can be a power itself, as in "a^2^2". Its value squares
            // the base's value, which reads the chain from the left as the evaluator does.
            const Generated base = atom(0);
            const int e = pick(3);
            g.value = e == 0 ? 1 : (e == 1 ? base.value : base.value * base.value);
            g.text = wrap(base, 2) + "^" + QString::number(e);
            // A negative base must be parenthesised to stay one operand.
            if (base.value < 0 || base.text.startsWith(u'-'))
                g.text = "(" + base.text + ")^" + QString::number(e);
            break;
        }
        case 4: { // negation of a whole term
            // g = inner carries divides0 over from the wrapped expression. The same holds in the
            // two cases below.
            Generated inner = expression(depth - 1);
            g = inner;
            g.text = "(- " + wrap(inner, 1) + ")";
            g.value = -inner.value;
            break;
        }
        case 5: {
            Generated inner = expression(depth - 1);
            g = inner;
            switch (pick(3)) {
            case 0: g.text = "abs(" + inner.text + ")"; g.value = fabsl(inner.value); break;
            case 1: g.text = "SQR(" + inner.text + ")"; g.value = inner.value * inner.value; break;
            // truncl rounds toward zero, like int(-2.7) giving -2 in the evaluator tests.
            default: g.text = "int(" + inner.text + ")"; g.value = truncl(inner.value); break;
            }
            break;
        }
        default: {
            Generated inner = expression(depth - 1);
            g = inner;
            g.text = "(" + inner.text + ")";
            break;
        }
        }
        // Every case ends in a closing parenthesis or is one number, name or power, so each counts
        // as an atom wherever it is placed.
        g.level = 2;
        return g;
    }

    std::mt19937 mRng;
};

// Checks what must hold for any input. The stored formula keeps the input's length, and exactly
// one of tree and error is present. A missing tree comes with an error text and NoFormula. A
// success is finite and is formatted without an 'e' or an 'n', ruling out exponents, inf and nan.
// A failure carries a code other than None.
void checkInvariants(const TCalcClass &calc, const QString &formula, const QVector<long double> &values)
{
    ASSERT_EQ(calc.formula().size(), formula.size());
    ASSERT_NE(calc.hasTree(), calc.hasError());
    const CalcResult r = calc.evaluate(values);
    if (!calc.hasTree()) {
        ASSERT_FALSE(calc.errorText().isEmpty());
        ASSERT_EQ(r.failure(), CalcFailure::NoFormula);
    }
    if (r.ok()) {
        ASSERT_TRUE(std::isfinite(r.value())) << formula.toStdString();
        const QString shown = formatNumber(r.value(), u"0.00");
        ASSERT_FALSE(shown.contains(u'e') || shown.contains(u'n')) << shown.toStdString();
    } else {
        ASSERT_NE(r.failure(), CalcFailure::None);
    }
}

} // namespace

TEST(TCalcClassRandom, GeneratedFormulasGiveTheirValue)
{
    FormulaGenerator gen(12345);
    TCalcClass calc;
    calc.setVariables(FormulaGenerator::names());
    for (int i = 0; i < 100000; ++i) {
        // Depth cycles through 1 to 6.
        const Generated g = gen.expression(1 + i % 6);
        calc.setFormula(g.text);
        ASSERT_TRUE(calc.hasTree()) << g.text.toStdString();
        const CalcResult r = calc.evaluate(FormulaGenerator::values());
        if (g.divides0) {
            ASSERT_EQ(r.failure(), CalcFailure::DivisionByZero) << g.text.toStdString();
        } else {
            ASSERT_TRUE(r.ok()) << g.text.toStdString();
            // An exact comparison, so the evaluator must do the same long double operations in the
            // same order as the generator.
            ASSERT_EQ(r.value(), g.value) << g.text.toStdString();
        }
    }
}

TEST(TCalcClassRandom, MutatedFormulasNeverCrash)
{
    // The alphabet mixes formula characters with full-width parentheses, a CJK character,
    // brackets, a comma and a tab, all of which the parser must refuse without failing.
    const QString alphabet = QStringLiteral("0123456789.eE+-*/^() _aAsinqrtlgxcohb,[]{}%（）。中\t");
    const QStringList seeds{
        "3.6*2.4+0.24*(1.5+2)", "(3.75+1.019*2+2.88*4-0.8*6)*0.15", "-3^2", "2^(-1)", "sin(30)*a",
        "arcctg(1)/h", "1e3-2.5e-2", "sqrt(sqr(-3))", "((1+2)*(3-4))/5", "int(-2.7)+sgn(0)",
    };
    std::mt19937 rng(4242);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    FormulaGenerator gen(777);
    TCalcClass calc;
    const QVector<long double> full = FormulaGenerator::values();
    // Only two values, so any formula using "Wall_2" or "h" needs a value past the end of the
    // list. "a" becomes 1e4000, far beyond what a double can hold.
    const QVector<long double> partial{0, 1e4000L};

    for (int i = 0; i < 300000; ++i) {
        // Odd iterations mutate a fixed seed formula. Even ones mutate a generated formula of
        // depth 0 to 4.
        QString f = i % 2 ? seeds[pick(int(seeds.size()))] : gen.expression(pick(5)).text;
        const int mutations = 1 + pick(4);
        for (int m = 0; m < mutations; ++m) {
            // With an empty f the position is 0, which insert accepts. The remove and overwrite
            // cases skip an empty f themselves.
            const int at = f.isEmpty() ? 0 : pick(int(f.size()));
            switch (pick(5)) {
            case 0: f.insert(at, alphabet[pick(int(alphabet.size()))]); break;
            case 1: if (!f.isEmpty()) f.remove(at, 1); break;
            // Inserts a copy of up to 7 characters from anywhere in f. The start may equal
            // f.size(), and then mid gives an empty string.
            case 2: f.insert(at, f.mid(pick(int(f.size()) + 1), pick(8))); break;
            case 3: if (!f.isEmpty()) f[at] = alphabet[pick(int(alphabet.size()))]; break;
            default: f.insert(at, QChar(char16_t(pick(0x10000)))); break; // anything, lone surrogates too
            }
        }
        // Every 1000 iterations the names are reset. Every 3000 the list is emptied, so any name
        // is unknown.
        if (i % 1000 == 0)
            calc.setVariables(i % 3000 == 0 ? QStringList{} : FormulaGenerator::names());
        calc.setFormula(f);
        // Four in five evaluations use the full value list. The rest use the short one.
        checkInvariants(calc, f, i % 5 ? full : partial);
    }
}

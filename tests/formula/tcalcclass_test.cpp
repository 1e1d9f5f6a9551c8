/*
 * Table-driven tests for TCalcClass. setVariables gives the names that formulas may use, and
 * setFormula parses the text into a tree or sets an error. evaluate then takes values matched to
 * the names by index and returns a CalcResult that holds a number or a CalcFailure. A parse error
 * leaves no tree, and evaluation then reports NoFormula. Arithmetic failures keep the tree and
 * leave the error flag clear. Names may be set before or after the formula, and a change of names
 * re-resolves the stored tree.
 */
#include "formula/tcalcclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace tarvo;

namespace {

// Expected outcome of one formula: a number, a failure of some kind, or a
// parse error (which shows up as NoFormula at evaluation).
struct Case {
    const char16_t *formula;
    // Set when the formula must evaluate to this number. When empty, the failure field names the
    // expected failure.
    std::optional<long double> value;
    CalcFailure failure = CalcFailure::None;
};

Case num(const char16_t *f, long double v) { return {f, v, CalcFailure::None}; }
Case fails(const char16_t *f, CalcFailure why) { return {f, std::nullopt, why}; }
// A parse error shows up only as NoFormula at evaluation, so that is the code stored for it.
Case noParse(const char16_t *f) { return {f, std::nullopt, CalcFailure::NoFormula}; }

// The tolerance is relative for large values and absolute below 1. For example, an expected 1000
// allows 1e-14 and an expected 0.5 allows 1e-17. A failed ASSERT here ends only this helper.
void expectValue(const CalcResult &r, long double expected)
{
    ASSERT_TRUE(r.ok()) << "failed: " << r.failureText().toStdString();
    const long double tolerance = 1e-17L * std::max(1.0L, fabsl(expected));
    EXPECT_LE(fabsl(r.value() - expected), tolerance)
        << "got " << double(r.value()) << ", expected " << double(expected);
}

// One TCalcClass is reused for every row, so each setFormula must fully replace the previous tree
// and error. The default empty names and values suit formulas with literals only.
void runTable(const std::vector<Case> &cases, const QStringList &names = {},
              const QVector<long double> &values = {})
{
    TCalcClass calc;
    calc.setVariables(names);
    for (const Case &c : cases) {
        const QString formula = QString::fromUtf16(c.formula);
        SCOPED_TRACE(formula.toStdString());
        calc.setFormula(formula);
        const CalcResult r = calc.evaluate(values);
        if (c.value) {
            EXPECT_FALSE(calc.hasError()) << calc.errorText().toStdString();
            expectValue(r, *c.value);
        } else {
            EXPECT_FALSE(r.ok()) << "got " << double(r.value());
            EXPECT_EQ(r.failure(), c.failure);
            // Only parse errors set the error flag; arithmetic failures do not.
            EXPECT_EQ(calc.hasError(), c.failure == CalcFailure::NoFormula);
            // A row that fails in arithmetic must still have parsed, so it keeps its tree.
            EXPECT_EQ(calc.hasTree(), c.failure != CalcFailure::NoFormula);
        }
    }
}

QString repeated(const QString &piece, int count)
{
    QString s;
    // Reserving first avoids repeated reallocation when building strings of a million pieces.
    s.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

} // namespace

TEST(TCalcClass, StartsWithFormulaZero)
{
    TCalcClass calc;
    // A fresh object already holds a parsed "0", so evaluate works before any setFormula.
    EXPECT_EQ(calc.formula(), "0");
    EXPECT_TRUE(calc.hasTree());
    expectValue(calc.evaluate(), 0);
}

TEST(TCalcClass, Numbers)
{
    // Literals need digits on both sides of a decimal point and a complete exponent. An underflow
    // such as 1e-5000 gives 0, while an overflow such as 1e5000 is a failure.
    runTable({
        num(u"1e3", 1000),
        num(u"1E3", 1000),
        num(u"2.5e-3", 0.0025L),
        num(u"1e+2", 100),
        num(u"007", 7),
        num(u" 2 +  3 ", 5),
        // Extended precision: double would lose the 1 and leave 0.3's error.
        num(u"9223372036854775808+1-9223372036854775808", 1),
        num(u"1e-5000", 0),
        fails(u"1e5000", CalcFailure::Overflow),
        noParse(u"1."),
        noParse(u"1.e5"),
        noParse(u"2e"),
        noParse(u"2e+"),
        noParse(u"2e-x"),
        noParse(u"1..2"),
        noParse(u"1.2.3"),
        noParse(u".5"),
        noParse(u"1,5"),
    });
}

// Values are compared exactly, so each decimal literal must round to the same long double the
// compiler makes from the same text.
TEST(TCalcClass, NumbersAreCorrectlyRoundedToExtended)
{
    const struct {
        const char16_t *text;
        long double value;
    } cases[] = {
        {u"3.6", 3.6L},
        {u"0.1", 0.1L},
        {u"2.675", 2.675L},
        {u"123456789.123456789", 123456789.123456789L},
        {u"1e-30", 1e-30L},
        {u"6.02214076e23", 6.02214076e23L},
        {u"12345678901234567890123", 12345678901234567890123.0L},
        {u"0.000000000000000000000000000000012345", 0.000000000000000000000000000000012345L},
        {u"1.7976931348623157e308", 1.7976931348623157e308L},
        {u"1e4000", 1e4000L},
    };
    TCalcClass calc;
    for (const auto &c : cases) {
        calc.setFormula(QString::fromUtf16(c.text));
        const CalcResult r = calc.evaluate();
        ASSERT_TRUE(r.ok()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(r.value(), c.value) << QString::fromUtf16(c.text).toStdString();
    }

    // A literal far longer than any mantissa still rounds correctly.
    calc.setFormula("0." + QString(5000, u'3'));
    EXPECT_EQ(calc.evaluate().value(), 1.0L / 3.0L);
}

TEST(TCalcClass, PrecedenceAndAssociativity)
{
    // "8/2/2" equal to 2 and "10-4-3" equal to 3 show that equal-precedence operators group from
    // the left.
    runTable({
        num(u"2+3*4", 14),
        num(u"(2+3)*4", 20),
        num(u"8/2/2", 2),
        num(u"10-4-3", 3),
        num(u"2*3+4*5", 26),
        num(u"2+12/4*3", 11),
        num(u"((7))", 7),
        num(u"(1+2)*(3+4)/(5-2)", 7),
        num(u"3.6*2.4+0.24*(1.5+2)", 9.48L),
    });
}

TEST(TCalcClass, PowerRule)
{
    // "2^3^2" equal to 64 shows that power chains group from the left. "-3^2" equal to 9 shows
    // that a leading minus belongs to the number before the power. An exponent may only be a
    // number, a variable, or one in parentheses, optionally a signed number; "2^(1+1)", "2^((2))"
    // and "2^(-a)" are refused. "(-1)^3e9" fails because the exponent is outside the whole-number
    // range where a negative base is allowed.
    runTable({
        num(u"2^3^2", 64),
        num(u"-3^2", 9),
        num(u"-(3)^2", -9),
        num(u"(-2)^2", 4),
        num(u"(-2)^3", -8),
        num(u"2^(-1)", 0.5),
        num(u"2*3^2", 18),
        num(u"sin(30)^2", 0.25),
        num(u"0^0", 1),
        num(u"0^0.5", 0),
        num(u"4^0.5", 2),
        num(u"2^0.5", sqrtl(2.0L)),
        num(u"2^63", 9223372036854775808.0L),
        num(u"(-1)^2147483647", -1),
        num(u"1^1e300", 1),
        num(u"10^(-5000)", 0),
        fails(u"(-8)^0.5", CalcFailure::InvalidOperation),
        fails(u"(-1)^3e9", CalcFailure::InvalidOperation), // beyond the whole-number range
        fails(u"0^(-1)", CalcFailure::DivisionByZero),
        fails(u"0^(-0.5)", CalcFailure::DivisionByZero),
        fails(u"10^5000", CalcFailure::Overflow),
        fails(u"10^5000.5", CalcFailure::Overflow),
        num(u"100^2000.5", 1e4001L),
        noParse(u"2^-1"),
        noParse(u"2^(1+1)"),
        noParse(u"2^sin(1)"),
        noParse(u"2^((2))"),
        noParse(u"2^(-a)"),
        noParse(u"2^"),
        noParse(u"2^(2"),
    });
    // With a equal to 3, "-a^2" gives -9, unlike "-3^2": on a variable the sign applies after the
    // power. "2^(a)^2" is (2^3)^2, which is 64.
    runTable({num(u"2^a", 8), num(u"-a^2", -9), num(u"a^(a)", 27), num(u"2^(a)^2", 64)},
             {"0", "a"}, {0, 3});
}

TEST(TCalcClass, UnarySigns)
{
    // A sign may open the formula or follow "(", and a leading minus may be followed by a plus. A
    // sign directly after an operator or after "+" is refused, as in "2*-3" or "+-3".
    runTable({
        num(u"-3", -3),
        num(u"+3", 3),
        num(u"-+3", -3),
        num(u"- 3", -3),
        num(u"-2*3", -6),
        num(u"-(2+3)*2", -10),
        num(u"-(2+3)+1", -4),
        num(u"3-(-1)", 4),
        num(u"2*(-3)", -6),
        num(u"2*(+3)", 6),
        num(u"(-(2))", -2),
        noParse(u"2*-3"),
        noParse(u"3--1"),
        noParse(u"2+-3"),
        noParse(u"2*+3"),
        noParse(u"+-3"),
        noParse(u"--3"),
        noParse(u"-"),
    });
}

TEST(TCalcClass, FunctionsWorkInDegrees)
{
    // Angles are in degrees and reduced, so sin(390) and cos(360000020) match sin(30) and cos(20).
    // Inverse functions return degrees. Exact poles such as tan(90) or ctg(0) are reported as
    // DivisionByZero, not as huge values.
    runTable({
        num(u"sin(30)", 0.5),
        num(u"SIN(30)", 0.5),
        num(u"Sin(-30)", -0.5),
        num(u"sin(390)", 0.5),
        num(u"sin(150)", 0.5),
        num(u"sin(180)", 0),
        num(u"cos(60)", 0.5),
        num(u"cos(90)", 0),
        num(u"cos(180)", -1),
        num(u"cos(-270)", 0),
        num(u"tan(45)", 1),
        num(u"tan(135)", -1),
        num(u"ctg(45)", 1),
        num(u"sec(60)", 2),
        num(u"cosec(30)", 2),
        num(u"sin(37)", sinl(37 * 3.14159265358979323846264338327950288L / 180)),
        num(u"cos(360000020)", cosl(20 * 3.14159265358979323846264338327950288L / 180)),
        num(u"arctg(1)", 45),
        num(u"arctan(-1)", -45),
        num(u"arcctg(1)", 45),
        num(u"arcsin(1)", 90),
        num(u"arcsin(0.5)", 30),
        num(u"arccos(0)", 90),
        num(u"arccos(-1)", 180),
        num(u"arccos(0.5)", 60),
        num(u"int(arcsin(1))", 90),
        fails(u"tan(90)", CalcFailure::DivisionByZero),
        fails(u"ctg(0)", CalcFailure::DivisionByZero),
        fails(u"sec(270)", CalcFailure::DivisionByZero),
        fails(u"cosec(180)", CalcFailure::DivisionByZero),
        fails(u"arcsin(2)", CalcFailure::InvalidOperation),
        fails(u"arccos(-1.5)", CalcFailure::InvalidOperation),
    });
}

TEST(TCalcClass, OtherFunctions)
{
    // A space before "(" is allowed, but "sin 30" is refused. "sin30" parses as one name and fails
    // as unknown. Results that underflow, such as exp(-20000) or sech(20000), give 0, while
    // exp(20000) and sh(20000) overflow.
    runTable({
        num(u"abs(-2)", 2),
        num(u"sgn(-5)", -1),
        num(u"sgn(0)", 0),
        num(u"sign(3)", 1),
        num(u"sqrt(16)", 4),
        num(u"sqrt (16)", 4),
        num(u"sqr(-3)", 9),
        num(u"ln(1)", 0),
        num(u"log(1)", 0),
        num(u"log(exp(2))", 2), // log is the natural logarithm
        num(u"exp(1)", 2.71828182845904523536028747135266250L),
        num(u"int(2.7)", 2),
        num(u"int(-2.7)", -2),
        num(u"sh(0)", 0),
        num(u"sinh(1)", sinhl(1)),
        num(u"ch(0)", 1),
        num(u"cosh(1)", coshl(1)),
        num(u"th(1)", tanhl(1)),
        num(u"tanh(20000)", 1),
        num(u"cth(1)", 1 / tanhl(1)),
        num(u"coth(1)", 1 / tanhl(1)),
        num(u"sech(0)", 1),
        num(u"sech(20000)", 0),
        num(u"exp(-20000)", 0),
        num(u"abs(sin(-30))*4", 2),
        fails(u"sqrt(-1)", CalcFailure::InvalidOperation),
        fails(u"ln(0)", CalcFailure::DivisionByZero),
        fails(u"ln(-1)", CalcFailure::InvalidOperation),
        fails(u"cth(0)", CalcFailure::DivisionByZero),
        fails(u"exp(20000)", CalcFailure::Overflow),
        fails(u"sh(20000)", CalcFailure::Overflow),
        fails(u"sin30", CalcFailure::UnknownName), // one name, not sin of 30
        noParse(u"sin 30"),
        noParse(u"sin"),
        noParse(u"sin()"),
        noParse(u"sin(30"),
        noParse(u"2sin(30)"),
    });
    // Function names match in any letter case. "pi" is not a function, and every name in
    // functionNames() must be recognised.
    EXPECT_TRUE(TCalcClass::isFunctionName(u"ArcTan"));
    EXPECT_FALSE(TCalcClass::isFunctionName(u"sin30"));
    EXPECT_FALSE(TCalcClass::isFunctionName(u"pi"));
    for (const QString &name : TCalcClass::functionNames())
        EXPECT_TRUE(TCalcClass::isFunctionName(name)) << name.toStdString();
}

TEST(TCalcClass, ArithmeticFailures)
{
    // Each overflow must be reported even when a later step would turn it into something finite.
    // For example, 1/(1e4000*1e4000) would otherwise come out near zero.
    runTable({
        fails(u"1/0", CalcFailure::DivisionByZero),
        fails(u"0/0", CalcFailure::DivisionByZero),
        fails(u"1/(2-2)", CalcFailure::DivisionByZero),
        fails(u"1e4000*1e4000", CalcFailure::Overflow),
        // An overflow is caught where it happens, not hidden by what follows.
        fails(u"1/(1e4000*1e4000)", CalcFailure::Overflow),
        fails(u"sgn(1e4000*1e4000)", CalcFailure::Overflow),
        fails(u"arctg(1e4000*1e4000)", CalcFailure::Overflow),
        fails(u"1e4932*10-1e4932*10", CalcFailure::Overflow),
    });
}

TEST(TCalcClass, Variables)
{
    // Index 0 is the name "0". "a" appears twice and "A" once, so the rows show that the first
    // case-insensitive match, the value 2 at index 1, is used and the later ones are never
    // reached.
    const QStringList names{"0", "a", "A", "长度", "b_2", "Sum1", "a"};
    const QVector<long double> values{0, 2, 5, 7, 3, 11, 13};
    runTable({
        num(u"A*2", 4), // the first case-insensitive match wins
        num(u"a*2", 4),
        num(u"B_2+sum1", 14),
        num(u"-a^2", -4),
        num(u"(a+b_2)*2", 10),
        fails(u"c+1", CalcFailure::UnknownName),
        noParse(u"长度*2"), // only ASCII names can be written in a formula
    },
             names, values);

    // A separate object, so that a formula is set before any names exist. An unknown name is an
    // evaluation failure, not a parse error, so setting names afterwards makes the same tree
    // usable.
    TCalcClass calc;
    calc.setFormula("x*2");
    EXPECT_EQ(calc.evaluate().failure(), CalcFailure::UnknownName);
    calc.setVariables({"0", "x"});
    expectValue(calc.evaluate({0, 21}), 42);
    // A list with fewer values than names fails instead of reading past it.
    EXPECT_EQ(calc.evaluate({0}).failure(), CalcFailure::UnknownName);
    // The parsed formula is reused for every evaluation.
    for (int i = 0; i < 100; ++i)
        expectValue(calc.evaluate({0, static_cast<long double>(i)}), 2.0L * i);
    // New names re-resolve the stored formula.
    calc.setVariables({"0", "y", "X"});
    // x now resolves to index 2 with the value 8, which gives 16.
    expectValue(calc.evaluate({0, 1, 8}), 16);
}

TEST(TCalcClass, ParseErrorsLeaveNoTree)
{
    TCalcClass calc;
    // Besides syntax errors, these include full-width digits and parentheses, a bracketed suffix,
    // a comma decimal and a leading tab. Each one must produce the same generic error text.
    const char16_t *bad[] = {
        u"", u"   ", u"(2+3", u"2)", u"3.6+2)*2", u"2+", u"*2", u"2 3", u"2a", u"()",
        u"２+1", u"（2）", u"2#3", u"3.6*2.4[墙]", u"2,5", u"a b", u"\t1",
    };
    QStringList formulas;
    for (const char16_t *f : bad)
        formulas.append(QString::fromUtf16(f));
    // An embedded NUL character must be rejected too, not taken as the end of the text.
    formulas.append(QStringLiteral("1+") + QChar(0));
    for (const QString &formula : formulas) {
        SCOPED_TRACE(formula.toStdString());
        calc.setFormula(formula);
        EXPECT_TRUE(calc.hasError());
        EXPECT_FALSE(calc.hasTree());
        EXPECT_EQ(calc.errorText(), "公式错误");
        EXPECT_EQ(calc.evaluate().failure(), CalcFailure::NoFormula);
    }
    // A malformed number gets its own message, different from the generic one.
    calc.setFormula("1.e3");
    EXPECT_EQ(calc.errorText(), "错误的号码？");

    // A good formula clears the error again.
    calc.setFormula("SQRT(Ｘ)");
    // formula() returns the stored text with only ASCII letters lowered. The full-width letter
    // stays as written.
    EXPECT_EQ(calc.formula(), "sqrt(Ｘ)"); // only ASCII letters are lowered
    calc.setFormula("SQRT(9)");
    EXPECT_FALSE(calc.hasError());
    EXPECT_TRUE(calc.errorText().isEmpty());
    expectValue(calc.evaluate(), 3);
}

TEST(TCalcClass, NestingIsBounded)
{
    // Every piece opens one or two parentheses. limit / perPiece pieces stay within kMaxNesting,
    // and one more piece goes past it.
    const int limit = TCalcClass::kMaxNesting;
    TCalcClass calc;
    const struct {
        QString open;
        QString close;
    } shapes[] = {{"(", ")"}, {"abs(", ")"}, {"(-", ")"}, {"abs((", "))"}};
    for (const auto &shape : shapes) {
        const int perPiece = shape.open.count(u'(');
        SCOPED_TRACE(shape.open.toStdString());
        calc.setFormula(repeated(shape.open, limit / perPiece) + "4" + repeated(shape.close, limit / perPiece));
        EXPECT_TRUE(calc.hasTree());
        // fabsl because the "(-" shape negates once per piece, so the sign depends on how many
        // pieces there are.
        EXPECT_EQ(fabsl(calc.evaluate().value()), 4.0L);
        calc.setFormula(repeated(shape.open, limit / perPiece + 1) + "4" + repeated(shape.close, limit / perPiece + 1));
        EXPECT_FALSE(calc.hasTree());
        EXPECT_EQ(calc.errorText(), "公式嵌套过深");
    }
    // Far deeper input is refused just as calmly.
    calc.setFormula(repeated("(", 1000000) + "1" + repeated(")", 1000000));
    EXPECT_EQ(calc.errorText(), "公式嵌套过深");
    calc.setFormula(repeated("sin(", 1000000));
    EXPECT_TRUE(calc.hasError());
}

TEST(TCalcClass, VeryLongFormulas)
{
    // Each formula has a million terms, to check that long flat chains parse and evaluate. Only
    // nesting depth is limited, not length.
    const int terms = 1000000;
    TCalcClass calc;
    calc.setFormula("1" + repeated("+1", terms - 1));
    expectValue(calc.evaluate(), terms);
    calc.setFormula("1" + repeated("*1", terms - 1));
    expectValue(calc.evaluate(), 1);
    calc.setFormula("2" + repeated("^1", terms - 1));
    expectValue(calc.evaluate(), 2);
    // The inner chain is 1 minus (terms-1) ones, which is 2-terms. Negating and doubling gives
    // 2*(terms-2); with 4 terms that is -(1-1-1-1)*2 = 4.
    calc.setFormula("-(" + repeated("1-", terms - 1) + "1)*2");
    expectValue(calc.evaluate(), 2.0L * (terms - 2));
    // The formula is set before its name exists. Once names are given, a million halves sum to
    // terms/2, and dividing by 0.5 gives terms.
    calc.setFormula("(" + repeated("a+", terms - 1) + "a)/a");
    calc.setVariables({"0", "a"});
    expectValue(calc.evaluate({0, 0.5}), terms);
    // The long tree is replaced by a small one without trouble.
    calc.setFormula("1+1");
    expectValue(calc.evaluate(), 2);
}

TEST(TCalcClass, FailureTexts)
{
    // A successful result has an empty failure text, and every failure code has a non-empty one.
    EXPECT_TRUE(CalcResult(1.0L).failureText().isEmpty());
    for (CalcFailure f : {CalcFailure::NoFormula, CalcFailure::UnknownName, CalcFailure::DivisionByZero,
                          CalcFailure::InvalidOperation, CalcFailure::Overflow})
        EXPECT_FALSE(CalcResult::failed(f).failureText().isEmpty());
}

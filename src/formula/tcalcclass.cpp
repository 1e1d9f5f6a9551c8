#include "formula/tcalcclass.h"

#include "formula/calcmath.h"
#include "formula/decimalnumber.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarvo {

namespace {

// Token kinds and node kinds share one numbering.
enum Kind : unsigned char {
    End = 0,
    LParen = 1,
    RParen = 2,
    Plus = 3,
    Minus = 4,
    Times = 5,
    Divide = 6,
    Number = 7,
    Variable = 8,
    Negate = 9,
    Cos = 10, Sin, Tan, Ctg, Abs, Sgn, Sqrt, Ln, Exp, ArcSin, ArcCos, ArcTg, ArcCtg,
    Sh, Ch, Th, Cth, Int, Sec, Cosec, Sech, // 23..30
    Power = 31,
    Sqr = 32,
    // Nodes that always fail when evaluated.
    Unresolved = 40, // a name that is not in the variable list
    HugeNumber = 41, // a number beyond the extended range
};

struct FunctionEntry {
    std::u16string_view name;
    Kind kind;
};

constexpr FunctionEntry kFunctions[] = {
    {u"cos", Cos},       {u"sin", Sin},       {u"tan", Tan},       {u"ctg", Ctg},
    {u"abs", Abs},       {u"sgn", Sgn},       {u"sign", Sgn},      {u"sqrt", Sqrt},
    {u"ln", Ln},         {u"log", Ln},        {u"exp", Exp},       {u"arcsin", ArcSin},
    {u"arccos", ArcCos}, {u"arctg", ArcTg},   {u"arctan", ArcTg},  {u"arcctg", ArcCtg},
    {u"sh", Sh},         {u"sinh", Sh},       {u"ch", Ch},         {u"cosh", Ch},
    {u"th", Th},         {u"tanh", Th},       {u"cth", Cth},       {u"coth", Cth},
    {u"int", Int},       {u"sec", Sec},       {u"cosec", Cosec},   {u"sech", Sech},
    {u"sqr", Sqr},
};
constexpr int kLongestFunction = 6;

// Names of at most eight ASCII characters packed into one integer, so the
// function lookup compares integers instead of strings.
constexpr std::uint64_t packName(const char16_t *s, int len)
{
    std::uint64_t key = 0;
    for (int i = 0; i < len; ++i)
        key = (key << 8) | std::uint64_t(s[i] & 0xFF);
    return key;
}

struct PackedFunctions {
    std::uint64_t keys[std::size(kFunctions)];
    constexpr PackedFunctions() : keys()
    {
        for (std::size_t i = 0; i < std::size(kFunctions); ++i)
            keys[i] = packName(kFunctions[i].name.data(), int(kFunctions[i].name.size()));
    }
};
constexpr PackedFunctions kPackedFunctions;

// s holds lower-case ASCII letters, digits and "_" only.
Kind functionKind(const char16_t *s, int len)
{
    if (len > kLongestFunction)
        return Variable;
    const std::uint64_t key = packName(s, len);
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        if (kPackedFunctions.keys[i] == key)
            return kFunctions[i].kind;
    }
    return Variable;
}

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool isNameChar(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_'; }
inline char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

const QString kDefaultError = QStringLiteral("公式错误");
const QString kNumberError = QStringLiteral("错误的号码？");
const QString kNestingError = QStringLiteral("公式嵌套过深");

} // namespace

// Recursive-descent parser writing the tree of a TCalcClass in postfix order.
// Recursion happens only at "(" and function calls, which are bounded by
// kMaxNesting; sums and products of any length are built in loops.
class CalcParser
{
public:
    explicit CalcParser(TCalcClass &calc)
        : mCalc(calc),
          mText(reinterpret_cast<const char16_t *>(calc.mFormula.constData())),
          mLength(int(calc.mFormula.size()))
    {
    }

    // formula := expression end
    bool run()
    {
        if (mCalc.mFormula.size() > qsizetype(INT_MAX / 2))
            return fail();
        return parseExpression() && mCur.kind == End;
    }

    const QString &message() const { return mMessage; }
    int stackNeeded() const { return mStackMax; }

private:
    struct Token {
        Kind kind = End;
        int start = 0;
        int end = 0;
    };

    bool fail(const QString &why = kDefaultError)
    {
        if (mMessage.isEmpty())
            mMessage = why;
        return false;
    }

    void addNode(Kind op, int arg, int stackChange)
    {
        mCalc.mNodes.push_back({op, arg});
        mStack += stackChange;
        if (mStack > mStackMax)
            mStackMax = mStack;
    }

    // Reads the next token into mCur; the token before it moves to mPrev.
    // Blanks are skipped. A "-" directly before a digit is part of the number
    // when it opens the text or follows "(".
    bool next()
    {
        mPrev = mCur.kind;
        while (mPos < mLength && mText[mPos] == u' ')
            ++mPos;
        const int start = mPos;
        if (mPos >= mLength) {
            mCur = {End, start, start};
            return true;
        }
        const char16_t c = mText[mPos];
        Kind single = End;
        switch (c) {
        case u'(': single = LParen; break;
        case u')': single = RParen; break;
        case u'+': single = Plus; break;
        case u'*': single = Times; break;
        case u'/': single = Divide; break;
        case u'^': single = Power; break;
        case u'-':
            if (mPos + 1 < mLength && isDigit(mText[mPos + 1]) && (mCur.kind == End || mCur.kind == LParen))
                return readNumber(start, mPos + 1);
            single = Minus;
            break;
        default:
            break;
        }
        if (single != End) {
            ++mPos;
            mCur = {single, start, mPos};
            return true;
        }
        if (isDigit(c))
            return readNumber(start, mPos);
        if (isLetter(c) || c == u'_') {
            int p = mPos + 1;
            while (p < mLength && isNameChar(mText[p]))
                ++p;
            mPos = p;
            mCur = {functionKind(mText + start, p - start), start, p};
            return true;
        }
        return fail();
    }

    // number := digits [ "." digits ] [ "e" [ "+" | "-" ] digits ]
    // start is where the token begins (at a leading "-" if any), p its first digit.
    bool readNumber(int start, int p)
    {
        while (p < mLength && isDigit(mText[p]))
            ++p;
        if (p < mLength && mText[p] == u'.') {
            ++p;
            if (p >= mLength || !isDigit(mText[p]))
                return fail(kNumberError);
            while (p < mLength && isDigit(mText[p]))
                ++p;
        }
        if (p < mLength && (mText[p] == u'e' || mText[p] == u'E')) {
            ++p;
            if (p < mLength && (mText[p] == u'+' || mText[p] == u'-'))
                ++p;
            if (p >= mLength || !isDigit(mText[p]))
                return fail(kNumberError);
            while (p < mLength && isDigit(mText[p]))
                ++p;
        }
        mPos = p;
        mCur = {Number, start, p};
        return true;
    }

    void emitOperand()
    {
        if (mCur.kind == Number) {
            long double value = 0;
            decimalToLongDouble(mText + mCur.start, mText + mCur.end, &value);
            if (!std::isfinite(value)) {
                addNode(HugeNumber, 0, 1);
                return;
            }
            mCalc.mConstants.push_back(value);
            addNode(Number, int(mCalc.mConstants.size() - 1), 1);
        } else {
            const QStringView name(mText + mCur.start, mCur.end - mCur.start);
            const int index = mCalc.mNames.position(name);
            addNode(index < 0 ? Unresolved : Variable, index, 1);
        }
    }

    bool enter()
    {
        if (mNesting >= TCalcClass::kMaxNesting)
            return fail(kNestingError);
        ++mNesting;
        return true;
    }

    // expression := term { ( "+" | "-" ) term }
    // Ends at the end of the text, or at ")" when inside parentheses; the
    // ")" stays the current token for the caller.
    bool parseExpression()
    {
        if (!parseTerm())
            return false;
        for (;;) {
            switch (mCur.kind) {
            case Plus:
            case Minus: {
                const Kind op = mCur.kind;
                if (!parseTerm())
                    return false;
                addNode(op, 0, -1);
                break;
            }
            case RParen:
                return mNesting > 0 || fail();
            case End:
                return mNesting == 0 || fail();
            default:
                return fail();
            }
        }
    }

    // term := [ "-" ] [ "+" ] factor { ( "*" | "/" ) factor }
    // The signs are allowed only at the start of the text or right after "(";
    // the "-" negates the whole product.
    bool parseTerm()
    {
        if (!next())
            return false;
        bool negate = false;
        if (mPrev == End || mPrev == LParen) {
            if (mCur.kind == Minus) {
                negate = true;
                if (!next())
                    return false;
            }
            if (mCur.kind == Plus && !next())
                return false;
        }
        if (!parseFactor())
            return false;
        while (mCur.kind == Times || mCur.kind == Divide) {
            const Kind op = mCur.kind;
            if (!next() || !parseFactor())
                return false;
            addNode(op, 0, -1);
        }
        if (negate)
            addNode(Negate, 0, 0);
        return true;
    }

    // factor := ( "(" expression ")" | number | variable | function "(" expression ")" )
    //           { "^" power-operand }
    bool parseFactor()
    {
        switch (mCur.kind) {
        case LParen:
            if (!enter() || !parseExpression())
                return false;
            --mNesting;
            if (!next())
                return false;
            break;
        case Number:
        case Variable:
            emitOperand();
            if (!next())
                return false;
            break;
        default: {
            const Kind function = mCur.kind;
            if (function < Cos || function > Sqr || function == Power)
                return fail();
            if (!next())
                return false;
            if (mCur.kind != LParen)
                return fail();
            if (!enter() || !parseExpression())
                return false;
            --mNesting;
            addNode(function, 0, 0);
            if (!next())
                return false;
            break;
        }
        }
        while (mCur.kind == Power) {
            if (!next() || !parsePowerOperand())
                return false;
            addNode(Power, 0, -1);
        }
        return true;
    }

    // power-operand := number | variable | "(" ( number | variable ) ")"
    bool parsePowerOperand()
    {
        const bool parenthesised = mCur.kind == LParen;
        if (parenthesised && !next())
            return false;
        if (mCur.kind != Number && mCur.kind != Variable)
            return fail();
        emitOperand();
        if (!next())
            return false;
        if (parenthesised) {
            if (mCur.kind != RParen)
                return fail();
            if (!next())
                return false;
        }
        return true;
    }

    TCalcClass &mCalc;
    const char16_t *mText;
    int mLength;
    int mPos = 0;
    Token mCur;
    Kind mPrev = End;
    int mNesting = 0;
    int mStack = 0;
    int mStackMax = 0;
    QString mMessage;
};

TCalcClass::TCalcClass()
{
    setFormula(QStringLiteral("0"));
}

void TCalcClass::setFormula(const QString &text)
{
    mFormula = text;
    const qsizetype n = text.size();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (src[i].unicode() >= u'A' && src[i].unicode() <= u'Z') {
            QChar *dst = mFormula.data(); // detaches only when there is something to lower
            for (qsizetype j = i; j < n; ++j)
                dst[j] = QChar(foldAscii(dst[j].unicode()));
            break;
        }
    }
    parse();
}

void TCalcClass::setVariables(const QStringList &names)
{
    // The same names resolve the same way: no need to parse again.
    if (names == mVariables)
        return;
    mVariables = names;
    mNames.assign(names);
    parse();
}

void TCalcClass::parse()
{
    mNodes.clear();
    mConstants.clear();
    // A huge formula should not pin its memory after a small one replaces it.
    if (mNodes.capacity() > 65536 && mFormula.size() < 4096) {
        mNodes.shrink_to_fit();
        mConstants.shrink_to_fit();
    }
    mError = false;
    mErrorText.clear();
    mStackNeeded = 0;

    CalcParser parser(*this);
    mParsed = parser.run();
    if (mParsed) {
        mStackNeeded = parser.stackNeeded();
    } else {
        mNodes.clear();
        mConstants.clear();
        mError = true;
        mErrorText = parser.message().isEmpty() ? kDefaultError : parser.message();
    }
}

CalcResult TCalcClass::evaluate(const QVector<long double> &values) const
{
    return evaluate(values.constData(), values.size());
}

CalcResult TCalcClass::evaluate(const long double *values, qsizetype count) const
{
    using namespace calcmath;
    if (!mParsed)
        return CalcResult::failed(CalcFailure::NoFormula);

    constexpr int kLocalStack = 64;
    long double local[kLocalStack];
    std::vector<long double> spill;
    long double *stack = local;
    if (mStackNeeded > kLocalStack) {
        spill.resize(std::size_t(mStackNeeded));
        stack = spill.data();
    }

    int top = -1; // index of the topmost value
    for (const Node &node : mNodes) {
        long double r;
        switch (node.op) {
        case Number:
            stack[++top] = mConstants[std::size_t(node.arg)];
            continue;
        case Variable:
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
            r = stack[top] - stack[top + 1];
            break;
        case Times:
            --top;
            r = stack[top] * stack[top + 1];
            break;
        case Divide:
            --top;
            if (stack[top + 1] == 0)
                return CalcResult::failed(CalcFailure::DivisionByZero);
            r = stack[top] / stack[top + 1];
            break;
        case Power: {
            --top;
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
        case ArcCtg: r = 90.0L - arctgDegrees(stack[top]); break;
        case Th: r = hyperbolicTangent(stack[top]); break;
        case Sech: r = hyperbolicSecant(stack[top]); break;
        case Int: r = truncl(stack[top]); break;
        case Sqr: r = stack[top] * stack[top]; break;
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
    return stack[0];
}

QStringList TCalcClass::functionNames()
{
    QStringList names;
    for (const FunctionEntry &f : kFunctions)
        names.append(QString::fromUtf16(f.name.data(), qsizetype(f.name.size())));
    return names;
}

bool TCalcClass::isFunctionName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestFunction)
        return false;
    char16_t folded[kLongestFunction];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = foldAscii(name.at(i).unicode());
        if (!isNameChar(c))
            return false;
        folded[i] = c;
    }
    return functionKind(folded, int(name.size())) != Variable;
}

} // namespace tarvo

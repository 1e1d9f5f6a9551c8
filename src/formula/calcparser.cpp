/*
 * Turns formula text into a ParsedFormula: CalcNode entries in postfix order, a table of
 * constants, and either ok or an error message. CalcParser reads tokens on demand with next(),
 * keeping the current token in mCur and the previous kind in mPrev. It parses expressions, terms,
 * factors and power operands by recursive descent, appending each node as soon as its operands are
 * complete. It also counts the stack depth every node leaves, so the result states the deepest
 * stack evaluation will need. parseFormula resets the output, runs the parser and empties partial
 * output on failure. functionKind, calcVariableNames and calcFunctionNames give other code the
 * same name rules.
 */
#include "formula/calcparser.h"

#include "formula/decimalnumber.h"
#include "formula/nametable.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tarvo {

namespace {

using namespace calckind;

struct FunctionEntry {
    std::u16string_view name;
    CalcKind kind;
};

// Several spellings map to one kind (sgn/sign, ln/log, arctg/arctan, the hyperbolic pairs);
// calcFunctionNames lists every spelling.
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
// Length of the longest name in kFunctions (arcsin, arccos, arcctg); longer names go straight to
// Variable.
constexpr int kLongestFunction = 6;

constexpr char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Names of at most eight ASCII characters packed into one integer, letters
// folded to lower case, so the function lookup compares integers instead of
// strings.
constexpr std::uint64_t packName(const char16_t *s, int len)
{
    std::uint64_t key = 0;
    for (int i = 0; i < len; ++i)
        key = (key << 8) | std::uint64_t(lowerAscii(s[i]) & 0xFF);
    return key;
}

// The keys are computed at compile time, in the same order as kFunctions, so index i in one table
// matches index i in the other.
struct PackedFunctions {
    std::uint64_t keys[std::size(kFunctions)];
    constexpr PackedFunctions() : keys()
    {
        for (std::size_t i = 0; i < std::size(kFunctions); ++i)
            keys[i] = packName(kFunctions[i].name.data(), int(kFunctions[i].name.size()));
    }
};
constexpr PackedFunctions kPackedFunctions;

// s holds ASCII letters, digits and "_" only, in any letter case.
CalcKind lookupFunction(const char16_t *s, int len)
{
    if (len > kLongestFunction)
        return Variable;
    const std::uint64_t key = packName(s, len);
    // Linear scan over the 29 entries; any name not found is a variable.
    for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
        if (kPackedFunctions.keys[i] == key)
            return kFunctions[i].kind;
    }
    return Variable;
}

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool isNameChar(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_'; }

const QString kDefaultError = QStringLiteral("公式错误");
const QString kNumberError = QStringLiteral("错误的号码？");
const QString kNestingError = QStringLiteral("公式嵌套过深");

// Recursive-descent parser writing the tree in postfix order. Recursion
// happens only at "(" and function calls, which are bounded by the nesting
// limit; sums and products of any length are built in loops.
class CalcParser
{
public:
    // Texts longer than INT_MAX / 2 get length -1, so run() fails at once and every int position
    // stays in range.
    CalcParser(QStringView text, const NameResolver &names, int maxNesting, ParsedFormula &out)
        : mNames(names),
          mOut(out),
          mText(reinterpret_cast<const char16_t *>(text.data())),
          mLength(text.size() > qsizetype(INT_MAX / 2) ? -1 : int(text.size())),
          mMaxNesting(maxNesting)
    {
    }

    // formula := expression end
    bool run()
    {
        if (mLength < 0)
            return fail();
        // The formula is accepted only when the expression ends exactly at the end of the text.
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
        // Only the first failure's message is kept; later failures while unwinding do not
        // overwrite it.
        if (mMessage.isEmpty())
            mMessage = why;
        return false;
    }

    void addNode(Kind op, int arg, int stackChange)
    {
        mOut.nodes.push_back({op, arg});
        // Operands pass +1, binary operators -1 and unary nodes 0. For "a+b*c" the nodes a b c * +
        // leave depths 1 2 3 2 1, so stackNeeded is 3.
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
        // Only the space character counts as a blank; a tab or any other character fails below.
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
            // mCur.kind is still End before the first token, which is how "opens the text" is
            // detected. So "-5" and "(-5" read a negative number, while in "2-5" the "-" is Minus.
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
            // Name tokens become a function kind or Variable depending on lookupFunction; the
            // parser decides later whether a function is followed by "(".
            mCur = {lookupFunction(mText + start, p - start), start, p};
            return true;
        }
        return fail();
    }

    // number := digits [ "." digits ] [ "e" [ "+" | "-" ] digits ]
    // start is where the token begins (at a leading "-" if any), p its first digit.
    // A plain decimal of at most 19 digits, nearly every number, gets its
    // value on the way; the others are converted from their text.
    bool readNumber(int start, int p)
    {
        std::uint64_t digits = 0;
        int count = 0;
        int places = 0;
        for (; p < mLength && isDigit(mText[p]); ++p, ++count)
            digits = digits * 10 + unsigned(mText[p] - u'0');
        if (p < mLength && mText[p] == u'.') {
            ++p;
            // A "." must be followed by a digit, so "3." and "3.e2" fail with the number message.
            if (p >= mLength || !isDigit(mText[p]))
                return fail(kNumberError);
            for (; p < mLength && isDigit(mText[p]); ++p, ++places)
                digits = digits * 10 + unsigned(mText[p] - u'0');
        }
        // Only numbers whose digits before and after the point fit kMaxExactDecimalDigits get
        // their value here. For "12.5", digits is 125 and places is 1.
        mCurPlain = count + places <= kMaxExactDecimalDigits;
        if (mCurPlain) {
            const long double value = scaledDecimal(digits, places);
            mCurValue = mText[start] == u'-' ? -value : value;
        }
        if (p < mLength && (mText[p] == u'e' || mText[p] == u'E')) {
            // Any exponent sends the number through text conversion in emitOperand, even if its
            // value was already worked out above.
            mCurPlain = false;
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
            long double value = mCurValue;
            // The token text includes a leading "-" when readNumber took one in, so the converted
            // value carries the sign.
            if (!mCurPlain)
                decimalToLongDouble(mText + mCur.start, mText + mCur.end, &value);
            if (!std::isfinite(value)) {
                // An out-of-range number adds no constant, only a node that fails when evaluated;
                // parsing still succeeds.
                addNode(HugeNumber, 0, 1);
                return;
            }
            mOut.constants.push_back(value);
            addNode(Number, int(mOut.constants.size() - 1), 1);
        } else {
            const QStringView name(mText + mCur.start, mCur.end - mCur.start);
            const int index = mNames.position(name);
            // An unknown name still parses; the Unresolved node keeps the negative position and
            // fails only when evaluated.
            addNode(index < 0 ? Unresolved : Variable, index, 1);
        }
    }

    bool enter()
    {
        // Counts open "(" levels, both plain and after a function, so recursion depth stays
        // bounded by maxNesting.
        if (mNesting >= mMaxNesting)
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
                // parseTerm reads its own first token, which consumes this operator. Nodes are
                // added left to right, so "a-b-c" gives a b - c -.
                if (!parseTerm())
                    return false;
                addNode(op, 0, -1);
                break;
            }
            case RParen:
                // ")" ends the expression only inside parentheses, and the end of the text only
                // outside them, so unbalanced parentheses fail either way.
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
        // Signs are accepted only at the start of the text or after "(". "-x*y" becomes x y *
        // Negate, while "-2*3" already read -2 as a number.
        if (mPrev == End || mPrev == LParen) {
            if (mCur.kind == Minus) {
                negate = true;
                if (!next())
                    return false;
            }
            // A "+" may follow the "-", so "-+x" is accepted.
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
            // parseExpression returns true inside parentheses only at ")", so the next() below
            // steps past it.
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
            // Any kind from Cos to Sqr except Power is a function; End, operators and ")" land
            // here too and fail.
            if (function < Cos || function > Sqr || function == Power)
                return fail();
            if (!next())
                return false;
            if (mCur.kind != LParen)
                return fail();
            if (!enter() || !parseExpression())
                return false;
            --mNesting;
            // The function node follows its argument's nodes and changes no stack depth.
            addNode(function, 0, 0);
            if (!next())
                return false;
            break;
        }
        }
        // Repeated "^" is left-associative, so "a^2^3" means (a^2)^3.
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
        // "x^-2" fails, since "-" after "^" is Minus and not a number. "x^(-2)" works because
        // after "(" the "-2" is read as one number.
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

    const NameResolver &mNames;
    ParsedFormula &mOut;
    const char16_t *mText;
    int mLength;
    int mMaxNesting;
    int mPos = 0;
    Token mCur;
    bool mCurPlain = false;  // mCur is a number whose value readNumber worked out
    long double mCurValue = 0;
    Kind mPrev = End;
    int mNesting = 0;
    int mStack = 0;
    int mStackMax = 0;
    QString mMessage;
};

} // namespace

void parseFormula(QStringView text, const NameResolver &names, int maxNesting, ParsedFormula &out)
{
    // clear() keeps capacity, so repeated parsing reuses memory.
    out.nodes.clear();
    out.constants.clear();
    // A huge formula should not pin its memory after a small one replaces it.
    if (out.nodes.capacity() > 65536 && text.size() < 4096) {
        out.nodes.shrink_to_fit();
        out.constants.shrink_to_fit();
    }
    out.stackNeeded = 0;
    out.error.clear();

    CalcParser parser(text, names, maxNesting, out);
    out.ok = parser.run();
    if (out.ok) {
        out.stackNeeded = parser.stackNeeded();
    } else {
        // A failed parse leaves no nodes or constants and a stackNeeded of 0, with a non-empty
        // error.
        out.nodes.clear();
        out.constants.clear();
        out.error = parser.message().isEmpty() ? kDefaultError : parser.message();
    }
}

CalcKind functionKind(QStringView name)
{
    using namespace calckind;
    // Empty names and names longer than kLongestFunction cannot be functions.
    if (name.isEmpty() || name.size() > kLongestFunction)
        return Variable;
    char16_t chars[kLongestFunction];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Non-ASCII or other characters make the name a variable before packing, so the byte mask
        // in packName never folds them onto a function name.
        if (!isNameChar(c))
            return Variable;
        chars[i] = c;
    }
    return lookupFunction(chars, int(name.size()));
}

QStringList calcVariableNames(QStringView text)
{
    QStringList names;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        const char16_t c = text.at(p).unicode();
        if (isDigit(c)) {
            // A number, with its fraction and exponent, names nothing.
            while (p < n && isDigit(text.at(p).unicode()))
                ++p;
            // The exponent is skipped only when a digit follows it. In "2ex" the scan stops at
            // "e", and "ex" is then read as a name.
            if (p + 1 < n && text.at(p) == u'.' && isDigit(text.at(p + 1).unicode())) {
                p += 2;
                while (p < n && isDigit(text.at(p).unicode()))
                    ++p;
            }
            if (p < n && (text.at(p) == u'e' || text.at(p) == u'E')) {
                qsizetype q = p + 1;
                if (q < n && (text.at(q) == u'+' || text.at(q) == u'-'))
                    ++q;
                if (q < n && isDigit(text.at(q).unicode())) {
                    while (q < n && isDigit(text.at(q).unicode()))
                        ++q;
                    p = q;
                }
            }
            continue;
        }
        if (isLetter(c) || c == u'_') {
            qsizetype end = p + 1;
            while (end < n && isNameChar(text.at(end).unicode()))
                ++end;
            const QStringView name = text.mid(p, end - p);
            // Function names are left out and duplicates are dropped, so names keep the order of
            // their first appearance.
            if (functionKind(name) == calckind::Variable && !names.contains(name))
                names.append(name.toString());
            p = end;
            continue;
        }
        // Operators, blanks and any other characters separate names and are skipped.
        ++p;
    }
    return names;
}

QStringList calcFunctionNames()
{
    QStringList names;
    // Lists every spelling in table order, including aliases that share a kind.
    for (const FunctionEntry &f : kFunctions)
        names.append(QString::fromUtf16(f.name.data(), qsizetype(f.name.size())));
    return names;
}

} // namespace tarvo

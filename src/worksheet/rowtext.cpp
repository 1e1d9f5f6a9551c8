#include "worksheet/rowtext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace tarvo::rowtext {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

// Every occurrence of a row-function name, in any letter case, is written in
// upper case, also inside annotations and longer names: the row functions
// are recognised by their upper-case names anywhere in the text.
void upperCaseRowFunctions(char16_t *text, qsizetype n)
{
    static constexpr std::array<std::u16string_view, 8> kNames{
        u"SUMJA", u"SUMJ", u"SUMU", u"SUMD", u"SUM", u"SUB", u"SUJ", u"SUN"};
    for (qsizetype i = 0; i + 3 <= n; ++i) {
        if (asciiUpper(text[i]) != u'S' || asciiUpper(text[i + 1]) != u'U')
            continue;
        for (std::u16string_view name : kNames) {
            const qsizetype len = qsizetype(name.size());
            if (i + len > n)
                continue;
            bool match = true;
            for (qsizetype k = 0; k < len && match; ++k)
                match = asciiUpper(text[i + k]) == name[size_t(k)];
            if (!match)
                continue;
            std::copy(name.begin(), name.end(), text + i);
            break;
        }
    }
}

// A "." that starts the text or follows a non-digit gets a "0" before it.
bool isBarePoint(const char16_t *text, qsizetype i)
{
    return text[i] == u'.' && (i == 0 || !isAsciiDigit(QChar(text[i - 1])));
}

// The ASCII characters the scans below must look at; every other ASCII
// character passes with one table lookup.
enum : unsigned char {
    kNormalising = 1, // ( ) { } . s S
    kPreparing = 2,   // p P blank CR LF % [
};

constexpr std::array<unsigned char, 128> makeCharClasses()
{
    std::array<unsigned char, 128> classes{};
    for (char c : {'(', ')', '{', '}', '.', 's', 'S'})
        classes[std::size_t(c)] |= kNormalising;
    for (char c : {'p', 'P', ' ', '\r', '\n', '%', '['})
        classes[std::size_t(c)] |= kPreparing;
    return classes;
}
constexpr std::array<unsigned char, 128> kCharClasses = makeCharClasses();

// True when normalising leaves the text as it is: ASCII brackets only, each
// kind balanced, no row-function name in another letter case, no bare
// decimal point, not "SUJ" alone. Most stored formulas are like that and
// pass with one look at each character, which also tells the later steps
// whether they have anything to do (set in *result only for a normal text).
bool alreadyNormal(const QString &text, Normalised *result)
{
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype counts[4] = {}; // ( ) { }
    unsigned char seen = 0;
    bool rowFunctionOrBrace = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 128) {
            const unsigned char classes = kCharClasses[c];
            seen |= classes;
            if (!(classes & kNormalising))
                continue;
        } else if (c != u'。' && (c < u'（' || c > u'｝')) {
            continue; // Chinese text of annotations, among others
        }
        switch (c) {
        case u'(': ++counts[0]; break;
        case u')': ++counts[1]; break;
        case u'{':
            ++counts[2];
            rowFunctionOrBrace = true;
            break;
        case u'}':
            ++counts[3];
            rowFunctionOrBrace = true;
            break;
        case u'（':
        case u'）':
        case u'。':
        case u'｛':
        case u'｝':
            return false;
        case u'.':
            if (i == 0 || !isAsciiDigit(QChar(s[i - 1])))
                return false;
            break;
        case u's':
        case u'S':
            // Any upper-case S counts: preparing removes blanks and
            // annotations, which can bring an "S" and a "U" together.
            rowFunctionOrBrace |= c == u'S';
            if (i + 1 < n && (s[i + 1] == u'u' || s[i + 1] == u'U')) {
                if (s[i] == u's' || s[i + 1] == u'u')
                    return false;
                for (qsizetype k = i + 2; k < n && k < i + 5; ++k) {
                    if (s[k] >= u'a' && s[k] <= u'z')
                        return false;
                }
            }
            break;
        default:
            break;
        }
    }
    if (counts[0] != counts[1] || counts[2] != counts[3] || (n == 3 && text == QLatin1String("SUJ")))
        return false;
    result->nothingToPrepare = !(seen & kPreparing);
    result->noRowFunction = !rowFunctionOrBrace;
    return true;
}

} // namespace

Normalised normalise(const QString &typed)
{
    Normalised result;
    if (alreadyNormal(typed, &result)) {
        result.text = typed;
        result.unchanged = true;
        return result;
    }
    // Full-width brackets and point to ASCII and the row-function names in
    // upper case, in a copy; then the text is written once with the missing
    // brackets around it and a "0" before each bare point.
    const qsizetype n = typed.size();
    QVarLengthArray<char16_t, 256> mapped(n);
    const char16_t *s = reinterpret_cast<const char16_t *>(typed.utf16());
    qsizetype counts[4] = {}; // ( ) { }
    qsizetype bare = 0;
    unsigned char seen = 0;
    bool letterS = false;
    bool afterDigit = false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = s[i];
        if (c < 128) {
            const unsigned char classes = kCharClasses[c];
            seen |= classes;
            if (classes & kNormalising) {
                switch (c) {
                case u'(': ++counts[0]; break;
                case u')': ++counts[1]; break;
                case u'{': ++counts[2]; break;
                case u'}': ++counts[3]; break;
                case u'.': bare += afterDigit ? 0 : 1; break;
                default: letterS = true; break; // s or S
                }
            }
        } else {
            switch (c) {
            case u'（': c = u'('; ++counts[0]; break;
            case u'）': c = u')'; ++counts[1]; break;
            case u'｛': c = u'{'; ++counts[2]; break;
            case u'｝': c = u'}'; ++counts[3]; break;
            case u'。': c = u'.'; bare += afterDigit ? 0 : 1; break;
            default: break;
            }
        }
        afterDigit = c >= u'0' && c <= u'9';
        mapped[i] = c;
    }
    bool upperS = false;
    if (letterS) {
        upperCaseRowFunctions(mapped.data(), n);
        upperS = std::find(mapped.begin(), mapped.end(), u'S') != mapped.end();
    }
    const qsizetype openParens = std::max<qsizetype>(counts[1] - counts[0], 0);
    const qsizetype closeParens = std::max<qsizetype>(counts[0] - counts[1], 0);
    const qsizetype openBraces = std::max<qsizetype>(counts[3] - counts[2], 0);
    const qsizetype closeBraces = std::max<qsizetype>(counts[2] - counts[3], 0);
    const std::u16string_view body(mapped.data(), std::size_t(n));
    if (openParens + closeParens + openBraces + closeBraces == 0 && body == u"SUJ") {
        result.text = QStringLiteral("SUJ[统筹小计]");
        result.sujAlone = true;
        return result;
    }
    // Braces were balanced after parentheses, each by prepending or
    // appending: "{{((" before the text, "))}}" after it.
    QString text(openBraces + openParens + n + bare + closeParens + closeBraces, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(text.data());
    o = std::fill_n(o, openBraces, u'{');
    o = std::fill_n(o, openParens, u'(');
    if (bare == 0) {
        o = std::copy(mapped.begin(), mapped.end(), o);
    } else {
        for (qsizetype i = 0; i < n; ++i) {
            if (isBarePoint(mapped.data(), i))
                *o++ = u'0';
            *o++ = mapped[i];
        }
    }
    o = std::fill_n(o, closeParens, u')');
    std::fill_n(o, closeBraces, u'}');
    result.text = text;
    result.nothingToPrepare = !(seen & kPreparing);
    result.noRowFunction = !upperS && counts[2] + counts[3] == 0;
    return result;
}

QString removeAnnotations(QString text)
{
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype open = 0;
    while (open < n && s[open] != u'[')
        ++open;
    if (open == n)
        return text;
    // One copy: what lies outside the annotations, in order.
    QString out(n, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    std::copy(s, s + open, o);
    qsizetype kept = open;
    qsizetype i = open;
    while (i < n) {
        if (s[i] != u'[') {
            o[kept++] = s[i++];
            continue;
        }
        qsizetype close = i + 1;
        while (close < n && s[close] != u']')
            ++close;
        if (close == n) {
            // An unclosed "[" and all after it stay.
            std::copy(s + i, s + n, o + kept);
            kept += n - i;
            break;
        }
        i = close + 1;
    }
    out.truncate(kept);
    return out;
}

QString prepare(const Normalised &normalised)
{
    return normalised.nothingToPrepare ? normalised.text : prepare(normalised.text);
}

QString prepare(const QString &normalised)
{
    // Most formulas hold none of the characters this changes; they pass
    // after one look at each character, without a copy.
    bool pi = false;
    bool clean = true;
    bool annotated = false;
    const qsizetype n = normalised.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(normalised.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u >= 128 || !(kCharClasses[u] & kPreparing))
            continue;
        if (u == u'p' || u == u'P')
            pi = pi || (i + 1 < n && (s[i + 1] == u'i' || s[i + 1] == u'I'));
        else if (u == u'[')
            annotated = true;
        else
            clean = false;
    }
    QString text = normalised;
    if (pi)
        text.replace(QLatin1String("pi"), QLatin1String("3.141592653589"), Qt::CaseInsensitive);
    if (!clean) {
        QString out;
        out.reserve(text.size() + 8);
        for (QChar c : std::as_const(text)) {
            switch (c.unicode()) {
            case u' ':
            case u'\r':
            case u'\n':
                break;
            case u'%':
                out.append(QLatin1String("*0.01"));
                break;
            default:
                out.append(c);
            }
        }
        text = out;
    }
    return annotated ? removeAnnotations(text) : text;
}

bool isDigitFinal(QStringView text)
{
    return !text.isEmpty() && isAsciiDigit(text.back());
}

} // namespace tarvo::rowtext

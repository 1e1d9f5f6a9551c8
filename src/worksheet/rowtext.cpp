#include "worksheet/rowtext.h"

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

void balance(QString &text, QChar open, QChar close, qsizetype opens, qsizetype closes)
{
    if (closes > opens)
        text.prepend(QString(closes - opens, open));
    else if (opens > closes)
        text.append(QString(opens - closes, close));
}

// Every occurrence of a row-function name, in any letter case, is written in
// upper case, also inside annotations and longer names: the row functions
// are recognised by their upper-case names anywhere in the text.
void upperCaseRowFunctions(QString &text)
{
    static constexpr std::array<std::u16string_view, 8> kNames{
        u"SUMJA", u"SUMJ", u"SUMU", u"SUMD", u"SUM", u"SUB", u"SUJ", u"SUN"};
    const qsizetype n = text.size();
    for (qsizetype i = 0; i + 3 <= n; ++i) {
        const QChar *data = text.constData();
        if (asciiUpper(data[i].unicode()) != u'S' || asciiUpper(data[i + 1].unicode()) != u'U')
            continue;
        for (std::u16string_view name : kNames) {
            const qsizetype len = qsizetype(name.size());
            if (i + len > n)
                continue;
            bool match = true;
            bool upper = true;
            for (qsizetype k = 0; k < len && match; ++k) {
                match = asciiUpper(data[i + k].unicode()) == name[size_t(k)];
                upper = upper && data[i + k].unicode() == name[size_t(k)];
            }
            if (!match)
                continue;
            if (!upper) {
                // Only now does the text need a copy of its own.
                QChar *out = text.data();
                for (qsizetype k = 0; k < len; ++k)
                    out[i + k] = QChar(name[size_t(k)]);
            }
            break;
        }
    }
}

// Inserts "0" before every "." that starts the text or follows a non-digit.
void zeroBeforeBarePoint(QString &text)
{
    qsizetype bare = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'.' && (i == 0 || !isAsciiDigit(text.at(i - 1))))
            ++bare;
    }
    if (bare == 0)
        return;
    QString out(text.size() + bare, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && (i == 0 || !isAsciiDigit(text.at(i - 1))))
            *o++ = u'0';
        *o++ = c;
    }
    text = out;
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
    QString text = typed;
    qsizetype counts[4] = {}; // ( ) { }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t ascii = 0;
        switch (text.at(i).unicode()) {
        case u'(': ++counts[0]; continue;
        case u')': ++counts[1]; continue;
        case u'{': ++counts[2]; continue;
        case u'}': ++counts[3]; continue;
        case u'（': ascii = u'('; ++counts[0]; break;
        case u'）': ascii = u')'; ++counts[1]; break;
        case u'。': ascii = u'.'; break;
        case u'｛': ascii = u'{'; ++counts[2]; break;
        case u'｝': ascii = u'}'; ++counts[3]; break;
        default: continue;
        }
        text[i] = QChar(ascii);
    }
    balance(text, u'(', u')', counts[0], counts[1]);
    balance(text, u'{', u'}', counts[2], counts[3]);
    upperCaseRowFunctions(text);
    if (text == QLatin1String("SUJ")) {
        text = QStringLiteral("SUJ[统筹小计]");
        result.sujAlone = true;
    }
    zeroBeforeBarePoint(text);
    result.text = text;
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

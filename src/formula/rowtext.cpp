/*
 * Turns a typed formula into its normalised form, then into the text that expansion and evaluation
 * read. normalise() runs its steps in a fixed order: full-width characters to ASCII, bracket
 * balancing, upper-casing of row-function names, the lone-SUJ annotation, then a zero before bare
 * points. prepare() takes the normalised text, substitutes pi, strips blanks, expands "%" and
 * finally drops annotations through removeAnnotations().
 */
#include "formula/rowtext.h"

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

// Only counts are compared, not order, so ")(" is left as is. Surplus closers get openers at the
// very front and surplus openers get closers at the end: "(1+2" becomes "(1+2)" and "1)" becomes
// "(1)".
void balance(QString &text, QChar open, QChar close)
{
    const qsizetype opens = text.count(open);
    const qsizetype closes = text.count(close);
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
    QChar *data = text.data();
    // The names are tried in table order, longer before shorter where they share a prefix (SUMJA,
    // SUMJ, then SUM), so "sumja" is upper-cased whole. A match needs at least three characters,
    // the length of the shortest names.
    for (qsizetype i = 0; i + 3 <= n; ++i) {
        if (asciiUpper(data[i].unicode()) != u'S' || asciiUpper(data[i + 1].unicode()) != u'U')
            continue;
        for (std::u16string_view name : kNames) {
            const qsizetype len = qsizetype(name.size());
            if (i + len > n)
                continue;
            bool match = true;
            // The first two letters were checked above, so only the rest are compared, each ASCII
            // letter upper-cased.
            for (qsizetype k = 2; k < len && match; ++k)
                match = asciiUpper(data[i + k].unicode()) == name[size_t(k)];
            if (!match)
                continue;
            for (qsizetype k = 0; k < len; ++k)
                data[i + k] = QChar(name[size_t(k)]);
            break;
        }
    }
}

void zeroBeforeBarePoint(QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A point at the start or after any non-digit gets a "0": ".5" becomes "0.5", "2*.5"
        // becomes "2*0.5" and "1..5" becomes "1.0.5", while "1.5" is left alone.
        if (c == u'.' && (i == 0 || !isAsciiDigit(text.at(i - 1))))
            out.append(u'0');
        out.append(c);
    }
    text = out;
}

} // namespace

Normalised normalise(const QString &typed)
{
    Normalised result;
    QString text = typed;
    text.replace(u'（', u'(');
    text.replace(u'）', u')');
    text.replace(u'。', u'.');
    text.replace(u'｛', u'{');
    text.replace(u'｝', u'}');
    balance(text, u'(', u')');
    balance(text, u'{', u'}');
    upperCaseRowFunctions(text);
    // Only the exact text is annotated; a typed "suj" matches too, because upper-casing ran first.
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
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        text.remove(open, close - open + 1);
        // The search resumes at the same index, since the characters after the removed span have
        // moved there. In "[a[b]c]" the span "[a[b]" goes and "c]" stays.
        from = open;
    }
    return text;
}

QString prepare(const QString &normalised)
{
    QString text = normalised;
    // Any occurrence in any letter case is replaced, also inside a longer word.
    if (text.contains(QLatin1String("pi"), Qt::CaseInsensitive))
        text.replace(QLatin1String("pi"), QLatin1String("3.141592653589"), Qt::CaseInsensitive);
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
    // Annotations go last, so blanks and "%" inside brackets are rewritten first and then removed
    // with them.
    return removeAnnotations(out);
}

bool isDigitFinal(QStringView text)
{
    return !text.isEmpty() && isAsciiDigit(text.back());
}

} // namespace tarvo::rowtext

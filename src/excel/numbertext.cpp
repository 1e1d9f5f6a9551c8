/*
 * Turns numbers into the text a workbook cell shows, and back. formatNumber splits an Excel format
 * code into sections and picks one by the value's sign. cleanSection then reduces it to code
 * characters plus literal characters, each marked with a leading '\x01'. A section with date
 * letters goes to formatDate; otherwise parseNumberPattern turns it into a NumberPattern that
 * applyNumberPattern fills. numberFromText goes the other way for plain decimal texts, giving the
 * number and a format that shows it as the same text.
 */
#include "excel/numbertext.h"

#include <QDate>
#include <QTime>

#include <charconv>
#include <cmath>

namespace tarvo::excel {

namespace {

// The digit layout of one non-date section. prefix and suffix are the literal text around the
// placeholders, and minInt counts the integer '0's. minDecimals counts the '0's after the point
// and maxDecimals every placeholder there. placeholder is false for a section of literal text
// only.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
    bool placeholder = false;
};

// Letters that mark a date or time code, in either case; 'e' also appears in scientific codes,
// which cleanSection sorts out afterwards.
bool isDateToken(QChar ch)
{
    switch (ch.toLower().unicode()) {
    case u'y': case u'm': case u'd': case u'h': case u's': case u'e':
        return true;
    default:
        return false;
    }
}

// Splits off literal parts, drops brackets, fill and padding characters.
// Returns the code with literal characters marked by a leading '\x01'.
QString cleanSection(const QString &section, bool *isDate, bool *isText)
{
    QString out;
    *isDate = false;
    *isText = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section[i];
        // Every quoted character is marked literal; an unclosed quote runs to the end of the
        // section.
        if (ch == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            for (qsizetype k = i + 1; k < stop; ++k)
                { out += QChar(1); out += section[k]; }
            i = stop;
        } else if (ch == u'\\' && i + 1 < section.size()) {
            { out += QChar(1); out += section[++i]; }
        } else if (ch == u'[') {
            // Bracketed parts such as "[Red]" are dropped whole.
            const qsizetype end = section.indexOf(u']', i);
            i = end < 0 ? section.size() : end;
        } else if (ch == u'_' || ch == u'*') {
            // Example: "#,##0_)" becomes "#,##0" plus a marked space, since "_)" pads by a
            // character's width; "*" drops its fill character entirely.
            ++i; // padding to the width of / fill with the next character
            if (ch == u'_')
                { out += QChar(1); out += QChar(u' '); }
        } else if (ch == u'@') {
            *isText = true;
        } else {
            if (isDateToken(ch))
                *isDate = true;
            out += ch;
        }
    }
    // "0.00E+00" first sets isDate through its 'E'; with no other date letter present, that is
    // taken back.
    if (out.contains(QLatin1String("E+"), Qt::CaseInsensitive)
        || out.contains(QLatin1String("E-"), Qt::CaseInsensitive)) {
        // A scientific format, not a date: "0.00E+00".
        bool onlyE = true;
        for (QChar ch : out) {
            if (ch.unicode() > 1 && isDateToken(ch) && ch.toLower() != u'e')
                onlyE = false;
        }
        if (onlyE)
            *isDate = false;
    }
    return out;
}

QString plainText(const QString &cleaned)
{
    QString out;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        // Drops each marker and keeps the character it marks.
        if (cleaned[i].unicode() == 1 && i + 1 < cleaned.size())
            out += cleaned[++i];
        else
            out += cleaned[i];
    }
    return out;
}

NumberPattern parseNumberPattern(const QString &cleaned)
{
    NumberPattern p;
    bool inFraction = false;
    bool seenPlaceholder = false;
    QString pending; // literal text after the last placeholder so far
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        QChar ch = cleaned[i];
        bool literal = false;
        // A marked character is literal, so it can never count as a placeholder, point, comma,
        // exponent or percent.
        if (ch.unicode() == 1 && i + 1 < cleaned.size()) {
            ch = cleaned[++i];
            literal = true;
        }
        const bool digit = !literal && (ch == u'0' || ch == u'#' || ch == u'?');
        if (digit) {
            // Text before the first placeholder becomes the prefix.
            if (!seenPlaceholder)
                p.prefix = pending;
            pending.clear(); // literal text between digits is dropped
            seenPlaceholder = true;
            if (inFraction) {
                ++p.maxDecimals;
                if (ch == u'0')
                    ++p.minDecimals;
            } else if (ch == u'0') {
                ++p.minInt;
            }
        } else if (!literal && ch == u'.' && seenPlaceholder && !inFraction) {
            inFraction = true;
        } else if (!literal && ch == u'.' && !seenPlaceholder) {
            p.prefix = pending;
            pending.clear();
            seenPlaceholder = true;
            inFraction = true;
        } else if (!literal && ch == u',' && seenPlaceholder && !inFraction) {
            p.grouping = true;
        } else if (!literal && (ch == u'E' || ch == u'e') && seenPlaceholder) {
            p.scientific = true;
            // The exponent's sign and digits are consumed; their count does not set the exponent's
            // width.
            while (i + 1 < cleaned.size()
                   && (cleaned[i + 1] == u'+' || cleaned[i + 1] == u'-' || cleaned[i + 1] == u'0'))
                ++i;
        } else {
            // The '%' also stays in the text, so "0%" gets suffix "%" while the value is scaled by
            // 100.
            if (!literal && ch == u'%')
                p.percent = true;
            pending += ch;
        }
    }
    // Without any placeholder the whole text is the prefix, which applyNumberPattern returns
    // unchanged.
    if (seenPlaceholder)
        p.suffix = pending;
    else
        p.prefix = pending;
    p.placeholder = seenPlaceholder;
    return p;
}

QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // "1234567" gets commas before indices 1 and 4: "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString applyNumberPattern(double value, const NumberPattern &p, bool withSign)
{
    if (!p.placeholder)
        return p.prefix;
    if (p.percent)
        value *= 100;
    const bool negative = value < 0;
    value = std::fabs(value);
    QString body;
    if (p.scientific) {
        // Scientific output keeps maxDecimals digits and the exponent as QString::number writes
        // it; minimum digits and grouping do not apply.
        body = QString::number(value, 'E', p.maxDecimals);
    } else {
        // Rounds to maxDecimals, then drops trailing zeros beyond minDecimals. For example, 0.5
        // with "#.##" gives "0.50", then "5" with an empty integer part, so ".5".
        body = QString::number(value, 'f', p.maxDecimals);
        qsizetype dot = body.indexOf(u'.');
        QString intPart = dot < 0 ? body : body.left(dot);
        QString frac = dot < 0 ? QString() : body.mid(dot + 1);
        while (frac.size() > p.minDecimals && frac.endsWith(u'0'))
            frac.chop(1);
        if (intPart == QLatin1String("0") && p.minInt == 0)
            intPart.clear();
        while (intPart.size() < p.minInt)
            intPart.prepend(u'0');
        if (p.grouping)
            intPart = groupDigits(intPart);
        body = frac.isEmpty() ? intPart : intPart + u'.' + frac;
        // If both parts ended up empty, as for 0 with "#", a single "0" is shown.
        if (body.isEmpty())
            body = QStringLiteral("0");
    }
    // A result of only zeros, points and commas gets no minus: -0.001 with "0.00" shows "0.00".
    const bool zero = body.count(u'0') + body.count(u'.') + body.count(u',') == body.size();
    // Example: -1234.5 with "#,##0.00" gives "-1,234.50".
    return (negative && withSign && !zero ? QStringLiteral("-") : QString()) + p.prefix + body + p.suffix;
}

QString formatDate(double serial, const QString &cleaned, bool date1904)
{
    // A negative, non-finite or too large serial shows "#NUM!" instead of a date.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return QStringLiteral("#NUM!");
    double days = std::floor(serial);
    // The day fraction is rounded to whole seconds; one that rounds up to 86400 seconds becomes
    // 0:00 of the next day.
    double seconds = std::round((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    // In the 1904 system serial 0 is 1904-01-01. In the 1900 system serial 1 is 1900-01-01 and
    // serial 61 is 1900-03-01.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(qint64(days));
    else if (days < 60)
        date = QDate(1899, 12, 31).addDays(qint64(days)); // before the fictitious 1900-02-29
    else
        date = QDate(1899, 12, 30).addDays(qint64(days));
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    // The twelve-hour clock is used if the code holds AM/PM anywhere, also when it comes after the
    // hour.
    const bool twelveHour = cleaned.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive)
        || cleaned.contains(QLatin1String("上午/下午"));

    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        QChar ch = cleaned[i];
        if (ch.unicode() == 1 && i + 1 < cleaned.size()) {
            out += cleaned[++i];
            continue;
        }
        // AM/PM in any letter case is replaced as a whole.
        if (cleaned.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        const QChar lower = ch.toLower();
        if (!isDateToken(ch)) {
            out += ch;
            continue;
        }
        // A run of one letter is a single token: "yyyy" is one year field, "mm" one month or
        // minute field.
        qsizetype run = 1;
        while (i + run < cleaned.size() && cleaned[i + run].toLower() == lower)
            ++run;
        i += run - 1;
        auto pad = [](int v, qsizetype width) {
            return QString::number(v).rightJustified(width, u'0');
        };
        if (lower == u'y' || lower == u'e') {
            // "y" or "yy" gives two digits; longer runs, and any run of 'e', give the full year.
            out += run <= 2 && lower == u'y' ? pad(date.year() % 100, 2) : QString::number(date.year());
        } else if (lower == u'm') {
            // "m" means minutes right after an hour token, or when the next date letter after it
            // is 's'. So "h:mm" and "mm:ss" give minutes, while "yyyy-mm-dd" gives a month.
            bool minute = lastWasHour;
            if (!minute) {
                for (qsizetype k = i + 1; k < cleaned.size(); ++k) {
                    const QChar n = cleaned[k].toLower();
                    if (n == u's') { minute = true; break; }
                    if (isDateToken(n)) break;
                }
            }
            // Beyond two letters, three give the short month name and more give the full name,
            // both from the C locale, so in English.
            if (minute && run <= 2)
                out += pad(time.minute(), run);
            else if (run <= 2)
                out += pad(date.month(), run);
            else
                out += run == 3 ? QLocale::c().monthName(date.month(), QLocale::ShortFormat)
                                : QLocale::c().monthName(date.month());
        } else if (lower == u'd') {
            // "ddd" gives the short weekday name and longer runs the full one, also in English.
            if (run <= 2)
                out += pad(date.day(), run);
            else
                out += run == 3 ? QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat)
                                : QLocale::c().dayName(date.dayOfWeek());
        } else if (lower == u'h') {
            int h = time.hour();
            // On the twelve-hour clock, hours 0 and 12 both show as 12.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, run);
        } else if (lower == u's') {
            out += pad(time.second(), run);
        }
        // Literal characters skip this step through continue, so "h:mm" still sees the hour just
        // before the minutes.
        lastWasHour = lower == u'h';
    }
    return out;
}

QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch == u'"')
            quoted = !quoted;
        // The backslash and its character are kept together for cleanSection, so an escaped ';'
        // does not split.
        if (ch == u'\\' && i + 1 < format.size()) {
            current += ch;
            current += format[++i];
            continue;
        }
        // Only a ';' outside quotes splits: "0;(0);\"-\"" gives three sections.
        if (ch == u';' && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    sections << current;
    return sections;
}

} // namespace

// std::to_chars without a precision gives the shortest text that reads back to the same double;
// zero, including -0, gives "0".
QString shortestNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows "0.3".
    return QString::number(value, 'g', 15);
}

QString formatNumber(double value, const QString &format, bool date1904)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (format.isEmpty() || format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    const QStringList sections = splitSections(format);
    QString section = sections.value(0);
    bool withSign = true;
    // A second section serves negatives and brings its own sign text, so the minus is dropped: -5
    // with "#,##0_);(#,##0)" shows "(5)". A third section serves zero.
    if (value < 0 && sections.size() >= 2) {
        section = sections[1];
        withSign = false;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    bool isDate = false;
    bool isText = false;
    const QString cleaned = cleanSection(section, &isDate, &isText);
    // Date letters are tested before any General or '@' test.
    if (isDate)
        return formatDate(value, cleaned, date1904);
    // A General section, or one holding '@', shows the General text, without the sign when the
    // negative section was chosen.
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 || isText)
        return generalNumber(withSign ? value : std::fabs(value));
    const NumberPattern pattern = parseNumberPattern(cleaned);
    if (!pattern.placeholder && cleaned.contains(QLatin1String("General"), Qt::CaseInsensitive))
        return plainText(cleaned).replace(QLatin1String("General"), generalNumber(value), Qt::CaseInsensitive);
    return applyNumberPattern(value, pattern, withSign);
}

// The built-in formats a workbook can name by index alone; an unlisted index gives an empty code,
// which formatNumber treats as General.
QString builtinNumberFormat(int index)
{
    switch (index) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("\"$\"#,##0_);(\"$\"#,##0)");
    case 6: return QStringLiteral("\"$\"#,##0_);[Red](\"$\"#,##0)");
    case 7: return QStringLiteral("\"$\"#,##0.00_);(\"$\"#,##0.00)");
    case 8: return QStringLiteral("\"$\"#,##0.00_);[Red](\"$\"#,##0.00)");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy-mm-dd h:mm");
    case 37: return QStringLiteral("#,##0_);(#,##0)");
    case 38: return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

// Accepts only an optional '-', then ASCII digits with no leading zero except a lone "0", then an
// optional point with at least one digit after it. "007", ".5", "5.", "+5" and "1e5" are refused.
bool numberFromText(const QString &text, double *value, QString *format)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    const qsizetype intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == u'0'))
        return false;
    qsizetype decimals = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        decimals = i - fracStart;
        if (decimals == 0)
            return false;
    }
    if (i != n)
        return false;
    // Significant digits: a workbook keeps 15 of them exactly.
    qsizetype significant = 0;
    bool leading = true;
    for (qsizetype k = intStart; k < n; ++k) {
        if (text[k] == u'.')
            continue;
        // Zeros before the first nonzero digit, also after the point, are not significant:
        // "0.0012" has 2, while "1.000" has 4.
        if (leading && text[k] == u'0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "-0" and "-0.0" stay text, so their minus is not lost.
    if (!ok || !std::isfinite(v) || (v == 0 && text.startsWith(u'-')))
        return false;
    *value = v;
    // Example: "12" reads back as "12" under General and keeps no format. "1.50" gets "0.00",
    // since General would show "1.5". A 12-digit integer gets "0" even though General shows it
    // unchanged.
    if (generalNumber(v) == text && text.size() <= 11)
        format->clear();
    else
        *format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
    return true;
}

} // namespace tarvo::excel

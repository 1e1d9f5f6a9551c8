#include "formula/numberformat.h"

#include "formula/decimalnumber.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tarvo {

namespace {

// Every decimal of 18 significant digits survives the trip through an
// extended value and back, and no more digits do (LDBL_DIG, 18 for the x87
// type). Below 10^18 the digits to round are the extended value's 18
// significant digits; from there on its shortest digits, so an integer up to
// 2^64 keeps every digit.
constexpr int kExtendedDigits = std::numeric_limits<long double>::digits10;
constexpr long double tenTo(int exponent)
{
    long double power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}
constexpr long double kExtendedDigitsLimit = tenTo(kExtendedDigits);
// Cutting a value at those digits moves it by at most half a unit of the
// last one, 5 * 10^-digits of itself; a generous multiple of that.
constexpr long double kCutTolerance = 100 / kExtendedDigitsLimit;

// The digits, in scientific form, that the format rounds. Cut at 18 digits,
// a quantity keeps what the arithmetic computed and loses its binary noise:
// 2.675 typed reads as 2.67500000000000000 and rounds to 2.68, a sum times
// 2.5 that lands a few units of the 64th bit below its decimal half still
// rounds away from zero, and a value below a half by more than a double can
// tell (1.00499999999999999) rounds down. The shortest digits that read
// back as the same extended value would carry that noise into the rounding
// (21782.971797499999999999 instead of 21782.9717975).
void significantScientific(long double magnitude, char *buf, std::size_t size)
{
    const auto res = magnitude < kExtendedDigitsLimit
        ? std::to_chars(buf, buf + size - 1, magnitude, std::chars_format::scientific, kExtendedDigits - 1)
        : std::to_chars(buf, buf + size - 1, magnitude, std::chars_format::scientific);
    *res.ptr = '\0';
}

} // namespace

std::optional<NumberFormat> NumberFormat::fromPattern(QStringView pattern)
{
    if (pattern == u"0")
        return NumberFormat{0, false};
    if (pattern.size() < 3 || !pattern.startsWith(u"0."))
        return std::nullopt;
    const QStringView places = pattern.mid(2);
    if (places.size() > kMaxDecimals)
        return std::nullopt;
    const QChar kind = places.front();
    if (kind != u'0' && kind != u'#')
        return std::nullopt;
    for (QChar c : places) {
        if (c != kind)
            return std::nullopt;
    }
    return NumberFormat{int(places.size()), kind == u'#'};
}

QString NumberFormat::pattern() const
{
    if (decimals <= 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, dropTrailingZeros ? u'#' : u'0');
}

namespace {

// Writes the integer `scaled` (the value times 10^places, already rounded)
// as a decimal with `places` decimals.
void writeScaled(unsigned long long scaled, bool negative, int places, bool dropTrailingZeros, NumberText *out)
{
    char digits[32];
    int n = 0;
    do {
        digits[n++] = char('0' + scaled % 10);
        scaled /= 10;
    } while (scaled);
    while (n <= places)
        digits[n++] = '0'; // at least one digit before the point
    // digits holds the number backwards; the first `places` are decimals.
    int firstDecimal = 0;
    if (dropTrailingZeros) {
        while (firstDecimal < places && digits[firstDecimal] == '0')
            ++firstDecimal;
    }
    char text[40];
    int t = 0;
    bool nonZero = false;
    for (int i = n - 1; i >= places; --i) {
        text[t++] = digits[i];
        nonZero |= digits[i] != '0';
    }
    if (firstDecimal < places) {
        text[t++] = '.';
        for (int i = places - 1; i >= firstDecimal; --i) {
            text[t++] = digits[i];
            nonZero |= digits[i] != '0';
        }
    }
    out->assign(text, t, negative && nonZero);
}

// The usual case, with no decimal text at all: when the value times 10^places
// is not close to a half, rounding the exact binary value gives the same
// digits as rounding its 18 significant digits. Close to a half (2.675 with
// two decimals) those digits decide, and this returns false.
bool formatAwayFromHalf(long double value, int places, bool dropTrailingZeros, NumberText *out)
{
    // Powers of ten up to 10^18 are exact in a long double, so the scaling
    // is one rounding.
    static constexpr long double kScale[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    if (places > 18)
        return false;
    const long double scaled = fabsl(value) * kScale[places];
    if (!(scaled < 9.0e17L))
        return false;
    // One conversion instead of floorl and a conversion: each switches the
    // x87 rounding mode, which costs more than the rest of the formatting.
    const unsigned long long whole = static_cast<unsigned long long>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    // The cut and the scaling (2^-64 of the value) may each move a value
    // this close to a half onto its other side.
    if (fabsl(fraction - 0.5L) <= scaled * kCutTolerance + 0x1p-60L)
        return false;
    writeScaled(whole + (fraction > 0.5L ? 1 : 0), std::signbit(value), places, dropTrailingZeros, out);
    return true;
}

// The value's significant digits, rounded half away from zero at the
// format's decimals and written out in full: a huge magnitude takes
// thousands of digits, which only such a value puts on the heap.
void formatDigits(long double value, int places, bool dropTrailingZeros, NumberText *out)
{
    const long double magnitude = fabsl(value);
    char sci[48];
    significantScientific(magnitude, sci, sizeof sci);
    // sci is "d[.ddd]e[+-]x": gather the digits and the exponent.
    char digits[32];
    int count = 0;
    const char *p = sci;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < int(sizeof digits))
            digits[count++] = *p;
    }
    int point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1; // digits before the decimal point
    // Round at the digit after the last kept decimal.
    int kept = point + places;
    if (kept < 0) {
        count = 0;
        kept = 0;
    } else if (kept < count) {
        bool carry = digits[kept] >= '5';
        count = kept;
        for (int i = count - 1; carry && i >= 0; --i) {
            carry = digits[i] == '9';
            digits[i] = carry ? '0' : char(digits[i] + 1);
        }
        if (carry) {
            std::memmove(digits + 1, digits, std::size_t(count));
            digits[0] = '1';
            ++count;
            ++point;
        }
    }
    auto digitAt = [&](int i) { return (i >= 0 && i < count) ? digits[i] : '0'; };
    QVarLengthArray<char, 400> text(std::max(point, 1) + places + 1);
    int n = 0;
    bool nonZero = false;
    if (point <= 0) {
        text[n++] = '0';
    } else {
        for (int i = 0; i < point; ++i) {
            text[n++] = digitAt(i);
            nonZero |= text[n - 1] != '0';
        }
    }
    int fractionEnd = n;
    if (places > 0) {
        text[n++] = '.';
        const int fractionStart = n;
        for (int i = point; i < point + places; ++i) {
            text[n++] = digitAt(i);
            nonZero |= text[n - 1] != '0';
        }
        fractionEnd = n;
        if (dropTrailingZeros) {
            while (fractionEnd > fractionStart && text[fractionEnd - 1] == '0')
                --fractionEnd;
            if (fractionEnd == fractionStart)
                --fractionEnd; // no decimals left: no point either
        }
    }
    out->assign(text.data(), fractionEnd, std::signbit(value) && nonZero);
}

} // namespace

void NumberText::assign(const char *digits, int size, bool negative)
{
    const int total = size + (negative ? 1 : 0);
    if (total <= kLocal) {
        char *out = mLocal;
        if (negative)
            *out++ = '-';
        std::memcpy(out, digits, std::size_t(size));
        mSize = total;
        mSpill.clear();
        return;
    }
    mSpill.clear();
    if (negative)
        mSpill.push_back('-');
    mSpill.append(digits, std::size_t(size));
    mSize = 0;
}

void NumberFormat::format(long double value, NumberText *out) const
{
    if (!std::isfinite(value))
        value = 0;
    const int places = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    if (formatAwayFromHalf(value, places, dropTrailingZeros, out))
        return;
    formatDigits(value, places, dropTrailingZeros, out);
}

QString NumberFormat::format(long double value) const
{
    NumberText text;
    format(value, &text);
    return text.toString();
}

QString NumberFormat::format(double value) const
{
    char text[32];
    const auto res = std::to_chars(text, text + sizeof text, value);
    long double decimal = 0;
    if (!std::isfinite(value) || res.ec != std::errc() || !decimalToLongDouble(text, res.ptr, &decimal))
        return format(static_cast<long double>(value));
    return format(decimal);
}

NumberFormat NumberFormat::forPattern(QStringView pattern)
{
    if (pattern == u"0.######")
        return standard();
    return fromPattern(pattern).value_or(standard());
}

QStringList quantityFormats()
{
    return {QStringLiteral("0.######"), QStringLiteral("0.00"), QStringLiteral("0.000"),
            QStringLiteral("0.0000"), QStringLiteral("0.00000")};
}

bool isQuantityFormat(QStringView pattern)
{
    return pattern == u"0.######" || pattern == u"0.00" || pattern == u"0.000"
        || pattern == u"0.0000" || pattern == u"0.00000";
}

QString formatNumber(long double value, QStringView pattern)
{
    return NumberFormat::forPattern(pattern).format(value);
}

QString formatNumber(double value, QStringView pattern)
{
    return NumberFormat::forPattern(pattern).format(value);
}

namespace {

template <typename Char>
std::optional<long double> readDecimal(const Char *data, qsizetype size)
{
    qsizetype first = 0;
    qsizetype last = size;
    const auto blank = [](Char c) { return c == Char(' ') || c == Char('\t'); };
    while (first < last && blank(data[first]))
        ++first;
    while (last > first && blank(data[last - 1]))
        --last;
    if (first == last)
        return std::nullopt;
    long double value = 0;
    if (!decimalToLongDouble(data + first, data + last, &value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long double> readNumber(QStringView text)
{
    return readDecimal(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

long double numberOrZero(QStringView text)
{
    return readNumber(text).value_or(0.0L);
}

long double numberOrZero(QLatin1StringView text)
{
    return readDecimal(text.data(), text.size()).value_or(0.0L);
}

} // namespace tarvo

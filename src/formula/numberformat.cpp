#include "formula/numberformat.h"

#include "formula/decimalnumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarvo {

namespace {

// Significant digits d1 d2 d3 ... and exponent x of d1.d2d3... * 10^x, written
// out as plain decimal digits with at most one ".".
std::string expandScientific(const std::string &digits, int exponent)
{
    const int before = exponent + 1; // digits before the point
    const int count = int(digits.size());
    if (before <= 0)
        return "0." + std::string(std::size_t(-before), '0') + digits;
    if (before >= count)
        return digits + std::string(std::size_t(before - count), '0');
    return digits.substr(0, std::size_t(before)) + '.' + digits.substr(std::size_t(before));
}

// Splits "d[.ddd]e[+-]x" (the point may be the C locale's or another).
std::string plainFromScientific(const char *text)
{
    std::string digits(1, text[0]);
    const char *p = text + 1;
    while (*p && *p != 'e' && *p != 'E') {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
        ++p;
    }
    const int exponent = *p ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return expandScientific(digits, exponent);
}

// The magnitude as plain decimal digits, at most one ".", no exponent.
std::string plainDigits(long double magnitude)
{
    // Through double on purpose: the shortest digits that read back as the
    // same double are the value the user typed or expects (2.675, not
    // 2.67499999999999982236431605997495353221893310546875), and rounding
    // those digits is what makes 2.675 -> 2.68. Extended-precision noise below
    // double's resolution disappears on the way.
    const double d = static_cast<double>(magnitude);
    char buf[64];
    if (std::isfinite(d)) {
        const auto res = std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::scientific);
        *res.ptr = '\0';
    } else {
        // Beyond the double range: eighteen significant digits.
        std::snprintf(buf, sizeof buf, "%.17Le", magnitude);
    }
    return plainFromScientific(buf);
}

// Rounds the decimal text half away from zero (the text is a magnitude, so
// "up" is away from zero).
std::string roundDigits(const std::string &text, int decimals, bool dropTrailingZeros)
{
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty())
        whole.assign(1, '0');

    bool carry = false;
    if (fraction.size() > std::size_t(decimals)) {
        carry = fraction[std::size_t(decimals)] >= '5';
        fraction.resize(std::size_t(decimals));
        for (auto it = fraction.rbegin(); carry && it != fraction.rend(); ++it) {
            carry = *it == '9';
            *it = carry ? '0' : char(*it + 1);
        }
        for (auto it = whole.rbegin(); carry && it != whole.rend(); ++it) {
            carry = *it == '9';
            *it = carry ? '0' : char(*it + 1);
        }
    }
    if (dropTrailingZeros) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    } else {
        fraction.resize(std::size_t(decimals), '0');
    }
    std::string out;
    out.reserve(whole.size() + fraction.size() + 2);
    if (carry)
        out.push_back('1');
    out.append(whole);
    if (!fraction.empty()) {
        out.push_back('.');
        out.append(fraction);
    }
    return out;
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

QString NumberFormat::format(long double value) const
{
    if (!std::isfinite(value))
        value = 0;
    const int places = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
    const std::string text = roundDigits(plainDigits(fabsl(value)), places, dropTrailingZeros);
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    QString out;
    out.reserve(qsizetype(text.size()) + 1);
    if (std::signbit(value) && !zero)
        out.append(u'-');
    out.append(QLatin1String(text.data(), qsizetype(text.size())));
    return out;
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
    return NumberFormat::fromPattern(pattern).value_or(NumberFormat::standard()).format(value);
}

std::optional<long double> readNumber(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    if (first == last)
        return std::nullopt;
    const auto *data = reinterpret_cast<const char16_t *>(text.data());
    long double value = 0;
    if (!decimalToLongDouble(data + first, data + last, &value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

long double numberOrZero(QStringView text)
{
    return readNumber(text).value_or(0.0L);
}

} // namespace tarvo

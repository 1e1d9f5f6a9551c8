#include "formula/decimalnumber.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tarvo {

namespace {

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr long double kExactPowers[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};
constexpr int kMaxExactPower = 27;
constexpr int kMaxMantissaDigits = kMaxExactDecimalDigits; // 10^19 - 1 still fits in 64 bits
constexpr long long kExponentClamp = 1000000;

template <typename Char> inline bool isDigit(Char c) { return c >= Char('0') && c <= Char('9'); }

// One reader for UTF-16 cell texts and for Latin-1 texts just formatted.
template <typename Char>
bool toLongDouble(const Char *begin, const Char *end, long double *out)
{
    const Char *p = begin;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    const Char *mantissaStart = p;

    // Nearly every text is a plain decimal of a few digits ("12.35"): one
    // loop, one exact product or quotient.
    {
        const Char *q = p;
        std::uint64_t digits = 0;
        int count = 0;
        for (; q < end && isDigit(*q); ++q, ++count)
            digits = digits * 10 + unsigned(*q - u'0');
        int places = 0;
        if (q < end && *q == u'.') {
            for (++q; q < end && isDigit(*q); ++q, ++places)
                digits = digits * 10 + unsigned(*q - u'0');
        }
        if (q == end && count + places > 0 && count + places <= kMaxMantissaDigits) {
            const long double value = scaledDecimal(digits, places);
            *out = negative ? -value : value;
            return true;
        }
    }

    std::uint64_t mantissa = 0;
    int significant = 0;     // digits taken into the mantissa, leading zeros excluded
    long long scale = 0;     // value = mantissa * 10^scale (before the written exponent)
    bool truncated = false;  // digits beyond the mantissa were dropped
    bool anyDigit = false;

    for (; p < end && isDigit(*p); ++p) {
        anyDigit = true;
        const unsigned d = unsigned(*p - u'0');
        if (significant == 0 && d == 0)
            continue;
        if (significant < kMaxMantissaDigits) {
            mantissa = mantissa * 10 + d;
            ++significant;
        } else {
            ++scale;
            truncated = true;
        }
    }
    if (p < end && *p == u'.') {
        for (++p; p < end && isDigit(*p); ++p) {
            anyDigit = true;
            const unsigned d = unsigned(*p - u'0');
            if (significant == 0 && d == 0) {
                --scale;
                continue;
            }
            if (significant < kMaxMantissaDigits) {
                mantissa = mantissa * 10 + d;
                ++significant;
                --scale;
            } else {
                truncated = true;
            }
        }
    }
    if (!anyDigit)
        return false;
    const Char *mantissaEnd = p;

    long long exponent = 0;
    if (p < end && (*p == u'e' || *p == u'E')) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == u'+' || *p == u'-')) {
            expNegative = *p == u'-';
            ++p;
        }
        if (p == end || !isDigit(*p))
            return false;
        for (; p < end && isDigit(*p); ++p) {
            if (exponent < kExponentClamp)
                exponent = exponent * 10 + (*p - u'0');
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (p != end)
        return false;

    if (mantissa == 0) {
        *out = negative ? -0.0L : 0.0L;
        return true;
    }

    const long long total = scale + exponent;
    long double value;
    if (!truncated && total >= -kMaxExactPower && total <= kMaxExactPower) {
        // Both operands are exact, so the one rounding of the product or
        // quotient is the correct rounding of the decimal value.
        const long double m = static_cast<long double>(mantissa);
        value = total >= 0 ? m * kExactPowers[total] : m / kExactPowers[-total];
    } else {
        // Rare texts (many digits, far exponents): let the library round them.
        std::string text;
        text.reserve(std::size_t(mantissaEnd - mantissaStart) + 24);
        for (const Char *q = mantissaStart; q < mantissaEnd; ++q)
            text.push_back(char(*q));
        text.push_back('e');
        text += std::to_string(exponent);
        const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
        if (res.ec == std::errc::result_out_of_range) {
            // The position of the leading digit tells overflow from underflow.
            value = total + significant > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
        } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
            return false;
        }
    }
    *out = negative ? -value : value;
    return true;
}

} // namespace

long double scaledDecimal(std::uint64_t digits, int places)
{
    const long double whole = static_cast<long double>(digits);
    return places == 0 ? whole : whole / kExactPowers[places];
}

bool decimalToLongDouble(const char16_t *begin, const char16_t *end, long double *out)
{
    return toLongDouble(begin, end, out);
}

bool decimalToLongDouble(const char *begin, const char *end, long double *out)
{
    return toLongDouble(begin, end, out);
}

} // namespace tarvo

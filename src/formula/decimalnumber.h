#pragma once

#include <cstdint>

namespace tarvo {

// Digits that fit in 64 bits
constexpr int kMaxExactDecimalDigits = 19;

// digits / 10^places, correctly rounded (both are exact in a long double),
// for places 0..27: the value of a plain decimal read digit by digit.
long double scaledDecimal(std::uint64_t digits, int places);

// Converts a decimal text to extended precision, correctly rounded and
// independent of the C locale.
//
// Accepted: [ "+" | "-" ] digits [ "." [ digits ] ] [ ("e" | "E") [ "+" | "-" ] digits ]
// or the same with no digits before the point (".5"); at least one mantissa
// digit is required. Only ASCII digits count; there are no blanks, no digit
// grouping and no "inf"/"nan".
//
// Returns false when [begin, end) is not such a text. Otherwise stores the
// value in *out: +-infinity when the magnitude is too large for long double,
// 0 (or a subnormal) when it is too small.
bool decimalToLongDouble(const char16_t *begin, const char16_t *end, long double *out);
bool decimalToLongDouble(const char *begin, const char *end, long double *out);

} // namespace tarvo

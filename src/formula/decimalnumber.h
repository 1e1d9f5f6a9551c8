#pragma once

namespace tarvo {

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

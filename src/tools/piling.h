#pragma once

#include <QString>
#include <QStringView>

namespace tarvo {

// The piling calculator's arithmetic: volumes of bored piles from the
// diameter, a length and the number of piles. Pure functions.
namespace piling {

// π as the piling tables use it: the fixed value 3.1416, not full precision.
constexpr long double kPi = 3.1416L;

// (D/2) × (D/2) × 3.1416 × length × count, multiplied left to right so the
// result matches the published hand calculation to the last digit.
long double volume(long double diameter, long double length, long double count);

// A length or diameter field: an empty or non-numeric text counts as 0.
long double readLength(QStringView text);
// The pile-count field: an empty or non-numeric text counts as one pile.
long double readCount(QStringView text);

// "0.###": at most three decimals, no trailing zeros ("0" for zero). Empty
// when the value is not a finite number (inputs too large), so the field
// never shows "inf" or a misleading figure.
QString formatVolume(long double value);

} // namespace piling
} // namespace tarvo

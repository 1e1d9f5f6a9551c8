/*
 * Implements the piling arithmetic: volume multiplies half the diameter by itself, then by π,
 * length and count in that order, and the readers and formatter turn field text into numbers and
 * back.
 */
#include "tools/piling.h"

#include "formula/numberformat.h"

#include <cmath>

namespace tarvo::piling {

long double volume(long double diameter, long double length, long double count)
{
    const long double half = diameter / 2;
    return half * half * kPi * length * count;
}

long double readLength(QStringView text)
{
    return numberOrZero(text);
}

long double readCount(QStringView text)
{
    return readNumber(text).value_or(1.0L);
}

QString formatVolume(long double value)
{
    if (!std::isfinite(value))
        return QString();
    return formatNumber(value, u"0.###");
}

} // namespace tarvo::piling

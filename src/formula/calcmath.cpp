/*
 * Implements the calcmath functions in long double, with angles in degrees. sinDegrees and
 * cosDegrees fold any angle into [0, 45] and then call sinSmall or cosSmall, so multiples of 90
 * and the 30/45 cases come out exact. The tangent-like and reciprocal functions divide by those
 * values and report an exact zero divisor as DivisionByZero. Results that can overflow or become
 * NaN pass through checked, which maps NaN to InvalidOperation and infinity to Overflow.
 */
#include "formula/calcmath.h"

#include <cmath>

namespace tarvo::calcmath {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kRadiansPerDegree = kPi / 180.0L;
constexpr long double kDegreesPerRadian = 180.0L / kPi;
constexpr long double kHalfSqrt2 = 0.70710678118654752440084436210484904L;

// Shorthand so each domain check returns a failure in one expression.
CalcResult fail(CalcFailure why) { return CalcResult::failed(why); }

// Angles in [0, 45]. The exact cases keep the usual take-off angles clean:
// sin 30 = 0.5 and sin 45 = cos 45 (so tan 45 = 1).
long double sinSmall(long double d)
{
    if (d == 30.0L)
        return 0.5L;
    if (d == 45.0L)
        return kHalfSqrt2;
    return sinl(d * kRadiansPerDegree);
}

long double cosSmall(long double d)
{
    if (d == 45.0L)
        return kHalfSqrt2;
    return cosl(d * kRadiansPerDegree);
}

} // namespace

// The folding steps below are exact subtractions (each pair of operands is
// within a factor of two), so no error creeps in before the final sinl/cosl.
long double sinDegrees(long double degrees)
{
    // fmodl keeps the sign of its first argument: -390 gives -30, which becomes r = 30 with
    // negative set, so the result is -0.5.
    long double r = fmodl(degrees, 360.0L);
    bool negative = false;
    if (r < 0) {
        r = -r;
        negative = true;
    }
    // sin(360 - r) = -sin r, e.g. 210 becomes 150 with the sign flipped, then 30 below, giving
    // -0.5.
    if (r > 180.0L) {
        r = 360.0L - r;
        negative = !negative;
    }
    if (r > 90.0L)
        r = 180.0L - r;
    // Above 45 the complement is used, so 90 goes through cosSmall(0) = cosl(0) = 1 exactly, and
    // 180 folds to sinSmall(0) = 0.
    const long double v = r > 45.0L ? cosSmall(90.0L - r) : sinSmall(r);
    return negative ? -v : v;
}

long double cosDegrees(long double degrees)
{
    // Cosine is even, so the sign of the remainder is dropped; cos(360 - r) = cos r needs no sign
    // change.
    long double r = fabsl(fmodl(degrees, 360.0L));
    if (r > 180.0L)
        r = 360.0L - r;
    bool negative = false;
    if (r > 90.0L) {
        r = 180.0L - r;
        negative = true;
    }
    // cos 90 goes to sinSmall(0) = 0 exactly, and cos 120 folds to -sinSmall(30) = -0.5.
    const long double v = r > 45.0L ? sinSmall(90.0L - r) : cosSmall(r);
    return negative ? -v : v;
}

CalcResult tanDegrees(long double degrees)
{
    const long double c = cosDegrees(degrees);
    // Only an exact zero counts, which the exact folding produces at every odd multiple of 90.
    if (c == 0)
        return fail(CalcFailure::DivisionByZero);
    return checked(sinDegrees(degrees) / c);
}

CalcResult ctgDegrees(long double degrees)
{
    const long double s = sinDegrees(degrees);
    if (s == 0)
        return fail(CalcFailure::DivisionByZero);
    return checked(cosDegrees(degrees) / s);
}

CalcResult secDegrees(long double degrees)
{
    const long double c = cosDegrees(degrees);
    if (c == 0)
        return fail(CalcFailure::DivisionByZero);
    return checked(1.0L / c);
}

CalcResult cosecDegrees(long double degrees)
{
    const long double s = sinDegrees(degrees);
    if (s == 0)
        return fail(CalcFailure::DivisionByZero);
    return checked(1.0L / s);
}

// The exact cases make int(arcsin(1)) 90 rather than 89.
CalcResult arcsinDegrees(long double x)
{
    // Written as a negated range test so that NaN also fails.
    if (!(x >= -1.0L && x <= 1.0L))
        return fail(CalcFailure::InvalidOperation);
    // arcsin(1) = 90 and arcsin(-0.5) = -30 exactly, bypassing asinl.
    if (fabsl(x) == 1.0L)
        return x * 90.0L;
    if (fabsl(x) == 0.5L)
        return x * 60.0L;
    return asinl(x) * kDegreesPerRadian;
}

CalcResult arccosDegrees(long double x)
{
    if (!(x >= -1.0L && x <= 1.0L))
        return fail(CalcFailure::InvalidOperation);
    // arccos(0) = 90, arccos(0.5) = 90 - 30 = 60, arccos(-1) = 90 + 90 = 180.
    if (x == 0)
        return 90.0L;
    if (fabsl(x) == 1.0L || fabsl(x) == 0.5L)
        return 90.0L - x * (fabsl(x) == 1.0L ? 90.0L : 60.0L);
    return acosl(x) * kDegreesPerRadian;
}

long double arctgDegrees(long double x)
{
    // arctg(1) = 45 and arctg(-1) = -45 exactly.
    if (fabsl(x) == 1.0L)
        return x * 45.0L;
    return atanl(x) * kDegreesPerRadian;
}

CalcResult squareRoot(long double x)
{
    if (x < 0)
        return fail(CalcFailure::InvalidOperation);
    return sqrtl(x);
}

CalcResult naturalLog(long double x)
{
    if (x < 0)
        return fail(CalcFailure::InvalidOperation);
    // ln 0 is reported as a division by zero, not as an invalid argument.
    if (x == 0)
        return fail(CalcFailure::DivisionByZero);
    return logl(x);
}

CalcResult exponential(long double x) { return checked(expl(x)); }
CalcResult hyperbolicSine(long double x) { return checked(sinhl(x)); }
CalcResult hyperbolicCosine(long double x) { return checked(coshl(x)); }

// tanh and sech have limits for large arguments (+-1 and 0): compute them
// directly instead of through e^x, which would overflow first.
long double hyperbolicTangent(long double x) { return tanhl(x); }

CalcResult hyperbolicCotangent(long double x)
{
    const long double t = tanhl(x);
    if (t == 0)
        return fail(CalcFailure::DivisionByZero);
    return checked(1.0L / t);
}

long double hyperbolicSecant(long double x)
{
    const long double c = coshl(x);
    // When cosh overflows to infinity, the true secant is below the extended range and 0 is
    // returned.
    return std::isinf(c) ? 0.0L : 1.0L / c;
}

CalcResult power(long double base, long double exponent)
{
    // Whole exponents within int range take the exact squaring path. Example 3^5: m = 5 (binary
    // 101) gives result 3 and square 9; m = 2 gives square 81; m = 1 gives result 243.
    if (exponent == truncl(exponent) && fabsl(exponent) <= 2147483647.0L) {
        const long long n = static_cast<long long>(exponent);
        unsigned long long m = static_cast<unsigned long long>(n < 0 ? -n : n);
        long double result = 1.0L;
        long double square = base;
        while (m != 0) {
            if (m & 1)
                result *= square;
            m >>= 1;
            // The last squaring is skipped, so a square that is no longer needed cannot overflow.
            if (m != 0)
                square *= square;
        }
        if (n >= 0)
            return checked(result);
        // A negative whole exponent whose positive power is 0 (base 0, or an underflow) would
        // divide by zero.
        if (result == 0)
            return fail(CalcFailure::DivisionByZero);
        // The positive power overflowed, so the true value lies below the
        // smallest extended number: that is an underflow, not an error.
        if (std::isinf(result))
            return 0.0L;
        return checked(1.0L / result);
    }
    // From here the exponent is fractional or huge: 0^0.5 = 0, while 0^-0.5 fails.
    if (base == 0)
        return exponent > 0 ? CalcResult(0.0L) : fail(CalcFailure::DivisionByZero);
    // A negative base with a fractional exponent has no real value.
    if (base < 0)
        return fail(CalcFailure::InvalidOperation);
    return checked(powl(base, exponent));
}

CalcResult checked(long double value)
{
    // NaN is tested first, since it is neither finite nor infinite.
    if (std::isnan(value))
        return fail(CalcFailure::InvalidOperation);
    if (std::isinf(value))
        return fail(CalcFailure::Overflow);
    return value;
}

} // namespace tarvo::calcmath

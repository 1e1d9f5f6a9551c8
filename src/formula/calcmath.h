#pragma once

#include "formula/calcresult.h"

// The arithmetic behind TCalcClass's functions, in extended precision.
// Angles are in degrees. Every function returns a finite number or a failure.
namespace tarvo::calcmath {

// Sine and cosine of an angle in degrees. The angle is reduced exactly, so
// whole multiples of 90 degrees give exactly 0 and +-1 and sin(30) = cos(60)
// = 0.5 exactly (tan(90) is then a division by zero, not a huge number).
long double sinDegrees(long double degrees);
long double cosDegrees(long double degrees);
CalcResult tanDegrees(long double degrees);
CalcResult ctgDegrees(long double degrees);
CalcResult secDegrees(long double degrees);
CalcResult cosecDegrees(long double degrees);

// Inverse functions giving degrees; arcctg(x) = 90 - arctg(x).
CalcResult arcsinDegrees(long double x);
CalcResult arccosDegrees(long double x);
long double arctgDegrees(long double x);

CalcResult squareRoot(long double x);
CalcResult naturalLog(long double x);
CalcResult exponential(long double x);
CalcResult hyperbolicSine(long double x);
CalcResult hyperbolicCosine(long double x);
long double hyperbolicTangent(long double x);
CalcResult hyperbolicCotangent(long double x);
long double hyperbolicSecant(long double x);

// base^exponent. A whole exponent up to 2147483647 in magnitude is done by
// repeated squaring (any base; x^0 = 1, 0^-n fails). Otherwise 0 to a
// positive power is 0, 0 to a negative power fails, a negative base fails,
// and a positive base gives e^(exponent * ln base).
CalcResult power(long double base, long double exponent);

// Sorts a non-finite intermediate value into the failure it stands for.
CalcResult checked(long double value);

} // namespace tarvo::calcmath

#pragma once

#include <QString>

namespace tarvo {

// Why an evaluation gave no number. Every kind means the same to the row
// layer (the quantity cell shows "公式错误"); the kinds exist for tests and
// for tools that want to say more.
enum class CalcFailure : unsigned char {
    None,
    NoFormula,        // the formula did not parse, so there is nothing to evaluate
    UnknownName,      // a name that is neither a function nor a variable with a value
    DivisionByZero,   // x/0, ctg(0), ln(0), 0^-n, ...
    InvalidOperation, // sqrt(-1), ln(-1), arcsin(2), (-8)^0.5, ...
    Overflow,         // a result too large for extended precision
};

// The outcome of TCalcClass::evaluate(): either a finite number or a failure.
// A successful result is never infinite and never NaN.
class CalcResult
{
public:
    constexpr CalcResult(long double value) noexcept : mValue(value) {}

    static constexpr CalcResult failed(CalcFailure why) noexcept
    {
        CalcResult r(0.0L);
        r.mFailure = why;
        return r;
    }

    constexpr bool ok() const noexcept { return mFailure == CalcFailure::None; }
    constexpr explicit operator bool() const noexcept { return ok(); }
    // The number; 0 when the evaluation failed.
    constexpr long double value() const noexcept { return mValue; }
    constexpr CalcFailure failure() const noexcept { return mFailure; }

    // A short Chinese description of the failure ("" when ok()).
    QString failureText() const;

private:
    long double mValue = 0.0L;
    CalcFailure mFailure = CalcFailure::None;
};

} // namespace tarvo

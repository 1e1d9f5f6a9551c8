#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tarvo {

// A decimal display format written as a pattern: "0" (whole numbers),
// "0.00…" (exactly that many decimals) or "0.##…" (up to that many decimals,
// trailing zeros and a bare point dropped). A worksheet's quantities use one
// of quantityFormats(); summaries use others such as "0.###" and "0.##".
//
// Numbers are rounded half away from zero on the decimal value the user
// sees: the shortest text that reads back as the same double is rounded, so
// 2.675 gives "2.68" and 1.005 gives "1.01" with "0.00"; from 2^53 on, where
// a double drops digits, the shortest text of the long double itself, so an
// 18-digit integer keeps its last digit. There is no digit
// grouping, never an exponent, and no "-0": a value that rounds to zero is
// written without a sign.
struct NumberFormat
{
    static constexpr int kMaxDecimals = 30;

    int decimals = 6;
    bool dropTrailingZeros = true;

    // Reads a pattern; nullopt for anything else (mixed "0.0#", grouping, …).
    static std::optional<NumberFormat> fromPattern(QStringView pattern);
    // "0.######", the format of a new worksheet.
    static NumberFormat standard() { return {}; }
    QString pattern() const;

    // Non-finite values (which evaluation never returns) are written "0".
    QString format(long double value) const;

    friend bool operator==(const NumberFormat &, const NumberFormat &) = default;
};

// The five quantity formats of a worksheet, "0.######" first.
QStringList quantityFormats();
bool isQuantityFormat(QStringView pattern);

// Formats with a pattern; an unknown pattern (a damaged document, say) falls
// back to "0.######".
QString formatNumber(long double value, QStringView pattern);

// Reads a cell text as a number the way every reader of quantities, prices
// and calculator fields does: optional blanks around an optional sign,
// digits with an optional "." part (".5" and "5." are numbers too), an
// optional exponent ("1e3"). Nothing else is a number: not an empty text,
// not "公式错误", not "1,234", not full-width digits, not "inf" or "nan", not a
// value beyond the extended range.
std::optional<long double> readNumber(QStringView text);
// The same, with 0 for a text that is not a number.
long double numberOrZero(QStringView text);

} // namespace tarvo

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <QLatin1StringView>

#include <optional>
#include <string>

namespace tarvo {

// A formatted number as Latin-1 text, kept on the stack unless it is one of
// the rare long ones (a huge magnitude written out in full). A pass compares
// it with the text a cell already holds and builds a QString only for a
// quantity that changed.
class NumberText
{
public:
    QLatin1StringView view() const
    {
        return mSpill.empty() ? QLatin1StringView(mLocal, mSize)
                              : QLatin1StringView(mSpill.data(), qsizetype(mSpill.size()));
    }
    QString toString() const { return QString(view()); }

    // The digits with a "-" in front when negative.
    void assign(const char *digits, int size, bool negative);

private:
    static constexpr int kLocal = 48;
    char mLocal[kLocal];
    int mSize = 0;
    std::string mSpill;
};

// A decimal display format written as a pattern: "0" (whole numbers),
// "0.00…" (exactly that many decimals) or "0.##…" (up to that many decimals,
// trailing zeros and a bare point dropped). A worksheet's quantities use one
// of quantityFormats(); summaries use others such as "0.###" and "0.##".
//
// Numbers are rounded half away from zero on their decimal digits: the 18
// significant digits an extended value holds, so 2.675 gives "2.68" and 1.005
// gives "1.01" with "0.00", an 18-digit integer keeps its last digit, and a
// value a hair below a half (1.00499999999999999) rounds down; from 10^18 on
// the shortest digits that read back as the same extended value, so every
// integer up to 2^64 is written exactly. There is no digit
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
    // The pattern's format, "0.######" for an unknown pattern.
    static NumberFormat forPattern(QStringView pattern);
    QString pattern() const;

    // Non-finite values (which evaluation never returns) are written "0".
    QString format(long double value) const;
    void format(long double value, NumberText *out) const;
    // A sum kept in double precision is rounded from the decimal that its
    // double stands for (the shortest text that reads back as it): 1.005
    // summed as a double lies below 1.005, which its 18 digits would show.
    QString format(double value) const;

    friend bool operator==(const NumberFormat &, const NumberFormat &) = default;
};

// The five quantity formats of a worksheet, "0.######" first.
QStringList quantityFormats();
bool isQuantityFormat(QStringView pattern);

// Formats with a pattern; an unknown pattern (a damaged document, say) falls
// back to "0.######".
QString formatNumber(long double value, QStringView pattern);
QString formatNumber(double value, QStringView pattern);

// Reads a cell text as a number the way every reader of quantities, prices
// and calculator fields does: optional blanks around an optional sign,
// digits with an optional "." part (".5" and "5." are numbers too), an
// optional exponent ("1e3"). Nothing else is a number: not an empty text,
// not "公式错误", not "1,234", not full-width digits, not "inf" or "nan", not a
// value beyond the extended range.
std::optional<long double> readNumber(QStringView text);
// The same, with 0 for a text that is not a number.
long double numberOrZero(QStringView text);
long double numberOrZero(QLatin1StringView text);

} // namespace tarvo

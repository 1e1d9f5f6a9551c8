#include "tools/earthwork.h"

#include "formula/numberformat.h"

#include <cmath>

namespace tarvo::earthwork {

namespace {

constexpr long double kPi = 3.1415926535897932385L;
const char16_t kVolumeFormat[] = u"0.00000";

// Coefficients per method (人工, 机施坑上, 机施坑内) for the one soil class
// that sets a value in a depth band.
struct SlopeBand
{
    long double upTo; // inclusive upper bound of the band
    int soilClass;
    const char *byMethod[3];
};

const SlopeBand kBands[] = {
    {1.5L, SoilClass12, {"0.5", "0.75", "0.33"}},
    {2.0L, SoilClass3, {"0.33", "0.5", "0.25"}},
    {INFINITY, SoilClass4, {"0.25", "0.33", "0.1"}},
};

} // namespace

std::optional<QString> suggestedSlope(long double depth, int soilClass, int method)
{
    if (depth <= 1.2L)
        return QStringLiteral("0.00");
    if (method < Manual || method > MachineInPit)
        return std::nullopt;
    for (const SlopeBand &band : kBands) {
        if (depth <= band.upTo)
            return soilClass == band.soilClass
                       ? std::optional<QString>(QString::fromLatin1(band.byMethod[method]))
                       : std::nullopt;
    }
    return std::nullopt; // NaN depth: no band matches
}

long double rectangularVolume(long double b, long double l, long double c, long double k,
                              long double h)
{
    const long double spread = k * h + 2 * c;
    return (b + spread) * (l + spread) * h + k * k * h * h * h / 3;
}

long double circularVolume(long double r, long double c, long double k, long double h)
{
    const long double bottom = r + c;
    const long double top = bottom + k * h;
    return kPi * h / 3 * (bottom * bottom + bottom * top + top * top);
}

std::optional<PitVolumes> computeVolumes(const PitInput &in)
{
    const auto volume = [&in](long double h) {
        return in.shape == PitShape::Rectangular
                   ? rectangularVolume(in.breadth, in.length, in.width, in.slope, h)
                   : circularVolume(in.radius, in.width, in.slope, h);
    };
    const long double total = volume(in.depth);
    const long double wet = volume(in.wetDepth);
    if (!std::isfinite(total) || !std::isfinite(wet))
        return std::nullopt;
    PitVolumes out;
    out.total = formatNumber(total, kVolumeFormat);
    out.wet = formatNumber(wet, kVolumeFormat);
    // The dry part is what the user sees subtracted: the two rounded texts.
    out.dry = formatNumber(numberOrZero(out.total) - numberOrZero(out.wet), kVolumeFormat);
    return out;
}

} // namespace tarvo::earthwork

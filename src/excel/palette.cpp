/*
 * Holds the 56 colours of a workbook palette, starting from the built-in table, and turns colours
 * into indexes for writing. indexFor reuses an exact match, else claims slots 16 to 63 in order,
 * else falls back to the nearest stored colour.
 */
#include "excel/palette.h"

namespace tarvo::excel {

namespace {

constexpr QRgb kDefault[Palette::kCount] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

} // namespace

// Every slot starts with its default colour, and none counts as claimed.
Palette::Palette()
    : mColors(kDefault, kDefault + kCount), mTaken(kCount, false)
{
}

QColor Palette::color(int index) const
{
    if (index < kFirst || index >= kFirst + kCount)
        return QColor();
    // Stored colours carry no alpha; OR-ing in 0xFF000000 makes the result opaque.
    return QColor::fromRgb(mColors[index - kFirst] | 0xFF000000u);
}

void Palette::setColor(int index, const QColor &color)
{
    if (index >= kFirst && index < kFirst + kCount)
        mColors[index - kFirst] = color.rgb() & 0xFFFFFFu;
}

int Palette::indexFor(const QColor &color)
{
    // Alpha is stripped so that the comparison matches the stored form.
    const QRgb rgb = color.rgb() & 0xFFFFFFu;
    for (int i = 0; i < kCount; ++i) {
        if (mColors[i] == rgb && (i < 8 || mTaken[i])) // slots that are never overwritten
            return kFirst + i;
    }
    // mNextFree runs from 16 up to 63, so 48 colours can be claimed before the nearest-colour
    // fallback applies.
    if (mNextFree < kFirst + kCount) {
        const int index = mNextFree++;
        mColors[index - kFirst] = rgb;
        mTaken[index - kFirst] = true;
        return index;
    }
    int best = 0;
    long bestDistance = -1;
    // Nearest means the smallest squared RGB distance; on a tie the lower index wins, since only a
    // strictly smaller distance replaces best.
    for (int i = 0; i < kCount; ++i) {
        const long dr = qRed(mColors[i]) - qRed(rgb);
        const long dg = qGreen(mColors[i]) - qGreen(rgb);
        const long db = qBlue(mColors[i]) - qBlue(rgb);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return kFirst + best;
}

} // namespace tarvo::excel

/*
 * Converts between the configuration file's 32-bit colour numbers and QColor. kSystem maps each
 * system index to a palette group and role, plus a fixed RGB used when no QGuiApplication exists.
 * kNames maps colour identifiers to numbers. parse accepts names, hexadecimal or decimal text and
 * keeps the number exactly as read, so text() writes the same value back. toColor decodes it only
 * when drawing.
 */
#include "settings/wincolor.h"

#include <QGuiApplication>

#include <array>

namespace tarvo {

namespace {

// One entry per system index; standard is in QRgb order (0xRRGGBB), unlike the BGR order of
// WinColor values.
struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb standard; // Windows' standard scheme, for use without an application
};

// The table covers indices 0 to MenuBar, so any index past MenuBar is unknown.
constexpr int kSystemColors = WinColor::MenuBar + 1;

// Indexed directly by WinColor::systemIndex(); the position in the array is the system index.
constexpr std::array<SystemColor, kSystemColors> kSystem = {{
    {QPalette::Active, QPalette::Midlight, 0xC8C8C8},        // 0 scroll bar
    {QPalette::Active, QPalette::Shadow, 0x000000},          // 1 desktop
    {QPalette::Active, QPalette::Highlight, 0x99B4D1},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight, 0xBFCDDB},     // 3 inactive caption
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // 4 menu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},            // 5 window
    {QPalette::Active, QPalette::Shadow, 0x646464},          // 6 window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},      // 7 menu text
    {QPalette::Active, QPalette::Text, 0x000000},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText, 0x000000}, // 9 caption text
    {QPalette::Active, QPalette::Mid, 0xB4B4B4},             // 10 active border
    {QPalette::Active, QPalette::Window, 0xF4F7FC},          // 11 inactive border
    {QPalette::Active, QPalette::Dark, 0xABABAB},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight, 0x0078D7},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // 14 highlight text
    {QPalette::Active, QPalette::Button, 0xF0F0F0},          // 15 button face
    {QPalette::Active, QPalette::Dark, 0xA0A0A0},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6D},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText, 0x000000},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow, 0x696969},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},     // 24 tooltip background
    {QPalette::Active, QPalette::NoRole, 0x000000},          // 25 unused
    {QPalette::Active, QPalette::Link, 0x0066CC},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight, 0xB9D1EA},       // 27 caption gradient
    {QPalette::Inactive, QPalette::Highlight, 0xD7E4F2},     // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight, 0x3399FF},       // 29 menu highlight
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // 30 menu bar
}};

// Index 25 carries NoRole and counts as unknown, as does anything outside 0 to MenuBar.
bool knownSystemIndex(int index)
{
    return index >= 0 && index < kSystemColors && kSystem[index].role != QPalette::NoRole;
}

struct NamedColor {
    const char *name;
    quint32 value;
};

// The identifiers Delphi programs write for colours; clLtGray and clDkGray are
// the old spellings of clSilver and clGray.
constexpr NamedColor kNames[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0}, {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002}, {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005}, {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014}, {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017}, {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A}, {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
};

// Parses an optional sign, then "$" or "0x" for hexadecimal or plain decimal digits, into a 32-bit
// value. It returns nothing for empty digits, a bad digit or overflow.
std::optional<quint32> parseNumber(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    // Eight hexadecimal digits fill 32 bits, so a longer hexadecimal text is refused before the
    // loop.
    if (text.isEmpty() || (base == 16 && text.size() > 8))
        return std::nullopt;
    qint64 magnitude = 0;
    for (QChar c : text) {
        // Only ASCII digits count, and a to f (any case) only in base 16; anything else, including
        // a letter in a decimal text, fails.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
            : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                            : -1;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so a long decimal text stops at the first step that passes
        // 0xFFFFFFFF.
        if (magnitude > 0xFFFFFFFFll)
            return std::nullopt;
    }
    // Negatives down to -0x80000000 are accepted and wrap to 32-bit two's complement. For example,
    // "-1" becomes 0xFFFFFFFF, which parse then rejects because its middle bytes are not zero.
    if (negative) {
        if (magnitude > 0x80000000ll)
            return std::nullopt;
        return quint32(-magnitude);
    }
    return quint32(magnitude);
}

} // namespace

WinColor WinColor::fromColor(const QColor &color)
{
    // Alpha is dropped; only red, green and blue go into the number.
    return rgb(color.red(), color.green(), color.blue());
}

QColor WinColor::toColor() const
{
    // With a QGuiApplication present, system colours follow the live palette; otherwise they use
    // the fixed scheme below.
    if (isSystem() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return toColor(QGuiApplication::palette());
    if (isSystem()) {
        const int index = systemIndex();
        // An unknown index, such as 25 or anything past MenuBar, draws black.
        return knownSystemIndex(index) ? QColor(kSystem[index].standard) : QColor(Qt::black);
    }
    // The bytes are read lowest first as red, green, blue: 0x0000FFFF gives red 255, green 255,
    // blue 0.
    return QColor(int(mValue & 0xFF), int(mValue >> 8 & 0xFF), int(mValue >> 16 & 0xFF));
}

QColor WinColor::toColor(const QPalette &palette) const
{
    // A plain RGB value ignores the palette; toColor() takes the RGB branch for it, since
    // isSystem() is false.
    if (!isSystem())
        return toColor();
    const int index = systemIndex();
    if (!knownSystemIndex(index))
        return QColor(Qt::black);
    return palette.color(kSystem[index].group, kSystem[index].role);
}

QString WinColor::text() const
{
    // Zero-padded to eight digits: 0x00FF00 becomes "$0000FF00".
    return u'$' + QString::number(mValue, 16).toUpper().rightJustified(8, u'0');
}

std::optional<WinColor> WinColor::parse(QStringView text)
{
    text = text.trimmed();
    // A text starting with "cl" is taken only as a name; an unknown name fails instead of being
    // tried as a number.
    if (text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        for (const NamedColor &named : kNames) {
            if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
                return WinColor(named.value);
        }
        return std::nullopt;
    }
    const std::optional<quint32> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const WinColor color(*value);
    // A highest byte of 0 is a plain RGB colour and is accepted whatever the lower bytes hold.
    if ((*value & 0xFF000000u) == 0)
        return color;
    // A system colour: Delphi writes $FF0000xx, older versions $800000xx.
    const quint32 high = *value >> 24;
    // A system colour must have a highest byte of 0xFF or 0x80, zero middle bytes and a known
    // index. For example, $80000018 is accepted and kept as $80000018, while $FF000019 fails
    // because index 25 is unknown.
    if ((high == 0xFF || high == 0x80) && (*value & 0x00FFFF00u) == 0
        && knownSystemIndex(color.systemIndex()))
        return color;
    // Any other highest byte, such as $01000000, is refused.
    return std::nullopt;
}

} // namespace tarvo

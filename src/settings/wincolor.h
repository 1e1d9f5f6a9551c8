#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace tarvo {

// A colour as the configuration file stores it: the 32-bit Windows colour
// number $00BBGGRR (lowest byte red, then green, then blue), or, with the
// highest bit set, a system colour whose index (GetSysColor numbering) is the
// lowest byte, e.g. $FF000018 = 24 = the tooltip background.
//
// The number is kept as read, so that writing it back gives the same file;
// a QColor is made from it when drawing. System colours map to the roles of
// a QPalette (24 → ToolTipBase, 5 → Base, 15 → Button, 12 → Dark, …).
class WinColor
{
public:
    // GetSysColor indices with a meaning here.
    enum SystemIndex {
        ScrollBar = 0, Background = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4,
        Window = 5, WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9,
        ActiveBorder = 10, InactiveBorder = 11, AppWorkspace = 12, Highlight = 13,
        HighlightText = 14, BtnFace = 15, BtnShadow = 16, GrayText = 17, BtnText = 18,
        InactiveCaptionText = 19, BtnHighlight = 20, DkShadow3D = 21, Light3D = 22,
        InfoText = 23, InfoBk = 24, HotLight = 26, GradientActiveCaption = 27,
        GradientInactiveCaption = 28, MenuHighlight = 29, MenuBar = 30,
    };

    constexpr WinColor() = default; // black
    constexpr explicit WinColor(quint32 value) : mValue(value) {}
    static constexpr WinColor rgb(int red, int green, int blue)
    {
        return WinColor(quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16);
    }
    static WinColor fromColor(const QColor &color);
    static constexpr WinColor system(int index) { return WinColor(0xFF000000u | quint32(index & 0xFF)); }

    constexpr quint32 value() const { return mValue; }
    constexpr bool isSystem() const { return (mValue & 0x80000000u) != 0; }
    constexpr int systemIndex() const { return int(mValue & 0xFF); }

    // The colour to draw with: a system colour is taken from the application
    // palette when a QGuiApplication exists, else from Windows' standard
    // scheme; unknown system indices give black, as GetSysColor does.
    QColor toColor() const;
    QColor toColor(const QPalette &palette) const;

    // "$" followed by eight upper-case hexadecimal digits, the form the
    // options dialog writes.
    QString text() const;

    // Reads a colour text: "$" or "0x" with up to eight hexadecimal digits, a
    // decimal number (negative numbers are 32-bit two's complement, as older
    // files hold system colours), or an identifier such as "clLime" or
    // "clInfoBk" (any letter case). Blanks around the text are ignored.
    // Returns nothing for anything else, including numbers that are neither
    // an RGB colour (highest byte 0) nor a known system colour.
    static std::optional<WinColor> parse(QStringView text);

    friend constexpr bool operator==(WinColor a, WinColor b) { return a.mValue == b.mValue; }
    friend constexpr bool operator!=(WinColor a, WinColor b) { return a.mValue != b.mValue; }

private:
    quint32 mValue = 0;
};

} // namespace tarvo

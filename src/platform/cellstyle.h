#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QString>

namespace tarvo {

enum class HAlign : quint8 { Default, Left, Center, Right };
enum class VAlign : quint8 { Default, Top, Center, Bottom };

// The look and options of one cell. An empty font name, a font size of 0 and
// invalid colours mean "take the grid's default" (font from the settings,
// window background, window text colour).
struct CellStyle {
    QString fontName;
    int fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor fontColor;
    QColor background;
    HAlign hAlign = HAlign::Default;
    VAlign vAlign = VAlign::Default;
    bool locked = false;   // the grid never opens an editor on a locked cell
    bool wrap = false;     // text wraps and the row grows to fit it

    bool operator==(const CellStyle &o) const = default;
};

inline size_t qHash(const CellStyle &s, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.fontName);
    seed = combine(seed, s.fontSize);
    seed = combine(seed, int(s.bold) | int(s.italic) << 1 | int(s.underline) << 2
                             | int(s.strikeOut) << 3 | int(s.locked) << 4 | int(s.wrap) << 5);
    seed = combine(seed, s.fontColor.isValid() ? s.fontColor.rgba() : 1u);
    seed = combine(seed, s.background.isValid() ? s.background.rgba() : 1u);
    seed = combine(seed, int(s.hAlign) << 4 | int(s.vAlign));
    return seed;
}

} // namespace tarvo

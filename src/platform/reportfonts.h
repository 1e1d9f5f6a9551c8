#pragma once

// Internal to the report layout engine: the fonts of a report, measured on
// one 96 dpi device so every output device gets the same pages.

#include "platform/cellstyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QVector>

namespace tarvo {

class ReportFonts
{
public:
    struct Entry {
        QFont font; // in points
        QFontMetricsF metrics;
        QRawFont raw; // the font's primary face at 96 dpi
    };

    ReportFonts(const QString &baseName, int baseSize);

    // The entry of a font given by name and size (empty / 0: the base font).
    int entry(const QString &name, int points, bool bold = false, bool italic = false,
              bool underline = false, bool strikeOut = false);
    int entry(const CellStyle &style)
    {
        return entry(style.fontName, style.fontSize, style.bold, style.italic, style.underline,
                     style.strikeOut);
    }
    const Entry &at(int index) const { return entries.at(index); }

    // The entry of a grid cell's font, remembered per style-table index and
    // per column, so a page of cells builds no lookup keys.
    int cellEntry(int styleIndex, int col, const CellStyle &style)
    {
        QVector<int> &cache = styleIndex >= 0 ? styleEntries : columnEntries;
        const int at = styleIndex >= 0 ? styleIndex : col;
        if (at >= cache.size())
            cache.resize(at + 1, -1);
        if (cache[at] < 0)
            cache[at] = entry(style);
        return cache[at];
    }

    // Most cell texts are one line of characters the primary face has, with
    // nothing to shape: their glyphs come straight from the face, which is
    // much faster than a text layout. Returns false for anything else (line
    // breaks, missing glyphs, marks, right-to-left or surrogate characters).
    bool simpleRun(int entry, const QString &text, QGlyphRun *run, double *width) const;

    QImage device;
    QString baseName;
    int baseSize;
    QVector<Entry> entries;
    QHash<QString, int> byKey;
    QVector<int> styleEntries;
    QVector<int> columnEntries;
};

// Cell texts from other programs may break lines with "\r\n" or a lone "\r".
inline bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}
QString layoutText(QString text);

// Height in pixels of the text in a box `width` wide: one line when it fits,
// else the lines of a word-wrapped (or, without wrap, line-broken) layout.
double textHeight(const QString &text, const ReportFonts &fonts, int font, double width, bool wrap);

// Cell padding, in pixels.
constexpr double kCellMarginX = 3;
constexpr double kCellMarginY = 1;

} // namespace tarvo

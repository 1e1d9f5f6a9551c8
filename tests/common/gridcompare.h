/*
 * Compares two DataGrids in full for round-trip tests of grid files. sameGrid checks sizes first,
 * then the default row height, every column, every row and cell, and lastly the merged areas. It
 * stops at the first difference, with a message naming the property and where it lies. show turns
 * a CellStyle into one line so style differences print readably.
 */
#pragma once

#include "platform/datagrid.h"

#include <gtest/gtest.h>

namespace tarvo::testing {

inline std::string show(const CellStyle &s)
{
    // Invalid colours print as none, so the message tells an unset colour from a set one.
    return QStringLiteral("{font=%1 size=%2 b=%3 i=%4 u=%5 s=%6 color=%7 bg=%8 h=%9 v=%10 lock=%11 wrap=%12}")
        .arg(s.fontName)
        .arg(s.fontSize)
        .arg(s.bold)
        .arg(s.italic)
        .arg(s.underline)
        .arg(s.strikeOut)
        .arg(s.fontColor.isValid() ? s.fontColor.name(QColor::HexArgb) : QStringLiteral("none"))
        .arg(s.background.isValid() ? s.background.name(QColor::HexArgb) : QStringLiteral("none"))
        .arg(int(s.hAlign))
        .arg(int(s.vAlign))
        .arg(s.locked)
        .arg(s.wrap)
        .toStdString();
}

// Everything a grid file stores, compared; reports the first difference.
inline ::testing::AssertionResult sameGrid(const DataGrid &a, const DataGrid &b)
{
    // Column properties are reported with row -1 and row properties with column -1.
    auto differ = [](const char *what, int col, int row, const std::string &x, const std::string &y) {
        return ::testing::AssertionFailure()
            << what << " differs at (" << col << ", " << row << "): " << x << " vs " << y;
    };
    // Sizes are checked first, so the loops below can index both grids with a's bounds.
    if (a.rowCount() != b.rowCount() || a.colCount() != b.colCount())
        return ::testing::AssertionFailure() << "size " << a.colCount() << "x" << a.rowCount() << " vs "
                                             << b.colCount() << "x" << b.rowCount();
    if (a.defaultRowHeight() != b.defaultRowHeight())
        return ::testing::AssertionFailure() << "default row height " << a.defaultRowHeight() << " vs "
                                             << b.defaultRowHeight();
    for (int c = 0; c < a.colCount(); ++c) {
        if (a.colWidth(c) != b.colWidth(c))
            return differ("column width", c, -1, std::to_string(a.colWidth(c)), std::to_string(b.colWidth(c)));
        if (a.isColHidden(c) != b.isColHidden(c))
            return differ("hidden", c, -1, std::to_string(a.isColHidden(c)), std::to_string(b.isColHidden(c)));
        if (!(a.columnStyle(c) == b.columnStyle(c)))
            return differ("column style", c, -1, show(a.columnStyle(c)), show(b.columnStyle(c)));
    }
    for (int r = 0; r < a.rowCount(); ++r) {
        // The own-height flag is compared too, so a row set to the default height differs from one
        // that only inherits it. The message shows just the two heights.
        if (a.hasOwnRowHeight(r) != b.hasOwnRowHeight(r) || a.rowHeight(r) != b.rowHeight(r))
            return differ("row height", -1, r, std::to_string(a.rowHeight(r)), std::to_string(b.rowHeight(r)));
        for (int c = 0; c < a.colCount(); ++c) {
            if (a.text(c, r) != b.text(c, r))
                return differ("text", c, r, a.text(c, r).toStdString(), b.text(c, r).toStdString());
            // A cell with its own style differs from one that inherits an equal style, even when
            // the effective styles match.
            if (a.hasOwnStyle(c, r) != b.hasOwnStyle(c, r))
                return differ("own style", c, r, std::to_string(a.hasOwnStyle(c, r)),
                              std::to_string(b.hasOwnStyle(c, r)));
            if (!(a.cellStyle(c, r) == b.cellStyle(c, r)))
                return differ("style", c, r, show(a.cellStyle(c, r)), show(b.cellStyle(c, r)));
        }
    }
    // Merged areas are compared as whole lists; the message gives only their counts.
    if (a.mergedAreas() != b.mergedAreas())
        return ::testing::AssertionFailure() << "merged areas differ (" << a.mergedAreas().size() << " vs "
                                             << b.mergedAreas().size() << ")";
    return ::testing::AssertionSuccess();
}

} // namespace tarvo::testing

#pragma once

#include "platform/cellstyle.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo::excel {

// What a workbook cell holds.
enum class CellKind : quint8 { Empty, Text, Number, Boolean, Error };

struct SheetCell {
    CellKind kind = CellKind::Empty;
    QString text;      // Text: the string; Error: the error text ("#DIV/0!")
    double number = 0; // Number; Boolean: 0 or 1
    qint32 style = -1; // index into ExcelSheet::styles, -1: the default look
};

// The look of a cell as a workbook stores it. `look` uses the grid's
// conventions (empty font name, size 0, invalid colours: the default).
struct SheetStyle {
    CellStyle look;
    QString numberFormat; // Excel format code; empty: General
    bool thinBorders = false;

    bool operator==(const SheetStyle &o) const = default;
};

inline size_t qHash(const SheetStyle &s, size_t seed = 0)
{
    return qHashMulti(seed, s.look, s.numberFormat, s.thinBorders);
}

struct SheetColumn {
    int width = -1; // pixels; -1: the sheet's default width
    bool hidden = false;
};

// One sheet of a workbook, dense: rowCount() × colCount() cells from A1.
// Both readers fill it and both writers write it; it is the exchange form
// between workbooks and DataGrid (see gridexchange.h).
//
// Sizes are pixels at 96 dpi; a column of one character of the default
// font is 7 pixels, a point is 4/3 of a pixel.
class ExcelSheet
{
public:
    // Refused by the readers: the cells of one sheet (rows × columns), far
    // above any take-off sheet, low enough to keep a hostile file from
    // exhausting memory.
    static constexpr qint64 kMaxCells = 2'000'000;
    static constexpr int kMaxPixels = 32767;

    QString name = QStringLiteral("Sheet1");

    int rowCount() const { return mRows; }
    int colCount() const { return mCols; }
    // Resizes keeping the cells that stay inside.
    void resize(int rows, int cols);
    // Takes out one column: cells, width and merged areas move left; an
    // area that spanned it gets narrower.
    void removeColumn(int col);

    const SheetCell &cell(int row, int col) const;
    SheetCell &cell(int row, int col) { return mCells[qsizetype(row) * mCols + col]; }
    bool isValid(int row, int col) const
    {
        return row >= 0 && col >= 0 && row < mRows && col < mCols;
    }

    // The text a cell shows, its number formatted by its style's format.
    QString displayText(int row, int col, bool date1904 = false) const;

    QVector<SheetStyle> styles;
    QVector<QRect> merges;           // x = column, y = row, from 0
    QVector<SheetColumn> columns;    // may be shorter than colCount()
    QVector<int> rowHeights;         // pixels, 0: default; may be shorter than rowCount()
    QString fontName = QStringLiteral("宋体"); // the default font
    int fontSize = 9;                // points
    int defaultColWidth = 64;        // pixels
    int defaultRowHeight = 20;       // pixels
    bool date1904 = false;

    int columnWidth(int col) const;  // pixels, the default where unset
    bool columnHidden(int col) const;
    int rowHeight(int row) const;    // pixels, the default where unset

private:
    int mRows = 0;
    int mCols = 0;
    QVector<SheetCell> mCells;
};

// A loaded workbook sheet with the names of all the workbook's sheets.
struct LoadedSheet {
    QStringList sheetNames; // every sheet of the workbook, in tab order
    ExcelSheet sheet;
};

// Column letters: 0 → "A", 25 → "Z", 26 → "AA".
QString columnName(int col);

} // namespace tarvo::excel

/*
 * Cells are kept row-major in one vector, cell (r, c) at r × colCount() + c, so resize() and
 * removeColumn() rebuild the vector and move the kept cells across. The look, widths, heights and
 * merges live in public fields beside it. Reads through the const cell() get a shared empty cell
 * outside the sheet.
 */
#include "excel/excelsheet.h"

#include "excel/numbertext.h"

namespace tarvo::excel {

void ExcelSheet::resize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    if (rows == mRows && cols == mCols)
        return;
    // Example: a 2×3 sheet resized to 3×2 keeps the four cells of rows 0–1, columns 0–1; column 2
    // is lost and row 2 starts empty.
    QVector<SheetCell> cells(qsizetype(rows) * cols);
    const int keepRows = qMin(rows, mRows);
    const int keepCols = qMin(cols, mCols);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c)
            cells[qsizetype(r) * cols + c] = std::move(mCells[qsizetype(r) * mCols + c]);
    }
    mCells = std::move(cells);
    mRows = rows;
    mCols = cols;
}

void ExcelSheet::removeColumn(int col)
{
    if (col < 0 || col >= mCols)
        return;
    QVector<SheetCell> cells(qsizetype(mRows) * (mCols - 1));
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0, to = 0; c < mCols; ++c) {
            if (c != col)
                cells[qsizetype(r) * (mCols - 1) + to++] = std::move(mCells[qsizetype(r) * mCols + c]);
        }
    }
    mCells = std::move(cells);
    --mCols;
    if (col < columns.size())
        columns.remove(col);
    QVector<QRect> kept;
    // Example with col 3: a merge over columns 2–4 becomes 2–3 and one over 5–6 moves to 4–5. A
    // one-row merge over 3–4 shrinks to one cell and is dropped.
    for (QRect m : merges) {
        if (m.left() > col)
            m.translate(-1, 0);
        else if (m.right() >= col)
            m.setRight(m.right() - 1);
        if (m.width() * m.height() > 1 && m.width() > 0)
            kept.append(m);
    }
    merges = kept;
}

const SheetCell &ExcelSheet::cell(int row, int col) const
{
    // Shared by all out-of-range reads; the non-const cell() has no such check.
    static const SheetCell empty;
    return isValid(row, col) ? mCells[qsizetype(row) * mCols + col] : empty;
}

QString ExcelSheet::displayText(int row, int col, bool useDate1904) const
{
    const SheetCell &c = cell(row, col);
    switch (c.kind) {
    case CellKind::Empty:
        return QString();
    case CellKind::Text:
    case CellKind::Error:
        return c.text;
    case CellKind::Boolean:
        return c.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellKind::Number:
        break;
    }
    // An out-of-range style index formats as General, like -1.
    const QString format = c.style >= 0 && c.style < styles.size() ? styles[c.style].numberFormat
                                                                     : QString();
    // Either the caller's flag or the sheet's own date1904 selects the 1904 date system.
    return formatNumber(c.number, format, useDate1904 || date1904);
}

int ExcelSheet::columnWidth(int col) const
{
    if (col >= 0 && col < columns.size() && columns[col].width >= 0)
        return columns[col].width;
    return defaultColWidth;
}

bool ExcelSheet::columnHidden(int col) const
{
    return col >= 0 && col < columns.size() && columns[col].hidden;
}

int ExcelSheet::rowHeight(int row) const
{
    if (row >= 0 && row < rowHeights.size() && rowHeights[row] > 0)
        return rowHeights[row];
    return defaultRowHeight;
}

QString columnName(int col)
{
    QString name;
    // Bijective base 26: col 27 gives n = 28 → 'B', then n = 1 → 'A', so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

} // namespace tarvo::excel

/*
 * Converts between DataGrid and ExcelSheet. sheetFromGrid copies a clipped range cell by cell,
 * classifying each text with numberFromText and storing each distinct look, number format and
 * border setting once in sheet.styles. fillGridFromSheet builds a fresh grid with one fixed row
 * and one fixed column, then swaps it into the target in a single assignContents call. DataGrid
 * calls take (column, row), while ExcelSheet takes (row, column).
 */
#include "excel/gridexchange.h"

#include "excel/numbertext.h"
#include "platform/datagrid.h"

#include <QHash>

namespace tarvo::excel {

ExcelSheet sheetFromGrid(const DataGrid &grid, const QRect &range, const GridExportOptions &options)
{
    // A range reaching past the grid keeps only the part inside. If nothing is left, the sheet has
    // no cells but still carries the font and default sizes.
    const QRect area = range.intersected(QRect(0, 0, grid.colCount(), grid.rowCount()));
    ExcelSheet sheet;
    sheet.fontName = options.fontName;
    sheet.fontSize = options.fontSize;
    sheet.defaultRowHeight = grid.defaultRowHeight();
    sheet.defaultColWidth = DataGrid::kDefaultColWidth;
    if (area.isEmpty())
        return sheet;
    sheet.resize(area.height(), area.width());
    // Maps each distinct SheetStyle to its index in sheet.styles, so identical styles are stored
    // once, in order of first appearance row by row.
    QHash<SheetStyle, int> styleIndex;
    for (int r = 0; r < area.height(); ++r) {
        const int row = area.top() + r;
        for (int c = 0; c < area.width(); ++c) {
            const int col = area.left() + c;
            SheetCell &cell = sheet.cell(r, c);
            const QString &text = grid.text(col, row);
            QString format;
            double value = 0;
            if (text.isEmpty()) {
                cell.kind = CellKind::Empty;
            } else if (numberFromText(text, &value, &format)) {
                cell.kind = CellKind::Number;
                cell.number = value;
            } else {
                cell.kind = CellKind::Text;
                cell.text = text;
            }
            SheetStyle style;
            style.look = grid.cellStyle(col, row);
            style.numberFormat = format;
            style.thinBorders = options.outline;
            auto it = styleIndex.constFind(style);
            if (it == styleIndex.constEnd()) {
                it = styleIndex.insert(style, int(sheet.styles.size()));
                sheet.styles.append(style);
            }
            cell.style = *it;
        }
    }
    sheet.columns.resize(area.width());
    for (int c = 0; c < area.width(); ++c) {
        const int col = area.left() + c;
        const bool hidden = grid.isColHidden(col);
        // A hidden column is stored with width 0 as well as the hidden flag.
        sheet.columns[c] = SheetColumn{hidden ? 0 : grid.colWidth(col), hidden};
    }
    sheet.rowHeights.resize(area.height());
    for (int r = 0; r < area.height(); ++r)
        sheet.rowHeights[r] = grid.rowHeight(area.top() + r);
    for (const QRect &m : grid.mergedAreas()) {
        const QRect inside = m.intersected(area);
        // Merges are clipped to the range and moved to start at A1; one left with a single cell or
        // none is not kept.
        if (inside.width() * inside.height() > 1)
            sheet.merges.append(inside.translated(-area.topLeft()));
    }
    return sheet;
}

void fillGridFromSheet(const ExcelSheet &sheet, DataGrid &grid)
{
    DataGrid fresh;
    // One extra column and row for the fixed header column and the column-letter row.
    fresh.setColCount(sheet.colCount() + 1);
    fresh.setRowCount(sheet.rowCount() + 1);
    fresh.setDefaultRowHeight(sheet.defaultRowHeight);
    for (int c = 0; c < sheet.colCount(); ++c) {
        fresh.setText(c + 1, 0, columnName(c));
        fresh.setColWidth(c + 1, sheet.columnWidth(c));
        if (sheet.columnHidden(c))
            fresh.setColHidden(c + 1, true);
    }
    for (int r = 0; r < sheet.rowCount(); ++r) {
        // Only positive heights are set, so 0 keeps the grid's default.
        if (r < sheet.rowHeights.size() && sheet.rowHeights[r] > 0)
            fresh.setRowHeight(r + 1, sheet.rowHeights[r]);
        for (int c = 0; c < sheet.colCount(); ++c) {
            const SheetCell &cell = sheet.cell(r, c);
            // Empty cells get no text but still take their style.
            if (cell.kind != CellKind::Empty)
                fresh.setText(c + 1, r + 1, sheet.displayText(r, c));
            if (cell.style >= 0 && cell.style < sheet.styles.size())
                fresh.setCellStyle(c + 1, r + 1, sheet.styles[cell.style].look);
        }
    }
    QVector<QRect> merges;
    for (const QRect &m : sheet.merges) {
        const QRect shifted = m.translated(1, 1);
        bool overlaps = false;
        // A merge that meets one kept earlier is dropped, so the first of two overlapping merges
        // wins.
        for (const QRect &other : merges)
            overlaps = overlaps || other.intersects(shifted);
        if (!overlaps)
            merges.append(shifted);
    }
    fresh.setMergedAreas(merges);
    // The target grid changes in one step, from a complete copy.
    grid.assignContents(std::move(fresh));
}

} // namespace tarvo::excel

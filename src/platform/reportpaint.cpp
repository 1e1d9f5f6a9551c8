// Painting of report pages; the layout itself is in reportlayout.cpp.
#include "platform/datagrid.h"
#include "platform/reportfonts.h"
#include "platform/reportlayout.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

// A cell with no horizontal alignment of its own is centred when it is in the repeated title rows
// or columns (`fixed`) and left-aligned otherwise; no vertical alignment means centred.
Qt::Alignment cellAlignment(const CellStyle &style, bool fixed)
{
    Qt::Alignment align;
    switch (style.hAlign) {
    case HAlign::Center: align = Qt::AlignHCenter; break;
    case HAlign::Right: align = Qt::AlignRight; break;
    case HAlign::Left: align = Qt::AlignLeft; break;
    case HAlign::Default: align = fixed ? Qt::AlignHCenter : Qt::AlignLeft; break;
    }
    switch (style.vAlign) {
    case VAlign::Top: align |= Qt::AlignTop; break;
    case VAlign::Bottom: align |= Qt::AlignBottom; break;
    case VAlign::Default:
    case VAlign::Center: align |= Qt::AlignVCenter; break;
    }
    return align;
}

// Draws a text into `box`, wrapped when asked, cut at `clip` when it does not
// fit. The text is shaped once, on the 96 dpi measuring device, and drawn as
// glyph runs in report pixels: the painter's transform takes them to the
// device, so every device gets the same glyphs at the same places.
void drawText(QPainter &painter, const QString &text, const QRectF &box, const QRectF &clip,
              Qt::Alignment align, bool wrap, const ReportFonts &fonts, int fontEntry)
{
    // The fast path takes a single simple glyph run when it fits the box width or wrapping is off,
    // and one line fits the clip height within half a pixel; anything else goes through
    // QTextLayout below.
    const ReportFonts::Entry &f = fonts.at(fontEntry);
    QGlyphRun simple;
    double advance = 0;
    if (fonts.simpleRun(fontEntry, text, &simple, &advance) && (advance <= box.width() || !wrap)
        && f.metrics.height() <= clip.height() + 0.5) {
        if (advance > box.width()) {
            // Too wide for its cell: the beginning shows (the leading digits
            // of a quantity), and glyphs that would cross the cell's edge are
            // left out rather than clipped, which costs a PDF a clip path.
            const QList<QPointF> positions = simple.positions();
            // Glyphs may use the cell margin up to the clip's right edge. A glyph is kept while
            // its right edge (the next glyph's x, or the run's advance for the last) fits: with
            // positions 0, 7, 14, advance 21 and room 16, glyphs 0 and 1 are kept and glyph 2 is
            // dropped.
            const double room = clip.right() - box.left();
            qsizetype keep = 0;
            while (keep < positions.size()
                   && (keep + 1 < positions.size() ? positions.at(keep + 1).x() : advance) <= room)
                ++keep;
            QList<quint32> glyphs = simple.glyphIndexes();
            glyphs.resize(keep);
            simple.setGlyphIndexes(glyphs);
            simple.setPositions(positions.first(keep));
            // With the advance set to the box width, centred and right alignment both give an
            // offset of zero, so a cut text always starts at the box's left edge.
            advance = box.width();
        }
        double x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - advance) / 2;
        else if (align & Qt::AlignRight)
            x = box.right() - advance;
        double top = box.top();
        // The spare room is never negative, so a line taller than its box starts at the box top.
        const double spare = std::max(box.height() - f.metrics.height(), 0.0);
        if (align & Qt::AlignVCenter)
            top += spare / 2;
        else if (align & Qt::AlignBottom)
            top += spare;
        // drawGlyphRun places glyphs on the baseline, one ascent below the line's top.
        painter.drawGlyphRun(QPointF(x, top + f.metrics.ascent()), simple);
        return;
    }
    QTextLayout layout(hasLineBreak(text) ? layoutText(text) : text, f.font, &fonts.device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    double height = 0;
    double widest = 0;
    // Without wrapping the line width is huge, so only explicit line breaks end a line; with
    // wrapping it is at least one pixel, so a box of no width still lays out lines.
    const double lineWidth = wrap ? std::max(box.width(), 1.0) : 1e6;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        const double natural = line.naturalTextWidth();
        // A line wider than the box gets a negative spare, so centred or right-aligned text
        // overhangs the box's left edge rather than running past its right.
        const double spare = box.width() - natural;
        double x = 0;
        if (align & Qt::AlignHCenter)
            x = spare / 2;
        else if (align & Qt::AlignRight)
            x = spare;
        line.setPosition(QPointF(x, height));
        height += line.height();
        widest = std::max(widest, natural);
    }
    layout.endLayout();
    // Text taller than its cell shows its first lines rather than a cut middle.
    const double spare = std::max(box.height() - height, 0.0);
    double top = box.top();
    if (align & Qt::AlignVCenter)
        top += spare / 2;
    else if (align & Qt::AlignBottom)
        top += spare;
    // A clip region is only set when the text really overflows, by more than half a pixel down or
    // across; save() and restore() keep the clip from reaching later cells.
    const bool cut = height > clip.height() + 0.5 || widest > box.width() + 0.5;
    if (cut) {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
    }
    const QPointF origin(box.left(), top);
    // Line positions are relative to the layout, so every run is drawn from the same origin at the
    // box's left and the computed top.
    for (const QGlyphRun &run : layout.glyphRuns())
        painter.drawGlyphRun(origin, run);
    if (cut)
        painter.restore();
}

// Joins touching segments on one line, so a ruled row is one stroke.
QVector<QLineF> joinSegments(QVector<QLineF> lines, bool horizontal)
{
    // Sorting by the fixed coordinate and then the start puts segments of one line next to each
    // other in order. Segments are expected with p1 left of or above p2, as paintTable builds
    // them, and they join when the next starts within 0.01 of the last one's end: (0,10)-(50,10)
    // and (50,10)-(80,10) become (0,10)-(80,10).
    auto key = [horizontal](const QLineF &l) {
        return horizontal ? std::pair(l.y1(), l.x1()) : std::pair(l.x1(), l.y1());
    };
    std::sort(lines.begin(), lines.end(), [&](const QLineF &a, const QLineF &b) { return key(a) < key(b); });
    QVector<QLineF> out;
    for (const QLineF &l : lines) {
        if (!out.isEmpty()) {
            QLineF &last = out.last();
            const bool sameLine = horizontal ? last.y1() == l.y1() : last.x1() == l.x1();
            const double end = horizontal ? last.x2() : last.y2();
            const double start = horizontal ? l.x1() : l.y1();
            if (sameLine && start <= end + 0.01) {
                if (horizontal)
                    last.setP2(QPointF(std::max(last.x2(), l.x2()), last.y2()));
                else
                    last.setP2(QPointF(last.x2(), std::max(last.y2(), l.y2())));
                continue;
            }
        }
        out.append(l);
    }
    return out;
}

} // namespace

// A page outside 0..pageCount()-1 paints nothing. The scale takes report pixels to device units,
// 600/96 = 6.25 on a 600 dpi printer; a painter without a device is drawn 1:1. Page texts are
// never wrapped and are clipped to their own rectangles.
void ReportLayout::paintPage(QPainter &painter, int page, const QDate &today) const
{
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    const QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : kPixelsPerInch;
    const double dpiY = device ? device->logicalDpiY() : kPixelsPerInch;
    painter.scale(dpiX / kPixelsPerInch, dpiY / kPixelsPerInch);
    painter.setPen(Qt::black);
    for (const PlacedText &t : pageTexts(page, today))
        drawText(painter, t.text, t.rect, t.rect, t.align, false, *mFonts, t.fontEntry);
    paintTable(painter, page);
    painter.restore();
}

void ReportLayout::paintTable(QPainter &painter, int page) const
{
    const DataGrid &grid = *mReport.grid;
    const Span rows = pageRows(page);
    const Span band = pageColumns(page);
    // The repeated rows and columns are clamped to the grid's size and come first on every page,
    // before this page's own span.
    const int titleRows = std::clamp(mReport.titleRows, 0, mRows);
    const int titleCols = std::clamp(mReport.titleCols, 0, int(mWidths.size()));

    QVector<int> cols;
    for (int c = 0; c < titleCols; ++c)
        cols.append(c);
    for (int c = band.first; c <= band.last; ++c)
        cols.append(c);
    QVector<int> rowList;
    for (int r = 0; r < titleRows; ++r)
        rowList.append(r);
    for (int r = rows.first; r <= rows.last; ++r)
        rowList.append(r);

    // xs and ys are running sums of widths and heights in unscaled pixels, from 0: widths 40 and
    // 60 give xs 0, 40, 100. A hidden column adds 0, so it takes no room.
    QVector<double> xs(cols.size() + 1);
    for (int i = 0; i < cols.size(); ++i)
        xs[i + 1] = xs[i] + mWidths.at(cols.at(i));
    QVector<double> ys(rowList.size() + 1);
    for (int i = 0; i < rowList.size(); ++i)
        ys[i + 1] = ys[i] + mHeights.at(rowList.at(i));
    // room is the table area's height before scaling, since the painter is scaled by mScale below.
    // Extending to the page height adds as many default-height rows as fit: room 500, data 380 and
    // row height 25 give 4 rows and a table height of 480; a row height below 1 is taken as 1.
    const double room = mTableArea.height() / mScale;
    const double tableWidth = xs.last();
    const int extraHeight = std::max(grid.defaultRowHeight(), 1);
    const int extraRows = mReport.page.extendToPageHeight
        ? std::max(0, int((room - ys.last()) / extraHeight))
        : 0;
    const double tableHeight = std::min(ys.last() + extraRows * extraHeight, room);

    double x0 = mTableArea.left();
    double y0 = mTableArea.top();
    // Centring compares scaled sizes with the page-pixel table area and never shifts the table
    // left or up.
    if (mReport.page.centerHorz)
        x0 += std::max(0.0, (mTableArea.width() - tableWidth * mScale) / 2);
    if (mReport.page.centerVert)
        y0 += std::max(0.0, (mTableArea.height() - tableHeight * mScale) / 2);

    painter.save();
    painter.translate(x0, y0);
    painter.scale(mScale, mScale);
    // Room for the outer ruling, which is centred on the table's edges.
    const double pad = std::max(mReport.page.gridLineTwips / 15.0, 1.0);
    painter.setClipRect(QRectF(-pad, -pad, tableWidth + 2 * pad, room + 2 * pad), Qt::IntersectClip);

    // Merged areas by the cells they cover.
    QHash<quint64, int> mergeOf;
    const QVector<QRect> &merges = grid.mergedAreas();
    auto cellKey = [](int c, int r) { return quint64(quint32(c)) << 32 | quint32(r); };
    for (int m = 0; m < merges.size(); ++m) {
        const QRect &area = merges.at(m);
        for (int c : cols) {
            if (c < area.left() || c > area.right())
                continue;
            for (int r : rowList) {
                if (r >= area.top() && r <= area.bottom())
                    mergeOf.insert(cellKey(c, r), m);
            }
        }
    }
    QVector<bool> mergeDrawn(merges.size(), false);

    QVector<CellStyle> colStyles(grid.colCount());
    for (int c = 0; c < grid.colCount(); ++c)
        colStyles[c] = grid.columnStyle(c);
    const QVector<CellStyle> &styles = grid.styleTable();
    QColor pen(Qt::black);
    painter.setPen(pen);

    QVector<QLineF> hLines;
    QVector<QLineF> vLines;
    hLines.append(QLineF(0, 0, tableWidth, 0));
    vLines.append(QLineF(0, 0, 0, tableHeight));
    for (int ri = 0; ri < rowList.size(); ++ri) {
        const int row = rowList.at(ri);
        const GridRow data = grid.rowData(row);
        for (int ci = 0; ci < cols.size(); ++ci) {
            const int col = cols.at(ci);
            // Hidden columns get no fill, no text and no ruling.
            if (mWidths.at(col) <= 0)
                continue;
            QRectF rect(xs[ci], ys[ri], xs[ci + 1] - xs[ci], ys[ri + 1] - ys[ri]);
            int textCol = col;
            int textRow = row;
            const auto merged = mergeOf.constFind(cellKey(col, row));
            if (merged != mergeOf.cend()) {
                // A merged area is drawn once, at the first of its cells met here, which is its
                // top-left shown cell; its rectangle runs over the following listed columns and
                // rows up to the area's right and bottom. Its text and style come from the area's
                // top-left cell even when that cell is not on this page.
                if (mergeDrawn[*merged])
                    continue;
                mergeDrawn[*merged] = true;
                const QRect &area = merges.at(*merged);
                int lastCi = ci;
                while (lastCi + 1 < cols.size() && cols.at(lastCi + 1) <= area.right())
                    ++lastCi;
                int lastRi = ri;
                while (lastRi + 1 < rowList.size() && rowList.at(lastRi + 1) <= area.bottom())
                    ++lastRi;
                rect = QRectF(QPointF(xs[ci], ys[ri]), QPointF(xs[lastCi + 1], ys[lastRi + 1]));
                textCol = area.left();
                textRow = area.top();
            }
            static const GridCell kNoCell;
            // The merged area's top row is fetched only when it differs from the row being
            // painted.
            const GridRow mergeTop = textRow == row ? GridRow() : grid.rowData(textRow);
            const GridCell *stored = (textRow == row ? data : mergeTop).cells.find(textCol);
            const GridCell &cell = stored ? *stored : kNoCell;
            // A style index outside the style table falls back to the column's style, and the font
            // lookup is then given -1 as for a cell without a style.
            const bool own = cell.style >= 0 && cell.style < styles.size();
            const CellStyle &style = own ? styles.at(cell.style) : colStyles.at(textCol);
            // The report's cellColor hook, when set, may replace the background; white and invalid
            // colours are not filled.
            const QColor background = mReport.cellColor ? mReport.cellColor(textCol, textRow, style.background)
                                                        : style.background;
            if (background.isValid() && background != Qt::white)
                painter.fillRect(rect, background);
            const bool fixed = textRow < titleRows || textCol < titleCols;
            // With numberRows, column 0 of every row from 1 on shows the row's number instead of
            // its stored text.
            const QString text = textCol == 0 && textRow >= 1 && mReport.numberRows
                ? QString::number(textRow)
                : cell.text;
            if (!text.isEmpty()) {
                const int entry = mFonts->cellEntry(own ? cell.style : -1, textCol, style);
                const QColor color = style.fontColor.isValid() ? style.fontColor : QColor(Qt::black);
                // The pen is only changed when the text colour differs from the current one.
                if (color != pen) {
                    pen = color;
                    painter.setPen(pen);
                }
                // The text box is the cell inset by its margins and one more pixel on the right
                // and bottom; the whole cell is the clip that a too-long text is cut at.
                const QRectF box = rect.adjusted(kCellMarginX, kCellMarginY, -kCellMarginX - 1, -kCellMarginY - 1);
                drawText(painter, text, box, rect, cellAlignment(style, fixed), style.wrap, *mFonts, entry);
            }
            // Each drawn cell adds only its bottom and right edges; the table's top and left edges
            // were added before the loop, so every line is added once.
            hLines.append(QLineF(rect.left(), rect.bottom(), rect.right(), rect.bottom()));
            vLines.append(QLineF(rect.right(), rect.top(), rect.right(), rect.bottom()));
        }
    }
    // The empty ruled rows that extend the table to the page bottom.
    double y = ys.last();
    // Each extra row gets a full-width line at its bottom, and each shown column's right edge runs
    // from the last data row down to the last extra row.
    for (int i = 0; i < extraRows; ++i) {
        y += extraHeight;
        hLines.append(QLineF(0, y, tableWidth, y));
    }
    if (extraRows > 0) {
        for (int ci = 0; ci < cols.size(); ++ci) {
            if (mWidths.at(cols.at(ci)) > 0)
                vLines.append(QLineF(xs[ci + 1], ys.last(), xs[ci + 1], y));
        }
    }

    QPen rule(Qt::black);
    // A twip is 1/1440 inch, a report pixel 1/96 inch.
    rule.setWidthF(mReport.page.printGridLines ? mReport.page.gridLineTwips / 15.0 : 0.0);
    // Square caps reach half the pen width past each end, so lines meet at corners without a
    // notch.
    rule.setCapStyle(Qt::SquareCap);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    // Touching segments are joined first, so a ruled row or column is drawn as one stroke.
    painter.drawLines(joinSegments(hLines, true));
    painter.drawLines(joinSegments(vLines, false));
    painter.restore();
}

} // namespace tarvo

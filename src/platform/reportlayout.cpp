/*
 * Lays out a grid as report pages in report pixels at kPixelsPerInch, before any device is drawn
 * on. ReportFonts measures every font on a one-pixel QImage set to that resolution and caches
 * entries by family, size and style. The ReportLayout constructor builds the page rectangle and
 * places titles, header and footer to get the table area. It then lets the optional buildReport
 * callback adjust column widths, splits columns into bands, measures rows and splits rows into
 * pages. Row pages vary fastest in page numbering, and pageTexts places titles and colontitles
 * with their macros expanded.
 */
#include "platform/reportlayout.h"

#include "platform/datagrid.h"
#include "platform/reportfonts.h"

#include <QLocale>
#include <QMap>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// Page margins are given in centimetres; this converts them to report pixels.
constexpr double kPixelsPerCm = ReportLayout::kPixelsPerInch / 2.54;

} // namespace

// ---- fonts -------------------------------------------------------------------

ReportFonts::ReportFonts(const QString &name, int size)
    : device(1, 1, QImage::Format_RGB32), baseName(name), baseSize(size > 0 ? size : 9)
{
    // QImage resolution is set in dots per metre. Dividing by 0.0254 metres per inch gives the
    // image the report resolution that QFontMetricsF and QTextLayout measure against.
    const int dotsPerMeter = int(std::lround(ReportLayout::kPixelsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
}

int ReportFonts::entry(const QString &name, int points, bool bold, bool italic,
                               bool underline, bool strikeOut)
{
    const QString family = name.isEmpty() ? baseName : name;
    const int size = points > 0 ? points : baseSize;
    // The key covers every property that changes the font, so requests differing only in style get
    // separate entries, and a repeated request returns the index stored in byKey.
    const QString key = QStringLiteral("%1|%2|%3%4%5%6")
                            .arg(family)
                            .arg(size)
                            .arg(int(bold))
                            .arg(int(italic))
                            .arg(int(underline))
                            .arg(int(strikeOut));
    const auto found = byKey.constFind(key);
    if (found != byKey.cend())
        return *found;
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // Unhinted metrics are the same at every resolution, so the pages measured
    // here are the pages printed.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pixels of the measuring device, which are report pixels.
    QRawFont raw = QRawFont::fromFont(font);
    // Points are 1/72 inch, so the raw face is sized to points × kPixelsPerInch / 72 pixels; at 96
    // pixels per inch a 9-point font is 12 pixels.
    raw.setPixelSize(size * ReportLayout::kPixelsPerInch / 72.0);
    entries.append(Entry{font, QFontMetricsF(font, &device), raw});
    byKey.insert(key, int(entries.size() - 1));
    return int(entries.size() - 1);
}

bool ReportFonts::simpleRun(int index, const QString &text, QGlyphRun *run, double *width) const
{
    const Entry &e = entries.at(index);
    if (!e.raw.isValid() || text.isEmpty())
        return false;
    // A face that Qt emboldens or slants itself draws only through a layout.
    if ((e.font.bold() && e.raw.weight() < QFont::DemiBold)
        || (e.font.italic() && e.raw.style() == QFont::StyleNormal))
        return false;
    for (QChar c : text) {
        // Control characters, marks (categories up to Mark_Enclosing) and right-to-left letters
        // need shaping or reordering. Surrogates would break the one-glyph-per-unit count checked
        // next.
        if (c.isSurrogate() || c.unicode() < 0x20 || c.category() <= QChar::Mark_Enclosing
            || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return false;
    }
    QList<quint32> glyphs = e.raw.glyphIndexesForString(text);
    // Glyph 0 is the face's missing glyph. One glyph per UTF-16 unit with none missing is what
    // lets positions come from advances alone.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false;
    const QList<QPointF> advances = e.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QList<QPointF> positions(glyphs.size());
    // Glyphs sit side by side on the baseline, each at the sum of the design advances before it;
    // the final sum is the run's width.
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions[i] = QPointF(x, 0);
        x += advances.at(i).x();
    }
    *width = x;
    // run may be null when only the width is wanted, as in textHeight.
    if (run) {
        run->setRawFont(e.raw);
        run->setGlyphIndexes(glyphs);
        run->setPositions(positions);
        run->setUnderline(e.font.underline());
        run->setStrikeOut(e.font.strikeOut());
    }
    return true;
}

QString layoutText(QString text)
{
    // "\r\n" is replaced before a lone "\r", so a two-character break becomes one line break
    // rather than two; QTextLayout then breaks at LineSeparator.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

double textHeight(const QString &text, const ReportFonts &fonts, int font, double width, bool wrap)
{
    if (text.isEmpty())
        return 0;
    const ReportFonts::Entry &f = fonts.at(font);
    // Without wrapping and without breaks, the text is one line whatever its width.
    if (!wrap && !hasLineBreak(text))
        return f.metrics.height();
    double advance = 0;
    // A simple run that fits the width is also one line, and this avoids building a layout.
    if (fonts.simpleRun(font, text, nullptr, &advance) && advance <= width)
        return f.metrics.height();
    QTextLayout layout(layoutText(text), f.font, &fonts.device);
    QTextOption option;
    // ManualWrap breaks only at the line separators, so unwrapped text gets one line per break.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// ---- layout ------------------------------------------------------------------

ReportLayout::ReportLayout(const GridReport &report) : mReport(report)
{
    const DataGrid *grid = mReport.grid;
    // The fonts are made even without a grid, so pageTexts still has a ReportFonts to use; with no
    // grid the layout stays empty and pageCount returns 0.
    mFonts = std::make_unique<ReportFonts>(grid ? grid->fontName() : QString(), grid ? grid->fontSize() : 0);
    if (!grid)
        return;
    // A negative rowCount means all rows of the grid; otherwise the count is capped at the grid's
    // row count.
    mRows = mReport.rowCount < 0 ? grid->rowCount() : std::min(mReport.rowCount, grid->rowCount());
    mWidths.resize(grid->colCount());
    for (int c = 0; c < grid->colCount(); ++c)
        mWidths[c] = grid->isColHidden(c) ? 0 : std::max(grid->colWidth(c), 0);

    const QSizeF paper = QPageSize(mReport.page.paper).size(QPageSize::Inch) * kPixelsPerInch;
    const bool portrait = mReport.page.orientation == QPageLayout::Portrait;
    // Paper size in inches is scaled to report pixels. The orientation decides which side is the
    // width, so a portrait page is never wider than it is tall.
    const double w = portrait ? std::min(paper.width(), paper.height())
                              : std::max(paper.width(), paper.height());
    const double h = portrait ? std::max(paper.width(), paper.height())
                              : std::min(paper.width(), paper.height());
    mPage = QRectF(0, 0, w, h);
    placeBlocks();

    const int titleCols = std::clamp(mReport.titleCols, 0, int(mWidths.size()));
    int fixedWidth = 0;
    for (int c = 0; c < titleCols; ++c)
        fixedWidth += mWidths.at(c);
    // The callback gets the widths and the table width left beside the title columns, and may
    // change the widths. They are resized and clamped again afterwards, so each grid column still
    // has one non-negative width.
    if (mReport.buildReport)
        mReport.buildReport(mWidths, int(std::floor(mTableArea.width())) - fixedWidth);
    mWidths.resize(grid->colCount());
    for (int c = 0; c < grid->colCount(); ++c)
        mWidths[c] = grid->isColHidden(c) ? 0 : std::max(mWidths.at(c), 0);
    // Order matters: row heights depend on the final column widths, and breakRows divides by the
    // mScale that breakColumns sets.
    breakColumns();
    measureRows();
    breakRows();
}

ReportLayout::~ReportLayout() = default;

void ReportLayout::placeBlocks()
{
    const ReportPageSetup &p = mReport.page;
    const double left = p.left * kPixelsPerCm;
    const double right = mPage.width() - p.right * kPixelsPerCm;
    const double top = p.top * kPixelsPerCm;
    const double bottom = mPage.height() - p.bottom * kPixelsPerCm;

    mHeaderHeight = 0;
    for (const ReportTitle &t : mReport.titles) {
        const int f = mFonts->entry(t.fontName, t.fontSize);
        // A title without its own height takes its font's height plus 6 pixels, the same rule
        // pageTexts uses when placing it.
        mHeaderHeight += t.height > 0 ? t.height : mFonts->at(f).metrics.height() + 6;
    }
    auto linesHeight = [this](const QVector<PageColontitle> &items) {
        // Items on the same row share one line as tall as their tallest font plus 4; a block's
        // height is the sum of its lines.
        QMap<int, double> lines;
        for (const PageColontitle &item : items) {
            const int f = mFonts->entry(item.fontName, item.fontSize);
            lines[item.row] = std::max(lines.value(item.row), mFonts->at(f).metrics.height() + 4);
        }
        double sum = 0;
        for (double line : lines)
            sum += line;
        return sum;
    };
    mHeaderHeight += linesHeight(mReport.header);
    mFooterHeight = linesHeight(mReport.footer);
    // The table starts below whichever is larger, the header margin of the page setup or the
    // measured titles and header lines. The bottom edge uses the footer the same way.
    const double tableTop = top + std::max(p.header * kPixelsPerCm, mHeaderHeight);
    const double tableBottom = bottom - std::max(p.footer * kPixelsPerCm, mFooterHeight);
    mTableArea = QRectF(QPointF(left, tableTop), QPointF(right, tableBottom));
}

void ReportLayout::breakColumns()
{
    const int cols = int(mWidths.size());
    const int titleCols = std::clamp(mReport.titleCols, 0, cols);
    double fixed = 0;
    double total = 0;
    for (int c = 0; c < cols; ++c) {
        total += mWidths.at(c);
        if (c < titleCols)
            fixed += mWidths.at(c);
    }
    mColBands.clear();
    mScale = 1.0;
    const double usable = std::max(mTableArea.width(), 1.0);
    // Fitting to the width, or having only title columns, gives a single band. The table is scaled
    // down when wider than the area but never scaled up.
    if (mReport.page.fitToPageWidth || titleCols >= cols) {
        if (total > usable)
            mScale = usable / total;
        mColBands.append(Span{titleCols, cols - 1});
        return;
    }
    // The remaining columns fill bands greedily in the room left beside the title columns, which
    // are repeated on every band.
    const double room = usable - fixed;
    Span band{titleCols, titleCols - 1};
    double used = 0;
    for (int c = titleCols; c < cols; ++c) {
        const int width = mWidths.at(c);
        // A new band starts only once the current one holds some width, so a column wider than the
        // room gets a band of its own. Example: room 500 and widths 300, 300, 100 with no title
        // columns give bands {0} and {1, 2}.
        if (band.last >= band.first && used + width > room && used > 0) {
            mColBands.append(band);
            band = Span{c, c - 1};
            used = 0;
        }
        band.last = c;
        used += width;
    }
    mColBands.append(band);
}

void ReportLayout::measureRows()
{
    const DataGrid &grid = *mReport.grid;
    mHeights.resize(mRows);
    const int cols = grid.colCount();
    QVector<CellStyle> colStyles(cols);
    for (int c = 0; c < cols; ++c)
        colStyles[c] = grid.columnStyle(c);
    const QVector<CellStyle> &styles = grid.styleTable();
    for (int row = 0; row < mRows; ++row) {
        // Row 0, the title row, keeps the grid's own height for it as its minimum; other rows
        // start from the default height.
        const int base = row == 0 ? grid.rowHeight(0) : grid.defaultRowHeight();
        if (!grid.autoRowHeight()) {
            mHeights[row] = grid.rowHeight(row);
            continue;
        }
        double height = base;
        const GridRow data = grid.rowData(row);
        for (int c = 0; c < cols; ++c) {
            const GridCell *stored = data.cells.find(c);
            if (!stored || stored->text.isEmpty() || mWidths.at(c) <= 0)
                continue;
            const GridCell &cell = *stored;
            // The cell's own style is used only when its index lies inside the style table;
            // otherwise the column style applies, and the font is cached per column.
            const bool own = cell.style >= 0 && cell.style < styles.size();
            const CellStyle &style = own ? styles.at(cell.style) : colStyles.at(c);
            // The title row grows for a larger heading font too.
            if (!style.wrap && row != 0)
                continue;
            // The text box is the column width less one pixel of grid line and the padding on both
            // sides; example: width 80 gives 80 − 1 − 6 = 73. The need adds the vertical padding
            // and the line back.
            const double inner = mWidths.at(c) - 1 - 2 * kCellMarginX;
            const int font = mFonts->cellEntry(own ? cell.style : -1, c, style);
            const double need = textHeight(cell.text, *mFonts, font, inner, style.wrap)
                + 2 * kCellMarginY + 1;
            height = std::max(height, need);
        }
        // Heights are rounded up to whole pixels, so a need of 20.2 gives 21.
        mHeights[row] = int(std::ceil(height));
    }
}

void ReportLayout::breakRows()
{
    mPageStarts.clear();
    const int titleRows = std::clamp(mReport.titleRows, 0, mRows);
    double fixed = 0;
    for (int r = 0; r < titleRows; ++r)
        fixed += mHeights.at(r);
    // Title rows repeat on every page and take their share of the room. The room is in unscaled
    // pixels: with mScale 0.5 a 900-pixel area holds 1800 pixels of rows.
    const double room = mTableArea.height() / mScale - fixed;
    // Each entry is the first body row of a page; the first page starts after the title rows, so
    // the list is never empty.
    mPageStarts.append(titleRows);
    double used = 0;
    for (int r = titleRows; r < mRows; ++r) {
        const int height = mHeights.at(r);
        // A row taller than a page gets a page of its own and is cut there.
        if (used > 0 && used + height > room) {
            mPageStarts.append(r);
            used = 0;
        }
        used += height;
    }
}

int ReportLayout::pageCount() const
{
    // No grid, or margins that leave no table area, give no pages.
    if (!mReport.grid || mTableArea.height() <= 0 || mTableArea.width() <= 0)
        return 0;
    // Every row page is printed once for each column band.
    return int(mPageStarts.size() * mColBands.size());
}

QPageLayout ReportLayout::pageLayout() const
{
    // The margins are zero because every position here is measured from the paper's corner,
    // margins included.
    return QPageLayout(QPageSize(mReport.page.paper), mReport.page.orientation, QMarginsF(0, 0, 0, 0));
}

ReportLayout::Span ReportLayout::pageRows(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    // Row pages vary fastest. With 3 row pages and 2 bands, pages 0–2 show band 0 and pages 3–5
    // show band 1; page 4 shows row page 1.
    const int band = page % int(mPageStarts.size());
    const int first = mPageStarts.at(band);
    // The last row page runs to the final laid-out row.
    const int next = band + 1 < mPageStarts.size() ? mPageStarts.at(band + 1) : mRows;
    return Span{first, next - 1};
}

ReportLayout::Span ReportLayout::pageColumns(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    return mColBands.at(page / int(mPageStarts.size()));
}

QString ReportLayout::expandMacros(QString caption, int page, int pages, const QDate &today)
{
    // Macros match regardless of case. page arrives 1-based from pageTexts, and the date uses the
    // system locale's short format.
    caption.replace(QLatin1String("&[Pages]"), QString::number(pages), Qt::CaseInsensitive);
    caption.replace(QLatin1String("&[Page]"), QString::number(page), Qt::CaseInsensitive);
    caption.replace(QLatin1String("&[Date]"), QLocale::system().toString(today, QLocale::ShortFormat),
                    Qt::CaseInsensitive);
    return caption;
}

QVector<ReportLayout::PlacedText> ReportLayout::pageTexts(int page, const QDate &today) const
{
    QVector<PlacedText> out;
    const int pages = pageCount();
    const double left = mTableArea.left();
    const double width = mTableArea.width();
    // Titles start at the top margin and are stacked in order, each centred across the table's
    // width.
    double y = mReport.page.top * kPixelsPerCm;
    for (const ReportTitle &t : mReport.titles) {
        const int entry = mFonts->entry(t.fontName, t.fontSize);
        const ReportFonts::Entry &f = mFonts->at(entry);
        const double h = t.height > 0 ? t.height : f.metrics.height() + 6;
        out.append({QRectF(left, y, width, h), expandMacros(t.caption, page + 1, pages, today),
                    Qt::AlignHCenter | Qt::AlignVCenter, f.font, entry});
        y += h;
    }
    auto place = [&](const QVector<PageColontitle> &items, bool downward, double start) {
        if (items.isEmpty())
            return;
        int minCol = items.first().col;
        int maxCol = minCol;
        QMap<int, double> lineHeights;
        for (const PageColontitle &item : items) {
            minCol = std::min(minCol, item.col);
            maxCol = std::max(maxCol, item.col);
            const ReportFonts::Entry &f = mFonts->at(mFonts->entry(item.fontName, item.fontSize));
            lineHeights[item.row] = std::max(lineHeights.value(item.row), f.metrics.height() + 4);
        }
        // The line is split into equal slots from the leftmost to the rightmost column used;
        // example: columns 0 to 2 in 600 pixels give 200-pixel slots.
        const double slot = width / (maxCol - minCol + 1);
        QMap<int, double> lineTop;
        double at = start;
        // QMap yields rows in ascending order. Headers stack downward, while footers stack upward,
        // so the lowest-numbered footer row sits nearest the bottom margin.
        for (auto it = lineHeights.cbegin(); it != lineHeights.cend(); ++it) {
            if (!downward)
                at -= it.value();
            lineTop[it.key()] = at;
            if (downward)
                at += it.value();
        }
        for (const PageColontitle &item : items) {
            const int entry = mFonts->entry(item.fontName, item.fontSize);
            const ReportFonts::Entry &f = mFonts->at(entry);
            const double x = left + (item.col - minCol) * slot;
            // Each box reaches from its slot to the table's right edge, so right-aligned text ends
            // at that edge rather than at its slot.
            const QRectF rect(x, lineTop.value(item.row), left + width - x, lineHeights.value(item.row));
            const Qt::Alignment align = (item.align == PageColontitle::Right ? Qt::AlignRight : Qt::AlignLeft)
                | Qt::AlignVCenter;
            out.append({rect, expandMacros(item.caption, page + 1, pages, today), align, f.font, entry});
        }
    };
    // Headers start just below the last title.
    place(mReport.header, true, y);
    // Footers grow upward from the line of the bottom margin.
    place(mReport.footer, false, mPage.height() - mReport.page.bottom * kPixelsPerCm);
    return out;
}

} // namespace tarvo

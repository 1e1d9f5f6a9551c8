/*
 * Prints a list of text lines onto a paged device, measuring with the painter's own font metrics
 * so widths and heights are in device units. print begins a QPainter on the device and passes the
 * device width to wrap. It then uses linesPerPage and paginate to get the count for each sheet,
 * draws every line at its baseline, and calls newPage between sheets. The helpers are static and
 * keep no state, so they can be used on their own.
 */
#include "platform/lineprinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace tarvo {

QStringList LinePrinter::wrap(const QStringList &lines, const QFontMetricsF &metrics, qreal width)
{
    QStringList result;
    for (const QString &line : lines) {
        // Empty lines are kept unchanged, so a blank line still takes one line step on the page.
        if (line.isEmpty() || metrics.horizontalAdvance(line) <= width) {
            result.append(line);
            continue;
        }
        // Greedy by character, keeping surrogate pairs together.
        QString piece;
        for (qsizetype i = 0; i < line.size();) {
            // A high surrogate is taken together with the unit after it, so a character outside
            // the BMP is never split; a high surrogate at the very end of the line goes alone.
            const qsizetype n = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            const QString next = piece + line.mid(i, n);
            // The non-empty check means every piece holds at least one character, even when that
            // character alone is wider than width.
            if (!piece.isEmpty() && metrics.horizontalAdvance(next) > width) {
                result.append(piece);
                piece = line.mid(i, n);
            } else {
                piece = next;
            }
            i += n;
        }
        result.append(piece);
    }
    return result;
}

int LinePrinter::linesPerPage(qreal lineStep, qreal pageHeight)
{
    if (lineStep <= 0)
        return 1;
    // Example: lineStep 20 and pageHeight 110 give floor(5.5) = 5 lines. A page shorter than one
    // step still yields 1, so paginate always moves forward.
    return std::max(1, int(std::floor(pageHeight / lineStep)));
}

QVector<int> LinePrinter::paginate(int lineCount, int perPage)
{
    QVector<int> pages;
    perPage = std::max(1, perPage);
    // Example: 12 lines at 5 per page give pages of 5, 5 and 2; a count of 0 or less gives no
    // pages.
    for (int left = lineCount; left > 0; left -= perPage)
        pages.append(std::min(left, perPage));
    return pages;
}

LinePrintResult LinePrinter::print(QPagedPaintDevice &device, const QStringList &lines,
                                   const QFont &font)
{
    LinePrintResult result;
    // This returns before a painter is begun on the device, so pages stays 0.
    if (lines.isEmpty()) {
        result.ok = true;
        return result;
    }
    QPainter painter;
    if (!painter.begin(&device))
        return result;
    painter.setFont(font);
    // Metrics of the font as the painter uses it on this device, in device units.
    const QFontMetricsF metrics = painter.fontMetrics();
    const QRectF area(0, 0, device.width(), device.height());
    const QStringList printed = wrap(lines, metrics, area.width());

    result.lineStep = metrics.lineSpacing();
    result.linesPerPage = linesPerPage(result.lineStep, area.height());
    result.printedLines = int(printed.size());
    const QVector<int> pages = paginate(result.printedLines, result.linesPerPage);
    int index = 0;
    for (int page = 0; page < pages.size(); ++page) {
        // The first sheet is the one the painter began on; each later sheet needs newPage. If
        // newPage fails, the painter is ended and ok stays false, with pages counting the sheets
        // already drawn.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return result;
        }
        for (int i = 0; i < pages[page]; ++i, ++index) {
            const qreal top = area.top() + i * result.lineStep;
            // drawText takes the baseline, so the line's top is moved down by the ascent to keep
            // the glyphs inside their step.
            painter.drawText(QPointF(area.left(), top + metrics.ascent()), printed.at(index));
        }
        ++result.pages;
    }
    // ok is true only if ending the painter succeeds as well.
    result.ok = painter.end();
    return result;
}

} // namespace tarvo

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

class QFontMetricsF;
class QPagedPaintDevice;

namespace tarvo {

// Prints plain lines of text, one under the other, onto a paged device (a
// printer or a PDF writer) in the page's printable area.
//
// Everything is measured on the device: the step from one line to the next
// is the font's line spacing at the device's resolution, so lines never
// overlap whatever the printer's resolution; a page holds as many lines as
// fit its printable height (at least one), and the rest continue on the
// next sheet. A line wider than the printable width is broken at characters
// to fit (Chinese text has no blanks to break at); empty lines keep their
// place.
struct LinePrintResult {
    bool ok = false;       // false when the device could not be painted on
    int pages = 0;         // sheets printed
    int printedLines = 0;  // lines after breaking long ones
    int linesPerPage = 0;
    qreal lineStep = 0;    // device units from one line to the next
};

class LinePrinter
{
public:
    // Prints lines with font on device and ends the job. Nothing is printed
    // for no lines (pages 0, ok true).
    static LinePrintResult print(QPagedPaintDevice &device, const QStringList &lines,
                                 const QFont &font);

    // The lines broken so that none is wider than width with the metrics.
    static QStringList wrap(const QStringList &lines, const QFontMetricsF &metrics, qreal width);

    // How many lines of lineStep fit into pageHeight (at least 1), and how
    // the given number of lines splits into pages: the count on each page.
    static int linesPerPage(qreal lineStep, qreal pageHeight);
    static QVector<int> paginate(int lineCount, int perPage);
};

} // namespace tarvo

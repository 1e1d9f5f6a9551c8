#pragma once

#include "platform/gridreport.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <memory>

class QPainter;

namespace tarvo {

class ReportFonts;

// The report printer's layout engine, one for preview, printer and PDF: lays
// a GridReport out on pages and paints any page on demand.
//
// Construction measures every printed row (text in wrapping cells needs its
// height at the printed widths) and breaks the rows, and the columns when
// the table is wider than the page and not fitted, into pages; nothing is
// painted then. Pages run down first, then across. paintPage() draws one
// page, so a preview shows its first page without drawing the others.
//
// Geometry is in report pixels of 1/96 inch from the paper's top-left corner;
// paintPage() scales to the painter's device (its logical resolution) and
// fonts given in points print at their size on any device. The layout keeps
// a pointer to the report's grid, which must not change while it lives.
class ReportLayout
{
public:
    static constexpr double kPixelsPerInch = 96.0;

    explicit ReportLayout(const GridReport &report);
    ~ReportLayout();
    ReportLayout(const ReportLayout &) = delete;
    ReportLayout &operator=(const ReportLayout &) = delete;

    const GridReport &report() const { return mReport; }
    int pageCount() const;
    // The paper and orientation with zero margins: devices print the whole
    // sheet and the layout keeps the margins itself.
    QPageLayout pageLayout() const;
    QSizeF pageSize() const { return mPage.size(); } // pixels

    // The column widths the pages use (after the report-building hook; hidden
    // columns 0) and the factor that fits the table to the page width (1 when
    // it fits or fitting is off).
    const QVector<int> &columnWidths() const { return mWidths; }
    double tableScale() const { return mScale; }
    // Height of each printed row in pixels before scaling.
    int rowHeight(int row) const { return mHeights.value(row); }
    // The grid rows and columns a page shows besides the repeated ones.
    struct Span { int first = 0; int last = -1; };
    Span pageRows(int page) const;
    Span pageColumns(int page) const;

    // A text of the title, header or footer, placed on the page with its
    // macros filled in.
    struct PlacedText {
        QRectF rect;
        QString text;
        Qt::Alignment align;
        QFont font; // sized in points
        int fontEntry = 0;
    };
    QVector<PlacedText> pageTexts(int page, const QDate &today) const;
    // Where the table's grid area starts and ends on every page.
    QRectF tableArea() const { return mTableArea; }

    // Paints page `page` (from 0) with the painter's origin at the paper's
    // top-left corner in device units. The date fills "&[Date]".
    void paintPage(QPainter &painter, int page, const QDate &today = QDate::currentDate()) const;

    // "&[Page]", "&[Pages]" and "&[Date]", matched without regard to case.
    static QString expandMacros(QString caption, int page, int pages, const QDate &today);

private:
    void measureRows();
    void breakColumns();
    void breakRows();
    void placeBlocks();
    void paintTable(QPainter &painter, int page) const;

    GridReport mReport;
    std::unique_ptr<ReportFonts> mFonts;
    int mRows = 0;
    QVector<int> mWidths;
    QVector<int> mHeights;
    double mScale = 1.0;
    QRectF mPage;
    QRectF mTableArea;
    double mHeaderHeight = 0; // title and header lines
    double mFooterHeight = 0;
    QVector<Span> mColBands;  // columns after the repeated ones, per band
    QVector<int> mPageStarts; // first row after the repeated rows, per band of rows
};

} // namespace tarvo

#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVector>

#include <functional>

namespace tarvo {

class DataGrid;

// What the report printer needs to print a grid: the grid and the rows to
// print, the page, a title, header and footer lines, and two hooks. A plain
// value: the owner keeps one per printing component and rewrites what it
// needs before every print, so what it does not rewrite stays (a ruling of 0
// twips in the settings keeps the thickness set before).
//
// Units: page margins in centimetres, fonts in points, the grid's widths and
// heights in pixels of 1/96 inch (the report is laid out in those pixels and
// scaled to the device).

// The report title, centred above the header lines on every page.
struct ReportTitle {
    QString caption;
    QString fontName;
    int fontSize = 0; // points; 0 takes the grid's font size
    int height = 0;   // pixels; 0 fits the text
};

// One item of a page header or footer. Items with equal `row` share a line;
// header lines run downward in ascending `row`, footer lines upward from the
// page bottom. A line is divided into equal slots numbered from the smallest
// to the largest `col` used in its list (header or footer); the text spans
// from the left edge of its slot to the right edge of the line, left-aligned
// or flush right.
//
// Captions may hold the macros &[Page], &[Pages] and &[Date] (matched without
// regard to case): the page number from 1, the page count and today's date in
// the system's short format.
struct PageColontitle {
    enum Align { Left, Right };

    QString caption;
    QString fontName;
    int fontSize = 0; // points; 0 takes the grid's font size
    Align align = Left;
    int row = 0;
    int col = 0;
};

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // Centimetres: the margins to the paper edges, and the heights kept for
    // the header (title and header lines) and the footer; a header or footer
    // taller than its height pushes the table away.
    double top = 1.0;
    double bottom = 0.6;
    double left = 1.3;
    double right = 1.3;
    double header = 1.4;
    double footer = 0.6;
    bool centerHorz = false;
    bool centerVert = false;
    // The ruling: drawn `gridLineTwips` thick when printGridLines is on, as
    // hairlines when it is off.
    bool printGridLines = true;
    int gridLineTwips = 4;
    // Empty ruled rows of the default height fill each page down to the footer.
    bool extendToPageHeight = true;
    // A table wider than the page is scaled down to the page width (text
    // included) instead of being continued on further pages.
    bool fitToPageWidth = false;
};

struct GridReport {
    const DataGrid *grid = nullptr; // not owned; must outlive every layout of it
    int rowCount = -1;              // rows 0 .. rowCount-1 are printed; -1: all rows
    int titleRows = 1;              // rows repeated at the top of every page
    int titleCols = 1;              // columns repeated at the left of every page
    // Column 0 shows each data row's number, as the grid view does, instead
    // of its text.
    bool numberRows = true;
    ReportPageSetup page;
    QVector<ReportTitle> titles;
    QVector<PageColontitle> header;
    QVector<PageColontitle> footer;
    QString documentName; // the print job's name

    // The background of a cell, starting from its style's background (invalid:
    // none); without a hook the style's colour is used. Invalid prints white.
    std::function<QColor(int col, int row, const QColor &stored)> cellColor;
    // Raised before the pages are laid out with the printed column widths
    // (hidden columns 0) and the usable page width in pixels less the repeated
    // columns; it may change the widths.
    std::function<void(QVector<int> &widths, int usableWidth)> buildReport;
};

} // namespace tarvo

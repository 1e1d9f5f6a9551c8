#pragma once

#include "platform/gridreport.h"

#include <QColor>
#include <QString>
#include <QVector>

namespace tarvo {

class DataGrid;
struct DocumentInfo;
struct PageInfo;
struct ReportFormat;
struct Settings;

// How a worksheet window sets up its printing component and rewrites it
// before every print. The component is a GridReport kept by the window.

// The component as the window creates it: A4 landscape, margins 1 cm top,
// 1.3 cm left and right, 0.6 cm bottom, header 1.4 cm, footer 0.6 cm, ruling
// of 4 twips, the table extended to the page bottom, row 0 and column 0
// repeated, no title or header lines, document name "工程量计算表", the
// column-width rule as its report-building hook and the print colour rule of
// `pgrid` under `settings` (both must outlive the component).
GridReport worksheetReportDefaults(const DataGrid &pgrid, const Settings &settings);

// Title, document name, fit-to-width and the header and footer lines from the
// document-info record; every line item gets the given grid font.
void BuildReportHeadings(GridReport &report, const DocumentInfo &info, const QString &fontName,
                         int fontSize);

// Applies the page and report settings to the component and to the print
// grid: margins, centring, orientation, ruling (a thickness of 0 or less keeps
// the one set before), extension, title font, the grid font and the line
// items' font, the column-title row's font and the row heights.
void ApplyPageSettings(GridReport &report, DataGrid &pgrid, const PageInfo &page,
                       const ReportFormat &format);
// The same with the settings read from the configuration file at iniPath; a
// missing or unreadable file gives the defaults. Never writes the file.
void ApplyPageSettings(GridReport &report, DataGrid &pgrid, const QString &iniPath);

namespace report {

// The column-width rule: every column from `fixedCols` on gets its width ×
// usableWidth ÷ (sum of those widths), rounded half away from zero; fixed
// columns keep theirs and hidden columns (width 0) stay 0.
void fitColumnWidths(QVector<int> &widths, int usableWidth, int fixedCols = 1);

// The background a cell of the print grid is printed with.
QColor printCellColor(const DataGrid &pgrid, const Settings &settings, int col, int row,
                      const QColor &stored);

} // namespace report
} // namespace tarvo

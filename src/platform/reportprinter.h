#pragma once

#include "platform/gridreport.h"

#include <QString>

class QPagedPaintDevice;

namespace tarvo {

class ReportLayout;

// The report printer: a grid with its page settings, title and header and
// footer lines in (a GridReport), pages out. Preview, printer and PDF share
// one layout engine (ReportLayout), so they show the same pages.
//
// Usage for a window's own grid (the summaries do this):
//     GridReport report;
//     report.grid = &grid;                       // rows 0.. printed, row 0 repeated
//     report.titles = {{QStringLiteral("汇总表"), QStringLiteral("黑体"), 14}};
//     report.header = {{QStringLiteral("第&[Page]页 共&[Pages]页"), {}, 0,
//                       PageColontitle::Right, 1, 0}};
//     report.page.fitToPageWidth = true;
//     QString error;
//     if (!reportprinter::writePdf(report, path, &error)) ...
// or ReportLayout for a preview (see windows/reportpreview.h) and
// reportprinter::print() for a QPrinter.
namespace reportprinter {

// Paints pages fromPage..toPage (from 1; 0 and 0 for all) of the layout onto
// the device, which is given the layout's paper with zero margins (a QPrinter
// must print the full page). Returns false when the device cannot be painted
// on or the range holds no page.
bool print(const ReportLayout &layout, QPagedPaintDevice &device, int fromPage = 0, int toPage = 0);

// Lays the report out and writes it as a PDF file, atomically: on failure
// the previous file is unchanged and *error names the file. A report without
// any page is an error too.
bool writePdf(const GridReport &report, const QString &path, QString *error);

} // namespace reportprinter
} // namespace tarvo

/*
 * Sets up the print component for the summary tables. makeReport picks paper, margins and the
 * title per kind. setPreviewItems adds the header lines, and footer lines for the classified
 * summary only.
 */
#include "reports/summaryreport.h"

#include "reports/classifiedsummary.h"
#include "reports/directcost.h"
#include "worksheet/documentinfo.h"

namespace tarvo::summaryreport {

namespace {

// The title's character height of 19 pixels, in points.
constexpr int kTitlePoints = 14;

} // namespace

GridReport makeReport(Kind kind, const DataGrid &table)
{
    GridReport report;
    report.grid = &table;
    report.titleRows = 1;
    report.titleCols = 1;
    report.numberRows = true;
    ReportPageSetup &page = report.page;
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.printGridLines = true;
    page.fitToPageWidth = false;
    QString title;
    // Portrait with set margins, a 4-twip ruling and the table extended to the page bottom.
    if (kind == Kind::Classified) {
        title = classifiedsummary::kReportTitle;
        page.top = 1.5;
        page.left = 1.0;
        page.right = 1.0;
        page.bottom = 1.0;
        page.header = 1.5;
        page.footer = 0.8;
        page.gridLineTwips = 4;
        page.extendToPageHeight = true;
    } else if (kind == Kind::Comparison) {
        // Both versions of every formula side by side need the width.
        title = QStringLiteral("工程量比较表");
        // Margins are not set here.
        page.orientation = QPageLayout::Landscape;
        page.fitToPageWidth = true;
        page.extendToPageHeight = false;
    } else {
        // Any other kind prints the direct-cost title with wider left and header margins and no
        // extension.
        title = directcost::kReportTitle;
        page.top = 1.5;
        page.left = 2.0;
        page.right = 1.2;
        page.bottom = 1.0;
        page.header = 2.0;
        page.footer = 0.8;
        page.extendToPageHeight = false;
    }
    // One title in 黑体 at 14 points with height 0; its text is also the document name.
    report.titles = {ReportTitle{title, QStringLiteral("黑体"), kTitlePoints, 0}};
    report.documentName = title;
    return report;
}

void setPreviewItems(GridReport &report, Kind kind, const DocumentInfo &info,
                     const QString &fontName, int fontSize)
{
    // Turns fit-to-width on for every kind, overriding the false that makeReport sets.
    report.page.fitToPageWidth = true;
    auto item = [&](const QString &caption, PageColontitle::Align align, int row, int col) {
        return PageColontitle{caption, fontName, fontSize, align, row, col};
    };
    // The header list is replaced wholesale; both lines sit in header row 4.
    report.header = {
        item(QStringLiteral("工程名称：") + info.projectName, PageColontitle::Left, 4, 0),
        item(QStringLiteral("第&[Page]页 共&[Pages]页"), PageColontitle::Right, 4, 3),
    };
    // Other kinds keep whatever footer lines they already had.
    if (kind != Kind::Classified)
        return;
    report.footer.clear();
    if (info.printPreparer == QLatin1String("1"))
        report.footer.append(item(QStringLiteral("编制人：") + info.preparer, PageColontitle::Left, 1, 0));
    if (info.printDate == QLatin1String("1"))
        report.footer.append(item(QStringLiteral("编制日期:&[date]"), PageColontitle::Right, 1, 2));
}

} // namespace tarvo::summaryreport

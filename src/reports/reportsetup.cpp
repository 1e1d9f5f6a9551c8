/*
 * Configures the GridReport print component of a worksheet window. worksheetReportDefaults fixes
 * the page and installs two hooks. BuildReportHeadings fills the title and the header and footer
 * lines from the document-info record. ApplyPageSettings then overwrites page values and fonts
 * from saved settings. Line items get a font from BuildReportHeadings and again from
 * ApplyPageSettings, so whichever runs last decides it. The colour hook reads the grid and
 * settings through pointers at print time, so later setting changes show up.
 */
#include "reports/reportsetup.h"

#include "platform/datagrid.h"
#include "platform/inifile.h"
#include "settings/pagesettings.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"

#include <QFileInfo>

namespace tarvo {

GridReport worksheetReportDefaults(const DataGrid &pgrid, const Settings &settings)
{
    GridReport r;
    r.grid = &pgrid;
    r.titleRows = 1;
    r.titleCols = 1;
    r.page.paper = QPageSize::A4;
    r.page.orientation = QPageLayout::Landscape;
    r.page.top = 1.0;
    r.page.left = 1.3;
    r.page.right = 1.3;
    r.page.bottom = 0.6;
    r.page.header = 1.4;
    r.page.footer = 0.6;
    r.page.printGridLines = true;
    r.page.gridLineTwips = 4;
    r.page.extendToPageHeight = true;
    r.documentName = QStringLiteral("工程量计算表");
    // Calls fitColumnWidths with its default fixedCols of 1, so column 0 keeps its width.
    r.buildReport = [](QVector<int> &widths, int usableWidth) {
        report::fitColumnWidths(widths, usableWidth);
    };
    const DataGrid *grid = &pgrid;
    const Settings *s = &settings;
    r.cellColor = [grid, s](int col, int row, const QColor &stored) {
        return report::printCellColor(*grid, *s, col, row, stored);
    };
    return r;
}

void BuildReportHeadings(GridReport &report, const DocumentInfo &info, const QString &fontName,
                         int fontSize)
{
    // Only the first title is set; any further titles are left as they are.
    if (report.titles.isEmpty())
        report.titles.append(ReportTitle{});
    ReportTitle &title = report.titles.first();
    title.caption = info.reportTitle;
    title.fontName = QStringLiteral("黑体");
    title.fontSize = 14;
    title.height = 0;
    report.documentName = info.reportTitle;
    report.page.fitToPageWidth = true;

    auto item = [&](const QString &caption, PageColontitle::Align align, int row, int col) {
        return PageColontitle{caption, fontName, fontSize, align, row, col};
    };
    report.header.clear();
    // Flags count only when exactly "1". The project name and page count always print, in header
    // row 2.
    if (info.printClient == QLatin1String("1"))
        report.header.append(item(QStringLiteral("建设单位：") + info.client, PageColontitle::Left, 1, 0));
    report.header.append(item(QStringLiteral("工程名称：") + info.projectName, PageColontitle::Left, 2, 0));
    report.header.append(item(QStringLiteral("第&[Page]页 共&[Pages]页"), PageColontitle::Right, 2, 2));
    report.footer.clear();
    if (info.printPreparer == QLatin1String("1"))
        report.footer.append(item(QStringLiteral("编制人：") + info.preparer, PageColontitle::Left, 1, 0));
    if (info.printDate == QLatin1String("1"))
        report.footer.append(item(QStringLiteral("编制日期:&[date]"), PageColontitle::Right, 1, 2));
}

void ApplyPageSettings(GridReport &report, DataGrid &pgrid, const PageInfo &page,
                       const ReportFormat &format)
{
    ReportPageSetup &p = report.page;
    // Page settings hold tenths: a stored 15 becomes 1.5.
    p.top = page.up / 10.0;
    p.bottom = page.down / 10.0;
    p.left = page.left / 10.0;
    p.right = page.right / 10.0;
    p.header = page.header / 10.0;
    p.footer = page.footer / 10.0;
    p.centerHorz = page.centerHorzAlign == 1;
    p.centerVert = page.centerVertAlign == 1;
    // 1 means portrait; 0 or any other value gives landscape.
    p.orientation = page.orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
    p.printGridLines = page.bordersLine != 0;
    p.extendToPageHeight = page.extendPrint != 0;
    if (page.lineTwips > 0)
        p.gridLineTwips = page.lineTwips;

    // With no title, the caption font is not applied anywhere.
    if (!report.titles.isEmpty()) {
        report.titles.first().fontName = format.captionFont;
        report.titles.first().fontSize = format.captionPoints();
    }
    const int contentPoints = format.contentPoints();
    pgrid.setFont(format.contentFont, contentPoints);
    for (QVector<PageColontitle> *items : {&report.header, &report.footer}) {
        for (PageColontitle &item : *items) {
            item.fontName = format.contentFont;
            item.fontSize = contentPoints;
        }
    }
    // Row 0 is the column-title row: each of its cells keeps its other style attributes and gets
    // only the head font and size.
    if (pgrid.rowCount() > 0) {
        const int headPoints = format.headPoints();
        for (int c = 0; c < pgrid.colCount(); ++c) {
            CellStyle style = pgrid.cellStyle(c, 0);
            style.fontName = format.headFont;
            style.fontSize = headPoints;
            pgrid.setCellStyle(c, 0, style);
        }
        pgrid.setRowHeight(0, format.headRowHeight);
    }
    pgrid.setDefaultRowHeight(format.contentHeight);
}

void ApplyPageSettings(GridReport &report, DataGrid &pgrid, const QString &iniPath)
{
    IniFile ini;
    // A failed load resets to an empty IniFile, so no partly loaded values reach PageInfo or
    // ReportFormat.
    if (!QFileInfo::exists(iniPath) || !ini.load(iniPath))
        ini = IniFile();
    ApplyPageSettings(report, pgrid, PageInfo::read(ini), ReportFormat::read(ini));
}

namespace report {

// Rounding is floor((2·w·usable + sum) / (2·sum)), i.e. w·usable/sum rounded half up for
// non-negative values. Example: {40, 100, 300} with usable 1000 gives sum 400 and widths 250 and
// 750. {40, 1, 1} with usable 3 gives 1.5 each, rounded to 2, so the total can exceed usableWidth.
void fitColumnWidths(QVector<int> &widths, int usableWidth, int fixedCols)
{
    qint64 sum = 0;
    for (int c = fixedCols; c < widths.size(); ++c)
        sum += std::max(widths.at(c), 0);
    // With no width to scale or no room, widths stay unchanged and no division by zero occurs.
    if (sum <= 0 || usableWidth <= 0)
        return;
    for (int c = fixedCols; c < widths.size(); ++c) {
        const qint64 scaled = qint64(std::max(widths.at(c), 0)) * usableWidth;
        // Rounded half away from zero, in integers so a half stays a half.
        widths[c] = int((2 * scaled + sum) / (2 * sum));
    }
}

// Later checks override earlier ones. A "*" or "!" code sets the chapter or sub colour, then a
// SUB, SUJ or SUN marker in the system column wins. Column 0 is never recoloured by row markers.
// With row colours off, every cell is white.
QColor printCellColor(const DataGrid &pgrid, const Settings &settings, int col, int row,
                      const QColor &stored)
{
    if (!settings.printRowColors())
        return QColor(Qt::white);
    QColor color = stored;
    // Starts from white, but a row's code or marker below still overrides it past column 0.
    if (col == col::kVariable || col == col::kAmount)
        color = QColor(Qt::white);
    if (col > 0) {
        const QString &code = pgrid.text(col::kCode, row);
        const QString &marker = pgrid.text(col::kSystem, row);
        if (code == QLatin1String("*"))
            color = settings.chapter.toColor();
        if (code == QLatin1String("!"))
            color = settings.sub.toColor();
        if (marker == QLatin1String("SUB"))
            color = settings.sub.toColor();
        if (marker == QLatin1String("SUJ"))
            color = settings.suj.toColor();
        if (marker == QLatin1String("SUN"))
            color = settings.sun.toColor();
    }
    return color;
}

} // namespace report
} // namespace tarvo

/*
 * Runs the steps before printing a worksheet: optional recalculation, headings, the print copy in
 * pgrid, then page settings and print bounds on report. Those last steps run only when the copy
 * holds data.
 */
#include "reports/worksheetprint.h"

#include "platform/datagrid.h"
#include "platform/gridreport.h"
#include "platform/prompter.h"
#include "reports/preparereport.h"
#include "reports/reportsetup.h"
#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

namespace tarvo {

bool prepareWorksheetPrint(Worksheet &sheet, DataGrid &pgrid, GridReport &report,
                           const QString &iniPath)
{
    const Settings &settings = sheet.settings();
    // Recalculation comes before PrepareReport so the print copy holds current values.
    if (settings.recalcBeforePrint())
        RecalcOptimized(sheet);
    BuildReportHeadings(report, sheet.documentInfo(), settings.fontName, settings.fontSize);
    const int rows = PrepareReport(sheet, pgrid);
    // A count of 1 or less means only the title row, so there is nothing to print; report then
    // keeps its old grid and bounds.
    if (rows <= 1) {
        Prompter::instance().information(kNothingToPrintText);
        return false;
    }
    ApplyPageSettings(report, pgrid, iniPath);
    report.grid = &pgrid;
    report.rowCount = rows;
    return true;
}

} // namespace tarvo

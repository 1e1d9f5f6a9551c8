#pragma once

#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;
struct GridReport;

// The preview and print sequence of a worksheet up to the printing itself,
// shared by the window and tarvo-cli: the optimised recalculation when
// Recalc is "1", BuildReportHeadings, PrepareReport into `pgrid`, and, when
// there is something to print, ApplyPageSettings from the configuration file
// at iniPath and the print bounds. `report` is the window's printing
// component (see worksheetReportDefaults), rewritten here.
//
// Returns false when nothing is printable, after telling the user through
// the Prompter; `pgrid` then keeps the copy until the next print. The caller
// prints or previews `report` and empties `pgrid` afterwards in any case.
bool prepareWorksheetPrint(Worksheet &sheet, DataGrid &pgrid, GridReport &report,
                           const QString &iniPath);

inline const QString kNothingToPrintText = QStringLiteral("\"Tarvo工程量计算稿\"未发现可以打印的内容!");

} // namespace tarvo

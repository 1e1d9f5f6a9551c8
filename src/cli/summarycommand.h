#pragma once

#include <QStringList>

class QIODevice;

namespace tarvo {

// tarvo-cli summary IN --by name|location|code|cost|variables [-o OUT]
//
// The tables of the summary windows for batch use: the classified summary
// by item name, location or norm code, the direct-cost analysis or the
// variable list of the worksheet IN (.Fac or .csv), computed from the
// quantities as stored. OUT by extension: ".csv" writes the table's title
// row, then one record per row, columns from 1 (the row-number column is
// left out); ".xls" or ".xlsx" the workbook the window exports (see
// summaryexport.h); ".pdf" the report the window prints after a preview
// (not for the variable list, which has no print); without -o the CSV goes
// to `out`. A PDF needs a QGuiApplication.
//
// Returns the exit code: 0, or 2 on a usage or file error, reported on
// `err` as "tarvo-cli: ..." with nothing written.
int runSummary(const QStringList &args, QIODevice &out, QIODevice &err);

// The usage line of the command.
extern const char kSummaryUsage[];

} // namespace tarvo

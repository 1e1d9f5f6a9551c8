#pragma once

#include <QString>
#include <QVector>

namespace tarvo {

class DataGrid;
class StatusSink;

// The direct-cost analysis: the priced rows of a worksheet (those with a
// total price in column 9) with its chapter rows ("*" in column 1) as
// headings between them, and a total row "合   计" at the end.
//
// Row values are copied, never recomputed. A priced row with neither an
// item name nor a quantity is dropped. The grand total adds the total
// prices of the non-chapter rows in order and is rounded to two decimals
// after every addition, so amounts below half a cent add up to 0.00.
//
// A total price that is not a number (only a hand edit writes one) counts
// as 0; its cell is written in red and its result row is reported, so the
// analysis still opens.
namespace directcost {

inline const QString kReportTitle = QStringLiteral("工程预(决)算书");
inline const QString kWindowCaption = QStringLiteral("直接费剖析");
inline const QString kTotalCaption = QStringLiteral("合   计");
inline const QString kTotalColumnTitle = QStringLiteral("合价");

// Result columns.
enum : int { kCode = 1, kName = 2, kUnit = 3, kAmount = 4, kPrice = 5, kTotal = 6 };

// Sets `out` up as the result table (seven columns, title row only).
void setUp(DataGrid &out);

// Rebuilds `out` from `sheet`. Returns the result rows whose total price was
// not a number. `status` (may be null) shows the progress.
QVector<int> build(const DataGrid &sheet, DataGrid &out, StatusSink *status = nullptr);

} // namespace directcost
} // namespace tarvo

#pragma once

#include <QString>

namespace tarvo {

class DataGrid;
class StatusSink;

// The classified summary: the quantities of a worksheet totalled by item
// name, location or norm code, one result row per distinct key.
//
// Keys are compared exactly (case and trailing blanks count); a key cell
// holding only blanks is a key. Result rows are ordered by the last
// occurrence of their key and show the code, name, unit (and, grouped by
// location, the location) of that occurrence. Every kind of row takes part:
// chapter rows, subtotal rows and "!" lines are totalled like the others.
// Quantities (column 6) that are not numbers count as 0; totals are summed
// in double precision in sheet order and written with "0.###".
//
// Linear in the sheet size: one pass collects, one pass writes.
namespace classifiedsummary {

enum class Grouping { ByName, ByLocation, ByCode };

inline const QString kReportTitle = QStringLiteral("工程量汇总表");
inline const QString kWindowCaption = QStringLiteral("分类汇总");

// The worksheet column a grouping keys on: 2, 3 or 1.
int keyColumn(Grouping grouping);
// The radio-button caption of a grouping, e.g. 按"项目名称"汇总.
QString groupingCaption(Grouping grouping);

// Sets `out` up as the result table (seven columns, title row only).
void setUp(DataGrid &out);

// Rebuilds `out` from the data rows of `sheet`. Rows whose column 1 is "*"
// are tinted aqua, "!" lime. `status` (may be null) shows the progress.
void build(const DataGrid &sheet, Grouping grouping, DataGrid &out, StatusSink *status = nullptr);

} // namespace classifiedsummary
} // namespace tarvo

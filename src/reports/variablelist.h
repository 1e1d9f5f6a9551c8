#pragma once

#include <QRect>
#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;

// The variable list: for every distinct variable name of a worksheet
// (column 4), the number of rows that carry it and the sum of their
// quantities. Names are compared exactly; the list is ordered by each
// name's last row, whose item name and unit it shows. Quantities that are
// not numbers count as 0; sums are in double precision, written "0.##".
namespace variablelist {

inline const QString kWindowCaption = QStringLiteral("变量列表");

// List columns.
enum : int { kName = 1, kVariable = 2, kCount = 3, kSum = 4, kUnit = 5 };

// Sets `out` up as the list (six columns, title row only).
void setUp(DataGrid &out);
// Rebuilds `out` from the data rows of `sheet`.
void build(const DataGrid &sheet, DataGrid &out);

// "插入": inserts an empty row at the top of `selection` in `sheet` (one
// undoable step) and writes into the worksheet's current row the item name,
// "sum(NAME)" and the unit of list row `listRow`; the formula is evaluated
// as any typed one. Returns the row written, or -1 (nothing done) when
// `listRow` is not a row of the list.
int insertSumRow(Worksheet &sheet, const QRect &selection, const DataGrid &list, int listRow);

} // namespace variablelist
} // namespace tarvo

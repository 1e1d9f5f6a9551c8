#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tarvo {

class DataGrid;
class Worksheet;

// Bringing rows of a workbook sheet into a worksheet by mapping sheet
// columns (letters) to worksheet fields.
namespace excelimport {

// The worksheet fields that can be mapped, in mapping-row order, and the
// worksheet column each one writes. Quantity, base price and total price
// are never imported: the recalculation computes them, a base price comes
// only from a norm.
constexpr int kFieldCount = 7;
QStringList fieldNames(); // "定额编号" … "备注"
int targetColumn(int field);

// The 1-based position of `letters` in "ABCDEFGHIJKLMNOPQRSTUVWXYZ" (A = 1,
// "BC" = 2), 0 when it is empty or does not occur there ("CB").
int sourceColumn(const QString &letters);

// How many of the mapping texts are not blank after trimming.
int mappedCount(const QStringList &letters);

// Writes rows `beginRow` to `endRow` (sheet rows, as the import grid holds
// them: rows 1.., column A in grid column 1; see excel::fillGridFromSheet)
// into the worksheet below its current row R: the first sheet row goes into
// the mapped columns of row R + 1 (its other columns stay), each further row
// into a row inserted below the previous one, and one inserted empty row
// stays below the block. A begin row of 1 or less starts at 1; an end row
// past the sheet's last row stops there; a begin row after the end row
// writes nothing. A field whose letter names no loaded column gets an empty
// text. Then the whole worksheet is recalculated (RecalcAll).
//
// Writes raise no text-change notifications (updates are suspended);
// inserted rows go through the undo history. `progress` is called once per
// imported row. Returns the number of rows imported.
int importRows(Worksheet &sheet, const DataGrid &excelGrid, const QStringList &letters,
               double beginRow, double endRow, const std::function<void()> &progress = {});

} // namespace excelimport
} // namespace tarvo

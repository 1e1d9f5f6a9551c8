#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarvo {

class DataGrid;

// The grid file format shared by worksheets (".Fac") and norm libraries
// (".DEK"): UTF-8 JSON holding everything a DataGrid holds - every cell of
// every row and column including row 0 and column 0 (text and style), the
// style table, column widths, hidden columns and column styles, row heights,
// the default row height and the merged areas. docs/file-format.md describes
// it.
//
// Reading is strict: anything that is not exactly a grid file of a known
// version, or whose parts do not agree with each other, is refused with a
// reason, and the target grid is left as it was (the file is read into a
// fresh grid that the target takes over only on success).
namespace gridfile {

inline constexpr char kFormatName[] = "tarvo-grid";
constexpr int kVersion = 1;

// Limits that keep a hostile file from exhausting memory; far above any real
// take-off sheet or norm library.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
constexpr qint64 kMaxCells = 10'000'000; // rows × columns
constexpr int kMaxColumns = 4096;
constexpr int kMaxRows = 10'000'000;
constexpr int kMaxPixels = 32767;       // column widths and row heights
constexpr int kMaxFontSize = 4096;
constexpr int kMaxFontNameLength = 1024;
constexpr int kMaxStyles = 1 << 20;

// Why the reader would refuse a grid of this shape, or an empty text when
// it fits. Readers of other formats check it before they build a grid.
QString shapeProblem(qint64 rows, qint64 cols);

// "内存不足…" when a grid of this shape cannot be allocated now, else an
// empty text. Asked before a grid is built: Qt's containers do not all
// report a failed allocation, so running out half-way could crash instead
// of refusing the file.
QString memoryProblem(qint64 rows, qint64 cols);

// Why the reader would refuse the file of this grid (its shape, a width,
// height or font out of range, too many styles in use, or more bytes than a
// file may hold), or an empty text. save() checks it first: nothing is
// written that cannot be read back.
QString limitProblem(const DataGrid &grid);

// The grid as file bytes.
QByteArray toBytes(const DataGrid &grid);

// Replaces the whole content of `grid` with the file bytes (see
// DataGrid::assignContents for what that notifies). On failure returns false
// with the reason in *reason (without a file name) and leaves `grid` alone.
bool fromBytes(QByteArrayView bytes, DataGrid &grid, QString *reason);

// The same on files. Errors name the file. Reading goes through
// inputfile::read() (regular files only, the size checked first); running out
// of memory while building the grid refuses the file. Saving checks
// limitProblem() and goes through writeFileAtomically(): on failure the
// previous file is unchanged.
bool load(DataGrid &grid, const QString &path, QString *error);
bool save(const DataGrid &grid, const QString &path, QString *error);

} // namespace gridfile
} // namespace tarvo

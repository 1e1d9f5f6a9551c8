#pragma once

#include <QString>

namespace tarvo {

class Worksheet;

// A worksheet as a ".Fac" file: the whole grid in the grid file format
// (platform/gridfile.h), row 0 and column 0 included; nothing else is stored.
namespace sheetfile {

// Opens a worksheet file into `sheet`, replacing its whole grid. The number
// format follows the document-info record in cell (11, 0); the undo history
// is emptied, as its steps belong to the previous content. Loading raises no
// text-change notification; it is a size change, so the worksheet counts as
// modified until it is saved. A file that is not a grid file, is damaged or
// has fewer than the 12 system columns or no title row is refused: false,
// *error names the file and the reason, and the worksheet is untouched.
bool load(Worksheet &sheet, const QString &path, QString *error);

// Writes the whole grid; on failure *error names the file and the previous
// file is unchanged.
bool save(const Worksheet &sheet, const QString &path, QString *error);

} // namespace sheetfile
} // namespace tarvo

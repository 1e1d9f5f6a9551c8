#pragma once

#include <QString>
#include <QStringList>

namespace tarvo {

class NormLibrary;
class Worksheet;

// Applying norms to worksheet rows. A norm reaches a row as a tree node's
// text (code, name, unit and price joined by backslashes) or through its code.
// Applying writes only columns 1 (定额编号), 2 (项目名称), 7 (单位) and 8 (基价)
// and evaluates nothing: the row's 合价 follows at its next evaluation.
namespace normapply {

// The parts of a node text, split at every backslash, untrimmed. A text with
// at least four parts is a norm: parts 0..3 are code, name, unit and price
// (a name holding a backslash therefore shifts unit and price by one).
QStringList splitNodeText(const QString &text);

// Double-click on a tree node of the given level (0 library, 1 chapter or
// search node, 2 section or search result, 3 norm): levels 0 and 1 change
// nothing; a text that is not a norm only sets the modified flag; a norm is
// written into the current row when its code and name are both empty, else
// into a new row inserted below it (the current cell stays). Returns the row
// written, or -1.
int applyByDoubleClick(Worksheet &sheet, int level, const QString &nodeText);

// Drop of a node on cell (col, row) (a merged cell counts as its top row):
// a norm overwrites the four columns of that row; any other node makes the
// row a chapter row ("*" and the node's first part). No row is inserted.
// Returns the row written, or -1 when the cell is not a data row.
int applyByDrop(Worksheet &sheet, int col, int row, const QString &nodeText);

enum class LookupResult { Skipped, Found, NotFound };

// Enter on a code typed into column 1 of the current row. "*" is the chapter
// marker and is not looked up; any other text (the empty text too) is looked
// up in `library` (null: no library). Found: name, unit and price go to
// columns 2, 7 and 8 of the current row. Not found: the not-found message
// is shown through the Prompter. Sets the worksheet's lookup result and the
// modified flag.
LookupResult lookupCode(Worksheet &sheet, const NormLibrary *library, const QString &code);

// The not-found message for a code (lines separated by carriage returns).
QString notFoundMessage(const QString &code);

} // namespace normapply
} // namespace tarvo

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvo {

class DataGrid;
class NormLibrary;

// Making norm libraries from a table with the four columns marker-or-code,
// name, unit and base price; its first row is a header. Rows of "#", "*" and
// "**" are library, chapter and section titles, any other first column is a
// norm code.
namespace normbuilder {

// Checks the CSV bytes (UTF-8, or GBK when not UTF-8) and, when every row is
// sound, fills `grid` with the library (columns 0 to 4, row 0 the header).
// Otherwise returns false, leaves `grid` alone and lists the bad rows in
// *errors, each beginning with its line number ("第N行："). A row is bad
// when it has not exactly four columns (empty trailing columns aside), a
// title without a name, a chapter before any library or a section before any
// chapter, a norm outside a section, a norm without code or name, a base
// price that is not a number, a code used before, or a backslash anywhere (it
// separates the parts of a tree node). Empty lines are skipped.
bool buildFromCsv(const QByteArray &bytes, DataGrid &grid, QStringList *errors);

// The outline of a library as text lines: titles indented two spaces per
// level, each section with its number of norms.
QStringList outlineLines(const NormLibrary &library);

} // namespace normbuilder
} // namespace tarvo

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvo {

class DataGrid;

// What the formula insertion pop-up offers, and what picking an entry
// inserts. Headless: the pop-up widget only shows these lists.
namespace insertion {

// The fixed list of the page "系统函数": function entries and headers. The
// text before the full-width colon "：" is what gets inserted.
QStringList systemFunctionEntries();

// The page "工程变量": the header, then one entry per data row with a variable
// (column 4), in row order: "variable：name\place\quantity\unit".
QString projectVariableHeader();
QStringList projectVariableEntries(const DataGrid &grid);

// A line holding the box-drawing character "─" is a header or notice: shown,
// never picked.
bool isHeaderEntry(const QString &entry);

// The text an entry of the first two pages inserts: the entry up to its first
// "：" (the whole entry when there is none), surrounding blanks removed.
QString insertedText(const QString &entry);

// The editor's text after inserting: its text without surrounding blanks
// followed by `inserted`, or `inserted` alone when the editor holds only blanks.
QString appendToFormula(const QString &editorText, const QString &inserted);

// Picking a formula template (page "自定义变量") in `row`: writes the
// template's item name into column 2 and its variable into column 4, each only
// when that cell is blank (ordinary cell writes, so the variable check runs),
// and returns the formula to insert. Returns nullopt and writes nothing for a
// header or notice line and for a line without a formula field.
std::optional<QString> applyFormulaTemplate(DataGrid &grid, int row, const QString &entry);

// Where "Formula.dat" is looked for: set once at start-up by the main window
// from the candidate file paths (ProgramFolder::formulaDatCandidates()); the
// folders of those files are kept in order. Empty until set, which gives the
// built-in templates.
void setFormulaTemplateCandidates(const QStringList &files);
QStringList formulaTemplateFolders();

} // namespace insertion
} // namespace tarvo

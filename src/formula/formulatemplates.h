#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvo {

// Formula templates ("自定义变量"): named formulas for recurring shapes, read
// from the hand-maintained file "Formula.dat". Each non-blank line is one
// entry "variable \ item name \ formula \ description"; a line holding "─"
// is a header or notice that is shown but cannot be picked.

// One entry split into its fields, blanks around each field removed.
struct FormulaTemplate
{
    QString variable;    // field 0, goes into the row's variable column
    QString itemName;    // field 1, goes into the row's item name column
    QString formula;     // field 2, appended to the formula being edited
    QString description; // field 3, shown only
    bool isHeader = false;
    bool hasFormula = false; // the line has at least three fields

    // True when picking the entry inserts something.
    bool canInsert() const { return !isHeader && hasFormula; }

    static FormulaTemplate fromLine(const QString &line);
};

// What the custom-variable list shows, and where it came from.
struct FormulaTemplateList
{
    QStringList lines;  // the list's lines, in order, ready to show
    QString path;       // the file that was used; empty for the built-in list
    QString error;      // set when a file was found but could not be used; names the file
    bool builtIn = true;
};

inline constexpr char16_t kFormulaFileName[] = u"Formula.dat";
// Files larger than this are refused: a template file is a few kilobytes.
inline constexpr qint64 kMaxFormulaFileSize = 1024 * 1024;

// The header line above the entries, and the notice shown above the
// built-in templates when there is no file.
QString formulaTemplateHeader();
QString builtInTemplateNotice();
// The five built-in templates (sector, segment, parabola, circle, corner).
QStringList builtInFormulaTemplates();

// Looks for "Formula.dat" in each folder in order (the program folder first,
// then the per-user data folder); the first file found is used. The name is
// matched exactly first, then without regard to letter case (a file copied
// from Windows may be called "FORMULA.DAT").
//
// With a usable file: the header, then every line of the file that is not
// blank, unchanged. Without a file: the notice, the header and the five
// built-in templates. A file that cannot be read, is larger than
// kMaxFormulaFileSize or holds binary data gives the built-in list and a
// message in error naming the file. Never throws.
FormulaTemplateList loadFormulaTemplates(const QStringList &folders);

// The entries of a template file's content: UTF-8 when the bytes are valid
// UTF-8 (a byte-order mark is skipped), else GBK. nullopt with a reason in
// *why when the content is binary (NUL or other control characters).
std::optional<QStringList> parseFormulaTemplateFile(const QByteArray &content, QString *why = nullptr);

} // namespace tarvo

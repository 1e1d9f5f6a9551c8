/*
 * Supplies the entries of the formula insertion pop-up and turns a picked entry into editor text
 * or cell writes. The system function page is a fixed list. The project variable page is read from
 * the grid's variable column. Lines holding the box-drawing mark are headers that isHeaderEntry
 * keeps from being picked, and insertedText takes the text before the first full-width colon.
 * Template folders are kept in one function-local list that setFormulaTemplateCandidates replaces
 * and formulaTemplateFolders returns.
 */
#include "worksheet/insertionlists.h"

#include "formula/formulatemplates.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <QFileInfo>

namespace tarvo::insertion {

namespace {

// Any entry containing this character anywhere counts as a header, so no pickable entry may hold
// it.
constexpr QChar kHeaderMark = u'─';
// Only this full-width colon separates inserted text from its description; an ASCII ':' as in
// "SUM(X1:8)" stays part of the inserted text.
constexpr QChar kFullWidthColon = u'：';

QStringList &templateFolders()
{
    // Empty until setFormulaTemplateCandidates assigns it; each call replaces the whole list.
    static QStringList folders;
    return folders;
}

} // namespace

QStringList systemFunctionEntries()
{
    // The padding lines the descriptions up in a fixed-pitch font; trailing
    // blanks are part of the entries as shown.
    return {
        QStringLiteral("─────求和函数─────"),
        QStringLiteral("SUM(X)   ：对所的以X打头的的变量求和"),
        QStringLiteral("SUM(X1:8)：对变量X1,X2,X3,X4,X5求和"),
        QStringLiteral("SUMJ(X)  ：对变量L向上求小计"),
        QStringLiteral("SUMJA(X) ：对变量L向下求小计"),
        QStringLiteral("SUMU(N)  ：对前面的N行数量求小计"),
        QStringLiteral("SUMD(N)  ：对后面的N行数量求小计"),
        QStringLiteral("SUB      ：对后面的N行按\"部位\"求小计"),
        QStringLiteral("SUN      ：对后面的N行按\"项目名称\"求小计"),
        QStringLiteral("SUJ      ：对后面的N行按\"项目名称\"统筹小计     "),
        QStringLiteral("─────符　　号─────"),
        QStringLiteral("()"),
        QStringLiteral("[]"),
        QStringLiteral("{}"),
        QStringLiteral("─────三角函数─────"),
        QStringLiteral("Sin(X)   ：正弦值 "),
        QStringLiteral("Cos(X)   ：余弦值"),
        QStringLiteral("Tan(X)   ：正切值"),
        QStringLiteral("Ctg(X)   ：余切值"),
        QStringLiteral("sec(X)   ：正割值"),
        QStringLiteral("Cosec(X) ：余割值"),
        QStringLiteral("INT(X)   ：取整数"),
        QStringLiteral("LN(X)    ：自然对数"),
        QStringLiteral("abs(X)   ：绝对值"),
        QStringLiteral("exp(X)   ：指数"),
        QStringLiteral("sqrt(X)  ：开方"),
        QStringLiteral("sqr(X)   ：平方"),
        QStringLiteral("X^2      ：平方"),
        QStringLiteral("X^0.5    ：开根号"),
        QStringLiteral("pi       ：圆周率"),
        QStringLiteral("arcsin(B)：反正弦值"),
        QStringLiteral("arccos(B)：反余弦值"),
        QStringLiteral("arctan(B)：反正切值"),
        QStringLiteral("arcctg(B)：反余切值"),
        QStringLiteral("sinh(B)  ：双曲正弦函数"),
        QStringLiteral("cosh(B)  ：双曲余弦函数"),
        QStringLiteral("tanh(B)  ：双曲正切函数"),
        QStringLiteral("coth(B)  ：双曲余切函数"),
    };
}

QString projectVariableHeader()
{
    // Holds the header mark, so it is shown but never picked.
    return QStringLiteral("──变量名─────项目名称────部位────数量");
}

QStringList projectVariableEntries(const DataGrid &grid)
{
    QStringList entries{projectVariableHeader()};
    for (int row = 1; row < grid.rowCount(); ++row) {
        // The variable goes in untrimmed; insertedText trims it when picked. Example entry:
        // "L1：墙\一层\12.5\m".
        const QString &variable = grid.text(col::kVariable, row);
        // A cell of blanks defines no variable (it keeps the window colour).
        if (variable.trimmed().isEmpty())
            continue;
        entries.append(variable + kFullWidthColon + grid.text(col::kName, row).trimmed() + u'\\'
                       + grid.text(col::kPlace, row).trimmed() + u'\\'
                       + grid.text(col::kAmount, row).trimmed() + u'\\'
                       + grid.text(col::kUnit, row).trimmed());
    }
    return entries;
}

bool isHeaderEntry(const QString &entry)
{
    return entry.contains(kHeaderMark);
}

QString insertedText(const QString &entry)
{
    // The first full-width colon decides, e.g. "SUMU(N)  ：对前面…" inserts "SUMU(N)".
    const qsizetype colon = entry.indexOf(kFullWidthColon);
    return (colon < 0 ? entry : entry.left(colon)).trimmed();
}

QString appendToFormula(const QString &editorText, const QString &inserted)
{
    // Only outer blanks go: "  A+ " with "L1" gives "A+L1", while blanks inside the text stay.
    const QString kept = editorText.trimmed();
    return kept.isEmpty() ? inserted : kept + inserted;
}

std::optional<QString> applyFormulaTemplate(DataGrid &grid, int row, const QString &entry)
{
    const FormulaTemplate entryFields = FormulaTemplate::fromLine(entry);
    // Checked before any write, so a rejected line or an invalid formula cell leaves the row
    // unchanged.
    if (!entryFields.canInsert() || !grid.isValid(col::kFormula, row))
        return std::nullopt;
    // Non-blank name and variable cells are kept, so picking a template never overwrites what the
    // user typed.
    if (grid.text(col::kName, row).trimmed().isEmpty())
        grid.setText(col::kName, row, entryFields.itemName);
    if (grid.text(col::kVariable, row).trimmed().isEmpty())
        grid.setText(col::kVariable, row, entryFields.variable);
    return entryFields.formula;
}

void setFormulaTemplateCandidates(const QStringList &files)
{
    QStringList folders;
    // Folders are deduplicated in first-seen order: two candidate files in one folder give that
    // folder once.
    for (const QString &file : files) {
        const QString folder = QFileInfo(file).path();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    templateFolders() = folders;
}

QStringList formulaTemplateFolders()
{
    // Returns a copy, so callers cannot change the stored list.
    return templateFolders();
}

} // namespace tarvo::insertion

/*
 * Finds what feeds one data row's quantity without changing the row's cells. TraceRow normalises
 * and prepares the typed formula, lists the row functions it calls, and runs ExpandRowFunctions
 * with a context whose vector collects the rows those functions read. It then looks up each
 * variable of the expanded text in a VariableRows map, either the caller's or one built from the
 * grid. The collected rows are reduced to first uses, the row itself is dropped, and their shown
 * quantities are summed.
 */
#include "worksheet/rowtrace.h"

#include "formula/calcparser.h"
#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "worksheet/worksheet.h"

#include <QSet>

#include <array>
#include <optional>

namespace tarvo {

namespace {

// Formulas are lowered the way the evaluator lowers them: ASCII letters only.
QString asciiLower(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

QStringList rowFunctionsIn(const QString &prepared)
{
    // Longer names first, so SUMJA is not also counted as SUMJ and SUM.
    static constexpr std::array<std::u16string_view, 8> kNames{
        u"SUMJA", u"SUMJ", u"SUMU", u"SUMD", u"SUM", u"SUB", u"SUN", u"SUJ"};
    QStringList found;
    QString rest = prepared;
    // Each found name is replaced by "#" so that shorter names inside it no longer match. For
    // example, "SUMJA+SUM" finds SUMJA, leaving "#+SUM"; then SUMJ is not found and SUM is, giving
    // {SUMJA, SUM}.
    for (std::u16string_view name : kNames) {
        const QString n = QString::fromUtf16(name.data(), qsizetype(name.size()));
        if (rest.contains(n)) {
            found.append(n);
            rest.replace(n, QStringLiteral("#"));
        }
    }
    return found;
}

} // namespace

VariableRows::VariableRows(const DataGrid &grid)
{
    // Row 0 holds the titles. Rows are appended in ascending order, so the first entry of each
    // name is its topmost defining row.
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &name = grid.text(col::kVariable, row);
        if (!name.isEmpty())
            mRows[asciiLower(name)].append(row);
    }
}

QVector<int> VariableRows::rowsOf(const QString &name) const
{
    return mRows.value(asciiLower(name));
}

RowTrace TraceRow(Worksheet &sheet, int row, const VariableRows *variables, NameIndex *names)
{
    RowTrace trace;
    DataGrid &grid = sheet.grid();
    if (row < 1 || row >= grid.rowCount())
        return trace;
    const QString &typed = grid.text(col::kFormula, row);
    // An out-of-range row, an empty formula or a code of "*" gives the default trace, with traced
    // false and no rows.
    if (typed.isEmpty() || grid.text(col::kCode, row) == QLatin1String("*"))
        return trace;

    const QString prepared = rowtext::prepare(rowtext::normalise(typed).text);
    if (prepared.isEmpty())
        return trace;
    trace.functions = rowFunctionsIn(prepared);

    std::vector<int> fed;
    RowFunctionContext context{grid, row, sheet.numberFormat(), names, &fed};
    trace.expanded = ExpandRowFunctions(prepared, context);
    // Failure is judged by the expansion returning the prepared text unchanged although a row
    // function was found in it.
    trace.expansionFailed = !trace.functions.isEmpty() && trace.expanded == prepared;

    std::optional<VariableRows> own;
    // The map is built only when the caller gives none; the optional keeps it alive until the
    // function returns.
    if (!variables)
        variables = &own.emplace(grid);
    if (!trace.expansionFailed) {
        trace.variables = calcVariableNames(asciiLower(trace.expanded));
        for (const QString &name : std::as_const(trace.variables)) {
            const QVector<int> rows = variables->rowsOf(name);
            if (rows.isEmpty()) {
                // Shown as the user wrote it.
                const qsizetype at = trace.expanded.indexOf(name, 0, Qt::CaseInsensitive);
                trace.undefined.append(at >= 0 ? trace.expanded.mid(at, name.size()) : name);
            }
            else
                fed.push_back(rows.first());
        }
    }

    trace.traced = !trace.functions.isEmpty() || !trace.variables.isEmpty();
    QSet<int> seen;
    for (int fedRow : fed) {
        // Self-references and repeats are skipped, keeping the order of first use. Quantities that
        // are not numbers add 0.
        if (fedRow == row || seen.contains(fedRow))
            continue;
        seen.insert(fedRow);
        trace.rows.append(fedRow);
        trace.sum += numberOrZero(grid.text(col::kAmount, fedRow));
    }
    return trace;
}

} // namespace tarvo

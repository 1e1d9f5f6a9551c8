/*
 * Checks worksheet formulas and returns findings (row, kind, message) without writing to the grid.
 * CheckRow ignores rows outside 1 .. rowCount-1. It reports a chapter row that holds a formula and
 * stops there. Otherwise it traces the formula with TraceRow, then adds duplicate-variable,
 * undefined-name, empty-sum, stray-text and unit-shape findings, and an unevaluable finding only
 * when none of those came up. CheckFormulas builds one VariableRows and one NameIndex and passes
 * them to every CheckRow call, so all rows are checked against one state of the sheet.
 */
#include "worksheet/formulacheck.h"

#include "formula/calcparser.h"
#include "formula/tcalcclass.h"
#include "worksheet/nameindex.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/rowtext.h"
#include "worksheet/rowtrace.h"
#include "worksheet/worksheet.h"

#include <optional>

namespace tarvo {

namespace {

// Joins the row numbers as a list in the message, e.g. {3, 7} gives "第3行、第7行"; an empty list gives
// an empty string.
QString rowList(const QVector<int> &rows)
{
    QStringList parts;
    for (int r : rows)
        parts.append(QStringLiteral("第%1行").arg(r));
    return parts.join(u'、');
}

// The characters a formula may hold once its annotations are gone.
bool isFormulaChar(QChar c)
{
    // ASCII digits and letters plus the listed operators and brackets; blanks, square brackets and
    // CJK text all count as stray.
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
        return true;
    return QStringView(u"_.+-*/^(){}").contains(c);
}

// The first run of characters outside the formula alphabet, or nothing.
std::optional<QString> strayText(const QString &prepared)
{
    // Returns the first maximal run of stray characters, e.g. "2*3米+4" gives "米": the run starts
    // at index 3 and ends at the '+'. A run that reaches the end is returned up to the end.
    qsizetype start = -1;
    for (qsizetype i = 0; i < prepared.size(); ++i) {
        const bool stray = !isFormulaChar(prepared.at(i));
        if (stray && start < 0)
            start = i;
        if (!stray && start >= 0)
            return prepared.mid(start, i - start);
    }
    if (start >= 0)
        return prepared.mid(start);
    return std::nullopt;
}

// The dimensions of a unit of length, area or volume ("m2", "100m2", "立米"),
// or 0 when the unit is none of these.
int unitDimensions(QString unit)
{
    // Leading digits are dropped after lowering, so "100M2" becomes "m2" and counts as 2; a unit
    // of digits alone becomes empty and gives 0.
    unit = unit.trimmed().toLower();
    qsizetype digits = 0;
    while (digits < unit.size() && unit.at(digits).isDigit())
        ++digits;
    unit = unit.mid(digits);
    static const QStringList one{"m", "米", "延长米", "km", "千米"};
    static const QStringList two{"m2", "m²", "㎡", "平米", "平方米"};
    static const QStringList three{"m3", "m³", "立米", "立方米"};
    if (one.contains(unit))
        return 1;
    if (two.contains(unit))
        return 2;
    if (three.contains(unit))
        return 3;
    return 0;
}

// How many lengths a plain product of numbers multiplies: factors with a
// fractional part count as lengths, whole numbers may be counts. Nothing
// when the formula is more than a product of numbers.
std::optional<int> lengthsInProduct(const QString &prepared)
{
    // Without a '*' there are fewer than two factors, so a single number gives nothing.
    const QStringList factors = prepared.split(u'*');
    if (factors.size() < 2)
        return std::nullopt;
    int lengths = 0;
    for (const QString &factor : factors) {
        bool ok = false;
        factor.toDouble(&ok);
        // A factor must parse as a number and begin with a digit, so "x", "(3)" or "-2" end the
        // count.
        if (!ok || factor.isEmpty() || !factor.at(0).isDigit())
            return std::nullopt;
        const qsizetype point = factor.indexOf(u'.');
        if (point < 0)
            continue;
        // A factor counts as a length only when a digit 1-9 follows its point: "2.40" counts,
        // "3.00" and "5" do not. So "2.4*3.6*2" gives 2.
        for (qsizetype i = point + 1; i < factor.size(); ++i) {
            if (factor.at(i) >= u'1' && factor.at(i) <= u'9') {
                ++lengths;
                break;
            }
        }
    }
    return lengths;
}

void checkDuplicates(const Worksheet &sheet, int row, const RowTrace &trace, const VariableRows &vars,
                     QVector<Finding> &out)
{
    // On the defining rows after the first.
    const QString &own = sheet.grid().text(col::kVariable, row);
    // Only a defining row other than the first one listed by rowsOf gets this message; the first
    // listed row is the one whose quantity formulas use.
    if (!own.isEmpty()) {
        const QVector<int> rows = vars.rowsOf(own);
        if (rows.size() > 1 && rows.first() != row) {
            out.append({row, FindingKind::DuplicateVariable,
                        QStringLiteral("变量“%1”重复定义（%2），公式只用第%3行的数量")
                            .arg(own, rowList(rows))
                            .arg(rows.first())});
        }
    }
    // On the rows that use such a variable.
    for (const QString &name : trace.variables) {
        // Each use of a name defined in several rows adds its own finding.
        const QVector<int> rows = vars.rowsOf(name);
        if (rows.size() > 1) {
            out.append({row, FindingKind::DuplicateVariable,
                        QStringLiteral("变量“%1”在%2都有定义，这里用的是第%3行的数量")
                            .arg(name, rowList(rows))
                            .arg(rows.first())});
        }
    }
}

} // namespace

QVector<Finding> CheckRow(Worksheet &sheet, int row, const VariableRows *variables, NameIndex *names)
{
    QVector<Finding> out;
    const DataGrid &grid = sheet.grid();
    if (row < 1 || row >= grid.rowCount())
        return out;
    std::optional<VariableRows> own;
    // Built only when the caller passed none; it lives until the return, so the pointer stays
    // valid for the whole check.
    if (!variables)
        variables = &own.emplace(grid);

    const QString &typed = grid.text(col::kFormula, row);
    // A chapter row returns here, so it never gets duplicate-variable or other findings, and a
    // blank formula on it gives none.
    if (grid.text(col::kCode, row) == QLatin1String("*")) {
        if (!typed.trimmed().isEmpty())
            out.append({row, FindingKind::ChapterFormula,
                        QStringLiteral("章节行（定额编号为“*”）写了公式，它不会计算")});
        return out;
    }
    RowTrace trace;
    // With an empty formula the trace stays default-constructed; checkDuplicates still looks at
    // the row's own variable cell.
    if (!typed.isEmpty())
        trace = TraceRow(sheet, row, variables, names);
    checkDuplicates(sheet, row, trace, *variables, out);
    if (typed.isEmpty())
        return out;

    for (const QString &name : std::as_const(trace.undefined))
        out.append({row, FindingKind::UndefinedName, QStringLiteral("“%1”没有哪一行定义为变量").arg(name)});

    static const QStringList kMatching{"SUM", "SUMJ", "SUMJA", "SUMU", "SUMD"};
    bool matching = false;
    for (const QString &f : std::as_const(trace.functions))
        matching = matching || kMatching.contains(f);
    // Reported only when the expansion succeeded yet matched no rows; the message names each
    // SUM-family call used, e.g. "SUM、SUMU".
    if (matching && !trace.expansionFailed && trace.rows.isEmpty()) {
        QStringList used;
        for (const QString &f : std::as_const(trace.functions))
            if (kMatching.contains(f))
                used.append(f);
        out.append({row, FindingKind::EmptySum, QStringLiteral("%1没有匹配到任何行").arg(used.join(u'、'))});
    }

    // A subtotal row's formula cell holds the summary the engine wrote.
    const bool summaryRow = trace.functions.contains(QLatin1String("SUB"))
                            || trace.functions.contains(QLatin1String("SUN"));
    const QString prepared = rowtext::prepare(rowtext::normalise(typed).text);
    // A SUB or SUN row is exempt, since its formula cell holds the engine's summary text rather
    // than typed formula.
    const auto stray = summaryRow ? std::nullopt : strayText(prepared);
    if (stray)
        out.append({row, FindingKind::StrayText,
                    QStringLiteral("方括号外的“%1”不是公式的一部分，说明文字请写在[ ]里").arg(*stray)});

    const int dimensions = unitDimensions(grid.text(col::kUnit, row));
    // Only plain products are judged. Example: unit "m2" with "2.4*3.6*1.5" gives 3 lengths
    // against 2 dimensions, a finding; "2.4*3.6*2" gives 2 and passes.
    if (dimensions > 0 && trace.functions.isEmpty()) {
        const auto lengths = lengthsInProduct(prepared);
        if (lengths && *lengths > dimensions)
            out.append({row, FindingKind::UnitShape,
                        QStringLiteral("公式是%1个长度相乘，单位却是“%2”")
                            .arg(*lengths)
                            .arg(grid.text(col::kUnit, row).trimmed())});
    }

    // Evaluation runs only when nothing else was found, so the unevaluable finding covers causes
    // not reported above. A failed expansion is reported before any calculator error and names
    // every function of the row.
    if (out.isEmpty() && !stray && !trace.expanded.isEmpty()) {
        // Anything else that keeps the row from a quantity.
        TCalcClass calc;
        calc.setFormula(trace.expanded);
        if (trace.expansionFailed)
            out.append({row, FindingKind::Unevaluable, QStringLiteral("公式无法计算：%1的参数用不了")
                                                            .arg(trace.functions.join(u'、'))});
        else if (calc.hasError())
            out.append({row, FindingKind::Unevaluable, QStringLiteral("公式无法计算：%1").arg(calc.errorText())});
    }
    return out;
}

QVector<Finding> CheckFormulas(Worksheet &sheet)
{
    // Shared by every row below; NameIndex caches lookups, which is why it is not const.
    const VariableRows variables(sheet.grid());
    NameIndex names(sheet.grid());
    QVector<Finding> out;
    for (int row = 1; row < sheet.grid().rowCount(); ++row)
        out.append(CheckRow(sheet, row, &variables, &names));
    return out;
}

} // namespace tarvo

/*
 * Rewrites a row's formula text by expanding its summing calls before evaluation. SUM becomes a
 * braced term list of row quantities, picked by variable name or spelled out from a numbered range
 * of names. SUMJ and SUMJA take the matching rows up or down to the next call of the same name.
 * The neighbour sum yields the formatted total of adjacent rows. Each row whose quantity is used
 * is passed to ctx.feed; locateCall finds the call's span and termList builds the text put in its
 * place.
 */
#include "worksheet/nameindex.h"
#include "formula/numberformat.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <algorithm>
#include <vector>

namespace tarvo::rowfunctions {

namespace {

// A call NAME(argument) located in a text.
struct Call {
    qsizetype start = 0; // index of the name
    qsizetype end = 0;   // one past the ")"
    QString argument;
};

// The first occurrence of the name must be followed directly by "(", and a
// ")" must follow with a non-empty argument between them.
std::optional<Call> locateCall(const QString &text, std::u16string_view name)
{
    // Only the first occurrence is examined; when it is not a well-formed call, later occurrences
    // are not looked for.
    const qsizetype at = rowtext::findName(text, name);
    if (at < 0)
        return std::nullopt;
    const qsizetype open = at + qsizetype(name.size());
    if (open >= text.size() || text.at(open) != u'(')
        return std::nullopt;
    // The argument ends at the first ')' after the '(', and an empty "()" counts as no call.
    const qsizetype close = text.indexOf(u')', open + 1);
    if (close < 0 || close == open + 1)
        return std::nullopt;
    // end is one past ')', so end - start is the span callers replace; for "SUM(L)" at 0 this
    // gives start 0, end 6, argument "L".
    return Call{at, close + 1, text.mid(open + 1, close - open - 1)};
}

// The braced term list "{0+q1-q2...}" of the rows' quantities: each joins as
// it stands ("-2" as is, "2" as "+2"); an empty quantity is "+0" or left
// out. Measured first, so the list is written into one allocation.
template <typename Rows>
QString termList(const DataGrid &grid, const Rows &rows, bool emptyAsZero)
{
    qsizetype size = 3; // "{0" and "}"
    for (int row : rows) {
        const QString &quantity = grid.text(col::kAmount, row);
        if (quantity.isEmpty())
            size += emptyAsZero ? 2 : 0;
        else
            size += quantity.size() + (quantity.front() == u'-' ? 0 : 1);
    }
    // E.g. quantities "2", "-3" and "" with emptyAsZero give 3 + 2 + 2 + 2 = 9, i.e. "{0+2-3+0}";
    // the second loop must write exactly the characters counted here, as the string is never
    // resized.
    QString list(size, Qt::Uninitialized);
    QChar *out = list.data();
    *out++ = u'{';
    *out++ = u'0';
    for (int row : rows) {
        const QString &quantity = grid.text(col::kAmount, row);
        if (quantity.isEmpty()) {
            if (emptyAsZero) {
                *out++ = u'+';
                *out++ = u'0';
            }
            continue;
        }
        if (quantity.front() != u'-')
            *out++ = u'+';
        out = std::copy(quantity.cbegin(), quantity.cend(), out);
    }
    *out = u'}';
    return list;
}

const QString &quantityOf(const DataGrid &grid, int row)
{
    return grid.text(col::kAmount, row);
}

bool isAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// An integer as the row functions read one: an optional sign and digits.
std::optional<qint64> readInteger(QStringView text)
{
    QStringView digits = text;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    // The 12-digit limit keeps the value well inside qint64's range.
    if (!isAllDigits(digits) || digits.size() > 12)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// "L" matches L, L1, L12 but not LA or L1A.
bool stemMatches(const QString &name, const QString &stem)
{
    // The suffix may be empty, so a name equal to the stem matches too.
    if (!name.startsWith(stem))
        return false;
    for (qsizetype i = stem.size(); i < name.size(); ++i) {
        if (name.at(i) < u'0' || name.at(i) > u'9')
            return false;
    }
    return true;
}

std::optional<QString> expandRange(const QString &argument, const RowFunctionContext &ctx)
{
    // Called only for arguments containing ':'; the start name runs up to the first colon and the
    // rest is read as the end number.
    const qsizetype colon = argument.indexOf(u':');
    const QString startName = argument.left(colon);
    const QString endText = argument.mid(colon + 1);
    qsizetype firstDigit = -1;
    for (qsizetype i = 0; i < startName.size(); ++i) {
        if (startName.at(i) >= u'0' && startName.at(i) <= u'9') {
            firstDigit = i;
            break;
        }
    }
    // The stem is everything before the first digit; a start name with no digit cannot be counted
    // on.
    if (firstDigit < 0)
        return std::nullopt;
    const QString stem = startName.left(firstDigit);
    const auto first = readInteger(QStringView(startName).mid(firstDigit));
    const auto last = readInteger(endText);
    if (!first || !last)
        return std::nullopt;
    // A run longer than the sheet has rows names variables that no row
    // defines, so it cannot evaluate; it is not written out.
    if (*last - *first > ctx.grid.rowCount())
        return std::nullopt;
    // For "L3:5" this builds "{L3+L4+L5}"; the start name is kept as written, and an end below the
    // start leaves just "{L3}".
    QString list = QLatin1String("{") + startName;
    for (qint64 k = *first + 1; k <= *last; ++k) {
        list.append(u'+');
        list.append(stem);
        list.append(QString::number(k));
    }
    list.append(u'}');
    return list;
}

QString sumByName(const QString &argument, RowFunctionContext &ctx)
{
    // When rowtext::isDigitFinal holds, rows must carry exactly this name; otherwise any name
    // beginning with it matches.
    const bool exact = rowtext::isDigitFinal(argument);
    // With a name index the rows come from it; without one, each data row from 1 on is scanned.
    if (ctx.names) {
        const QVector<int> &rows = exact ? ctx.names->exactRows(argument) : ctx.names->prefixRows(argument);
        for (int row : rows)
            ctx.feed(row);
        // Rows with an empty quantity are left out of the list, unlike in the run sums.
        return termList(ctx.grid, rows, false);
    }
    std::vector<int> rows;
    for (int row = 1; row < ctx.grid.rowCount(); ++row) {
        const QString &name = ctx.grid.text(col::kVariable, row);
        if (name.isEmpty() || !(exact ? name == argument : name.startsWith(argument)))
            continue;
        ctx.feed(row);
        rows.push_back(row);
    }
    return termList(ctx.grid, rows, false);
}

} // namespace

std::optional<QString> expandNeighbourSum(const QString &text, RowFunctionContext &ctx, bool below)
{
    // Unlike the other expansions, this takes the first '(' and ')' of the whole text and returns
    // only the formatted total, not the text with a call replaced.
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    if (open < 0 || close < 0 || close <= open + 1)
        return std::nullopt;
    const QString argument = text.mid(open + 1, close - open - 1);
    if (!rowtext::isDigitFinal(argument))
        return std::nullopt;
    bool ok = false;
    qint64 count = argument.toLongLong(&ok);
    // A count that does not parse, or is negative, sums no rows and yields a formatted 0.
    if (!ok || count < 0)
        count = 0;
    double sum = 0;
    const DataGrid &grid = ctx.grid;
    for (qint64 k = 1; k <= count; ++k) {
        // From row 5 with count 2, reading above takes rows 4 and 3, below takes 6 and 7; the walk
        // stops at row 0 or past the last row.
        const qint64 row = below ? ctx.row + k : ctx.row - k;
        if (row < 1 || row >= grid.rowCount())
            break;
        ctx.feed(int(row));
        sum += double(numberOrZero(quantityOf(grid, int(row))));
    }
    return formatNumber(sum, ctx.numberFormat);
}

std::optional<QString> expandRunSum(const QString &text, RowFunctionContext &ctx, bool downward)
{
    // SUMJA walks down and SUMJ up; each stops at the next row whose formula has the same name, so
    // successive run sums split the rows between them.
    const std::u16string_view name = downward ? u"SUMJA" : u"SUMJ";
    const auto call = locateCall(text, name);
    if (!call)
        return std::nullopt;
    const bool exact = rowtext::isDigitFinal(call->argument);
    const DataGrid &grid = ctx.grid;
    std::vector<int> rows;
    const int step = downward ? 1 : -1;
    for (int row = ctx.row + step; row >= 1 && row < grid.rowCount(); row += step) {
        if (rowtext::hasName(grid.text(col::kFormula, row), name))
            break;
        const QString &varName = grid.text(col::kVariable, row);
        if (varName.isEmpty())
            continue;
        // A name that passes isDigitFinal must match exactly; otherwise it is a stem followed only
        // by digits, so "L" takes L1 and L12 but not LA.
        if (exact ? varName == call->argument : stemMatches(varName, call->argument)) {
            ctx.feed(row);
            rows.push_back(row);
        }
    }
    QString result = text;
    // Empty quantities count here as "+0"; only the call's span is replaced, so text around it is
    // kept.
    result.replace(call->start, call->end - call->start, termList(grid, rows, true));
    return result;
}

std::optional<QString> expandSum(const QString &text, RowFunctionContext &ctx)
{
    const auto call = locateCall(text, u"SUM");
    if (!call)
        return std::nullopt;
    std::optional<QString> expansion;
    // A colon makes the argument a range of numbered names; otherwise it is matched against the
    // variable column.
    if (call->argument.contains(u':'))
        expansion = expandRange(call->argument, ctx);
    else
        expansion = sumByName(call->argument, ctx);
    if (!expansion)
        return std::nullopt;
    QString result = text;
    result.replace(call->start, call->end - call->start, *expansion);
    return result;
}

} // namespace tarvo::rowfunctions

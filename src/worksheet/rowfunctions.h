#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tarvo {

class DataGrid;
class NameIndex;
class SummaryCache;

// What the row functions read and write: the worksheet's grid, the row being
// evaluated, the number format of quantities, the index of variable names
// (null: the rows are scanned) and, during a recalculation pass, the
// summaries of subtotal rows worked out ahead (null otherwise).
//
// With fedRows set, the functions also record every row whose quantity they
// read, in the order read, and the subtotal functions leave the grid as it
// is: that is how a row is traced without a second copy of the rules.
struct RowFunctionContext {
    DataGrid &grid;
    int row;
    QStringView numberFormat;
    NameIndex *names = nullptr;
    std::vector<int> *fedRows = nullptr;
    SummaryCache *summaries = nullptr;

    void feed(int fedRow) const
    {
        if (fedRows)
            fedRows->push_back(fedRow);
    }
};

// The row functions are text rewrites of a row's prepared formula (names in
// upper case, no blanks, no annotations). Each returns the rewritten text,
// or nothing when its call cannot be used, which abandons the whole expansion.
namespace rowfunctions {

// SUMU(n) / SUMD(n): the whole formula becomes the sum of the n rows above
// (below), formatted with the number format.
std::optional<QString> expandNeighbourSum(const QString &text, RowFunctionContext &ctx, bool below);
// The first SUMJ(x) (upward) or SUMJA(x) (downward) call becomes the braced
// list of the matching quantities up to the previous (next) such row.
std::optional<QString> expandRunSum(const QString &text, RowFunctionContext &ctx, bool downward);
// The first SUM(x) or SUM(x1:n) call becomes a braced list of quantities or
// of variable names.
std::optional<QString> expandSum(const QString &text, RowFunctionContext &ctx);

// SUB and SUN build the row as a summary of the rows below by location
// (column 3) or item name (column 2) and leave nothing to evaluate.
void buildSummaryRow(RowFunctionContext &ctx, bool byName);
// SUJ: the sum of the following detail rows (no item name), formatted.
QString coordinatedSum(RowFunctionContext &ctx);

} // namespace rowfunctions

// Applies the subtotal functions (SUB, SUN, SUJ) and then the SUM family
// (SUMU, SUMD, SUMJA, SUMJ, SUM) to a prepared formula, then turns braces
// into parentheses. Returns the text to evaluate, an empty text for a
// subtotal row, or the given text unchanged when a call cannot be expanded.
QString ExpandRowFunctions(const QString &text, RowFunctionContext &ctx);

} // namespace tarvo

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo {

class DataGrid;
class NameIndex;
class Worksheet;

// The rows that define each variable name (column 4), keyed by the name in
// lower case as the evaluator matches it, in row order. The evaluator uses
// the first of them.
class VariableRows
{
public:
    explicit VariableRows(const DataGrid &grid);
    // The defining rows of a name (any letter case); empty when none.
    QVector<int> rowsOf(const QString &name) const;
    const QHash<QString, QVector<int>> &all() const { return mRows; }

private:
    QHash<QString, QVector<int>> mRows;
};

// What fed a row's quantity: the rows its row functions (SUM, SUMJ, SUMJA,
// SUMU, SUMD, SUB, SUN, SUJ) read and the rows defining the variables its
// formula uses. Found by running the engine's own expansion on the row
// without writing anything.
struct RowTrace {
    bool traced = false;       // the formula uses a row function or a variable
    QVector<int> rows;         // each fed row once, in order of first use
    long double sum = 0;       // of the quantities of those rows, as displayed
    QStringList functions;     // the row functions the formula calls, upper case
    QStringList variables;     // the variable names used, lower case, in order
    QStringList undefined;     // used names that no row defines
    bool expansionFailed = false; // a row-function call could not be expanded
    QString expanded;          // the text the evaluator gets (empty for SUB/SUN)
};

// Traces one data row. The worksheet is not changed; `variables` and
// `names` (the SUM lookup) may be given when many rows are traced against
// one state of the sheet.
RowTrace TraceRow(Worksheet &sheet, int row, const VariableRows *variables = nullptr,
                  NameIndex *names = nullptr);

} // namespace tarvo

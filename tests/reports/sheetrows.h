#pragma once

#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include "qtprinters.h"

#include <QStringList>
#include <QVector>

#include <initializer_list>

namespace tarvo::testing {

// One worksheet row as the summaries read it: texts only, no evaluation.
struct SheetRow {
    SheetRow(QString code = {}, QString name = {}, QString place = {}, QString variable = {},
             QString amount = {}, QString unit = {}, QString price = {}, QString total = {})
        : texts{code, name, place, variable, amount, unit, price, total}
    {
    }
    QString texts[8];
};

// A grid with the system columns and the given data rows.
class SheetOf : public DataGrid
{
public:
    SheetOf(std::initializer_list<SheetRow> rows)
    {
        static const int kCols[8] = {col::kCode, col::kName,  col::kPlace, col::kVariable,
                                     col::kAmount, col::kUnit, col::kPrice, col::kTotal};
        setColCount(col::kSystemCount);
        setRowCount(int(rows.size()) + 1);
        int row = 1;
        for (const SheetRow &r : rows) {
            for (int i = 0; i < 8; ++i)
                setText(kCols[i], row, r.texts[i]);
            ++row;
        }
    }
};

// The texts of a result table's data rows, columns 1 onwards.
inline QVector<QStringList> bodyOf(const DataGrid &grid)
{
    QVector<QStringList> rows;
    for (int row = 1; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col < grid.colCount(); ++col)
            cells.append(grid.text(col, row));
        rows.append(cells);
    }
    return rows;
}

} // namespace tarvo::testing

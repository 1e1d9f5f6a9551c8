#include "worksheet/rowengine.h"

#include "settings/settings.h"
#include "formula/numberformat.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "worksheet/columns.h"
#include "worksheet/rowkind.h"
#include "worksheet/worksheet.h"

namespace tarvo {

namespace {

void setQuantityBackground(DataGrid &grid, int row, const QColor &colour)
{
    CellStyle style = grid.cellStyle(col::kAmount, row);
    if (style.background == colour)
        return;
    style.background = colour;
    grid.setCellStyle(col::kAmount, row, style);
}

// Writes the quantity and, where a base price is present, the total price
// computed from the quantity as displayed.
void writeResult(Worksheet &sheet, int row, long double value)
{
    DataGrid &grid = sheet.grid();
    const QString quantity = formatNumber(value, sheet.numberFormat());
    grid.setText(col::kAmount, row, quantity);
    setQuantityBackground(grid, row, sheet.settings().amount.toColor());
    const QString &price = grid.text(col::kPrice, row);
    if (!quantity.isEmpty() && !price.isEmpty()) {
        const long double total = numberOrZero(quantity) * numberOrZero(price);
        grid.setText(col::kTotal, row, formatNumber(total, u"0.00"));
    }
}

} // namespace

void CollectVariables(Worksheet &sheet)
{
    const DataGrid &grid = sheet.grid();
    QStringList names{QStringLiteral("0")};
    QVector<long double> values{0.0L};
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &name = grid.text(col::kVariable, row);
        if (name.isEmpty())
            continue;
        names.append(name);
        values.append(numberOrZero(grid.text(col::kAmount, row)));
    }
    sheet.setVariableTable(std::move(names), std::move(values));
}

void EvaluateRow(Worksheet &sheet, int row)
{
    DataGrid &grid = sheet.grid();
    if (row < 1 || row >= grid.rowCount())
        return;
    DataGrid::NotificationBlocker quiet(grid);

    const QString typed = grid.text(col::kFormula, row);
    if (typed.isEmpty())
        grid.setText(col::kSystem, row, QString());
    if (typed.isEmpty() || grid.text(col::kCode, row) == QLatin1String("*")) {
        grid.setText(col::kAmount, row, QString());
        setQuantityBackground(grid, row, QColor());
        return;
    }

    const rowtext::Normalised normalised = rowtext::normalise(typed);
    if (normalised.sujAlone)
        grid.setText(col::kSystem, row, QStringLiteral("SUJ"));
    if (normalised.text != typed)
        grid.setText(col::kFormula, row, normalised.text);

    const QString prepared = rowtext::prepare(normalised.text);
    if (prepared.isEmpty())
        return;
    RowFunctionContext context{grid, row, sheet.numberFormat(), sheet.passNameIndex()};
    const QString expanded = ExpandRowFunctions(prepared, context);
    if (expanded.isEmpty())
        return;

    TCalcClass &calc = sheet.calc();
    calc.setFormula(expanded);
    if (!sheet.recalculating()) {
        CollectVariables(sheet);
        if (sheet.currentCell().y() == grid.rowCount() - 2)
            grid.insertRows(grid.rowCount(), 1);
    }
    // Taking the names parses the formula again; within a pass the table
    // stays the same, and the formula set above was parsed against it.
    if (sheet.calcVariablesVersion() != sheet.variableTableVersion()) {
        calc.setVariables(sheet.varNames());
        sheet.setCalcVariablesVersion(sheet.variableTableVersion());
    }
    const CalcResult result = calc.evaluate(sheet.varValues());
    if (result.ok())
        writeResult(sheet, row, result.value());
    else
        grid.setText(col::kAmount, row, QString::fromUtf16(kFormulaError));
    sheet.setModified(true);
}

} // namespace tarvo

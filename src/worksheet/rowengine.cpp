#include "worksheet/rowengine.h"

#include "formula/nametable.h"
#include "worksheet/nameindex.h"

#include "settings/settings.h"
#include "formula/numberformat.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "worksheet/columns.h"
#include "worksheet/rowkind.h"
#include "worksheet/worksheet.h"

#include <cmath>
#include <vector>

namespace tarvo {

namespace {

// A pass writes back mostly what the cells already hold; an unchanged text
// is left alone, so no string is built and the cell keeps its storage.
void writeIfChanged(DataGrid &grid, int column, int row, const NumberText &text)
{
    if (grid.text(column, row) != text.view())
        grid.setText(column, row, text.toString());
}

// Writes the quantity and, where a base price is present, the total price
// computed from the quantity as displayed. A total beyond the extended range
// (an absurd price) fails the row like any arithmetic failure: false, and
// nothing is written.
bool writeResult(Worksheet &sheet, int row, long double value)
{
    DataGrid &grid = sheet.grid();
    NumberText quantity;
    NumberFormat::forPattern(sheet.numberFormat()).format(value, &quantity);
    const QString &price = grid.text(col::kPrice, row);
    NumberText totalText;
    const bool priced = !price.isEmpty();
    if (priced) {
        const long double total = numberOrZero(quantity.view()) * numberOrZero(price);
        if (!std::isfinite(total))
            return false;
        NumberFormat{2, false}.format(total, &totalText);
    }
    writeIfChanged(grid, col::kAmount, row, quantity);
    grid.setCellBackground(col::kAmount, row, sheet.settings().amount.toColor());
    if (priced)
        writeIfChanged(grid, col::kTotal, row, totalText);
    return true;
}

// The variables of one formula, resolved as the whole table would resolve
// them: the topmost row defining the name, its displayed quantity or 0.
class UsedVariables : public NameResolver
{
public:
    explicit UsedVariables(Worksheet &sheet) : mSheet(sheet) {}

    int position(QStringView name) const override
    {
        const int row = mSheet.nameIndex().firstRowOf(name);
        if (row < 0)
            return -1;
        mValues.push_back(numberOrZero(mSheet.grid().text(col::kAmount, row)));
        return int(mValues.size()) - 1;
    }
    const long double *values() const { return mValues.data(); }
    qsizetype count() const { return qsizetype(mValues.size()); }

private:
    Worksheet &mSheet;
    mutable std::vector<long double> mValues;
};

} // namespace

void CollectVariables(Worksheet &sheet)
{
    const DataGrid &grid = sheet.grid();
    // The last table's size is a good guess of this one's.
    const qsizetype expected = sheet.varNames().size() + 16;
    QStringList names;
    QVector<long double> values;
    names.reserve(expected);
    values.reserve(expected);
    names.append(QStringLiteral("0"));
    values.append(0.0L);
    for (int row = 1; row < grid.rowCount(); ++row) {
        grid.prefetchAhead(row + 16, row + 8, {col::kVariable, col::kAmount});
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
    const QString &code = grid.text(col::kCode, row);
    if (typed.isEmpty() || (code.size() == 1 && code.front() == u'*')) {
        grid.setText(col::kAmount, row, QString());
        grid.setCellBackground(col::kAmount, row, QColor());
        return;
    }

    const rowtext::Normalised normalised = rowtext::normalise(typed);
    if (normalised.sujAlone)
        grid.setText(col::kSystem, row, QStringLiteral("SUJ"));
    if (!normalised.unchanged && normalised.text != typed)
        grid.setText(col::kFormula, row, normalised.text);

    const QString prepared = rowtext::prepare(normalised);
    if (prepared.isEmpty())
        return;
    RowFunctionContext context{grid, row, sheet.numberFormat(), &sheet.nameIndex(), nullptr,
                               sheet.recalculating() ? &sheet.summaryCache() : nullptr};
    const QString expanded = normalised.noRowFunction ? prepared : ExpandRowFunctions(prepared, context);
    if (expanded.isEmpty())
        return;

    TCalcClass &calc = sheet.calc();
    CalcResult result = 0.0L;
    if (sheet.recalculating()) {
        calc.setFormula(expanded);
        // Taking the names parses the formula again; within a pass the table
        // stays the same, and the formula set above was parsed against it.
        if (sheet.calcVariablesVersion() != sheet.variableTableVersion()) {
            calc.setVariables(sheet.varNames());
            sheet.setCalcVariablesVersion(sheet.variableTableVersion());
        }
        result = calc.evaluate(sheet.varValues());
    } else {
        if (sheet.currentCell().y() == grid.rowCount() - 2)
            grid.insertRows(grid.rowCount(), 1);
        // One edit looks up only the names its formula uses, with the
        // quantities as displayed now: what a freshly collected table gives.
        const UsedVariables used(sheet);
        calc.setFormula(expanded, used);
        result = calc.evaluate(used.values(), used.count());
    }
    if (!result.ok() || !writeResult(sheet, row, result.value()))
        grid.setText(col::kAmount, row, QString::fromUtf16(kFormulaError));
    sheet.setModified(true);
}

} // namespace tarvo

#pragma once

// A small worksheet built row by row for the tests of tracing, checks and
// comparison: the texts are written as a user types them, so the row engine
// evaluates each formula.

#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <initializer_list>

namespace tarvo::test {

struct SheetRow {
    int row;
    const char *code;
    const char *name;
    const char *place;
    const char *variable;
    const char *formula;
    const char *unit = "";
};

class SheetBuilder
{
public:
    explicit SheetBuilder(std::initializer_list<SheetRow> rows)
    {
        sheet.applyNewContent();
        sheet.onShown();
        for (const SheetRow &r : rows) {
            set(col::kCode, r.row, r.code);
            set(col::kName, r.row, r.name);
            set(col::kPlace, r.row, r.place);
            set(col::kVariable, r.row, r.variable);
            set(col::kUnit, r.row, r.unit);
        }
        // Bottom up, so subtotal rows see the rows below them filled; then
        // top down, so downward sums see their rows evaluated.
        for (auto it = std::rbegin(rows); it != std::rend(rows); ++it)
            set(col::kFormula, it->row, it->formula);
        for (const SheetRow &r : rows)
            set(col::kFormula, r.row, r.formula);
    }
    void set(int col, int row, const char *text)
    {
        if (text && *text)
            sheet.grid().setText(col, row, QString::fromUtf8(text));
    }
    QString at(int col, int row) const { return sheet.grid().text(col, row); }

    Settings settings;
    Worksheet sheet{settings};
};

} // namespace tarvo::test

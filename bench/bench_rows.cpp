// The row engine on generated take-off sheets: whole-sheet passes and the
// single-row evaluation that follows a user's edit.

#include "sheetgen.h"

#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvo;

namespace {

using PreparedSheet = bench::RecalculatedSheet;

void BM_RecalcAll(benchmark::State &state)
{
    PreparedSheet p(int(state.range(0)));
    for (auto _ : state)
        RecalcAll(p.sheet);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcAll)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first pass over a sheet as generated (an imported sheet): no
// quantity yet, formulas in the brackets and letter case users type, so
// every result and every normalised formula is written.
void BM_RecalcAllWritingEveryQuantity(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<bench::RecalculatedSheet::Unrecalculated>(int(state.range(0)));
        state.ResumeTiming();
        RecalcAll(fresh->sheet);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcAllWritingEveryQuantity)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RecalcOptimized(benchmark::State &state)
{
    PreparedSheet p(int(state.range(0)));
    for (auto _ : state)
        RecalcOptimized(p.sheet);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcOptimized)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first pass over an imported sheet whose subtotal rows are still in
// lower case: every subtotal row and one row in ten more is "sub", and each
// reads every row below it, lower-case subtotal rows included.
void BM_FirstPassOverLowerCaseSub(benchmark::State &state)
{
    PreparedSheet p(int(state.range(0)));
    DataGrid &grid = p.sheet.grid();
    auto lowerCase = [&] {
        grid.beginUpdate();
        for (int row = 1; row < grid.rowCount(); ++row) {
            if (row % 10 == 0 || grid.text(col::kFormula, row).startsWith(QLatin1String("SUB"))) {
                grid.setText(col::kFormula, row, QStringLiteral("sub"));
                grid.setText(col::kSystem, row, QString());
            }
        }
        grid.endUpdate();
    };
    for (auto _ : state) {
        state.PauseTiming();
        lowerCase();
        state.ResumeTiming();
        RecalcAll(p.sheet);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstPassOverLowerCaseSub)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A user finishes editing the formula of a row in the middle of the sheet:
// the text change evaluates the row, looking up the names it uses.
void BM_EditFormula(benchmark::State &state)
{
    PreparedSheet p(int(state.range(0)));
    const int row = int(state.range(0)) / 2 + 5; // a plain row, not a chapter
    p.sheet.setCurrentCell(col::kFormula, row);
    const QString formulas[] = {QStringLiteral("[墙长](3.6+2.4)*2*0.24"), QStringLiteral("SUM(B50L)*1.5")};
    int i = 0;
    for (auto _ : state)
        p.sheet.grid().setText(col::kFormula, row, formulas[i++ & 1]);
}
BENCHMARK(BM_EditFormula)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same edit right after a row was inserted above it: the variable index
// follows the moved rows before the names are looked up.
void BM_EditFormulaAfterInsertingARow(benchmark::State &state)
{
    PreparedSheet p(int(state.range(0)));
    DataGrid &grid = p.sheet.grid();
    const int row = int(state.range(0)) / 2 + 5;
    p.sheet.setCurrentCell(col::kFormula, row);
    int i = 0;
    for (auto _ : state) {
        p.sheet.history().insertRows(row - 3, 1);
        grid.setText(col::kFormula, row, (i++ & 1) ? QStringLiteral("B50L3*2") : QStringLiteral("3.6*2"));
        state.PauseTiming();
        p.sheet.history().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditFormulaAfterInsertingARow)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

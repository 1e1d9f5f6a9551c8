// What a total includes, formula checks and comparison on a generated
// 20 000-row take-off sheet: the work done after each move or edit in the
// worksheet window (tracing the current row, checking the edited row) and
// the whole-sheet passes behind 公式检查 and 比较工程量.

#include "sheetgen.h"

#include "platform/datagrid.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/formulacheck.h"
#include "worksheet/recalc.h"
#include "worksheet/rowtrace.h"
#include "worksheet/sheetdiff.h"
#include "worksheet/worksheet.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

constexpr int kRows = 20000;

bench::RecalculatedSheet &prepared()
{
    static bench::RecalculatedSheet p(kRows);
    return p;
}

// The last row whose formula calls the given function, as the worst case
// of a user standing on it.
int rowWith(const QString &name)
{
    const DataGrid &grid = prepared().sheet.grid();
    for (int row = grid.rowCount() - 1; row > 0; --row) {
        if (grid.text(col::kFormula, row).startsWith(name))
            return row;
    }
    return 1;
}

void traceRowWith(benchmark::State &state, const QString &name)
{
    Worksheet &sheet = prepared().sheet;
    const int row = rowWith(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(TraceRow(sheet, row).rows.size());
}

void BM_TraceSumRow(benchmark::State &state) { traceRowWith(state, QStringLiteral("SUM(")); }
void BM_TraceSubRow(benchmark::State &state) { traceRowWith(state, QStringLiteral("SUB")); }
BENCHMARK(BM_TraceSumRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceSubRow)->Unit(benchmark::kMillisecond);

// The as-you-type check of one edited row.
void BM_CheckEditedRow(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    const int row = rowWith(QStringLiteral("SUM("));
    for (auto _ : state) {
        const VariableRows variables(sheet.grid());
        benchmark::DoNotOptimize(CheckRow(sheet, row, &variables).size());
    }
}
BENCHMARK(BM_CheckEditedRow)->Unit(benchmark::kMillisecond);

void BM_CheckWholeSheet(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckFormulas(sheet).size());
}
BENCHMARK(BM_CheckWholeSheet)->Unit(benchmark::kMillisecond);

void BM_CompareSheets(benchmark::State &state)
{
    static bench::RecalculatedSheet other(kRows, 43);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareSheets(other.sheet.grid(), prepared().sheet.grid()).changes.size());
}
BENCHMARK(BM_CompareSheets)->Unit(benchmark::kMillisecond);

} // namespace

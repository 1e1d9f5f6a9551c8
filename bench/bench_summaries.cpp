// The summaries on generated sheets: what opening a summary window computes.

#include "sheetgen.h"

#include "platform/datagrid.h"
#include "reports/classifiedsummary.h"
#include "reports/directcost.h"
#include "reports/variablelist.h"
#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace tarvo;

// One recalculated sheet per size, shared by the benchmarks.
const DataGrid &sheetOf(int rows)
{
    // Both statics last for the whole run, so each size is generated and recalculated once, on its
    // first request, and later benchmarks of that size reuse it. Seed 42 gives the same sheet on
    // every run.
    static Settings settings;
    static std::map<int, std::unique_ptr<Worksheet>> sheets;
    // operator[] inserts an empty pointer for a size not seen yet, and the check below fills it.
    auto &sheet = sheets[rows];
    if (!sheet) {
        sheet = std::make_unique<Worksheet>(settings);
        bench::generateSheet(*sheet, rows, 42);
        RecalcAll(*sheet);
    }
    return sheet->grid();
}

void BM_ClassifiedSummary(benchmark::State &state)
{
    const DataGrid &sheet = sheetOf(int(state.range(0)));
    // The second argument, 0 to 2, is cast straight to a Grouping value, so the runs cover the
    // first three groupings.
    const auto grouping = classifiedsummary::Grouping(state.range(1));
    // The output grid is made outside the loop, so its construction is not timed.
    DataGrid out;
    for (auto _ : state)
        classifiedsummary::build(sheet, grouping, out);
    // Items are sheet rows, so the rate reads as rows per second: 100000 rows in 50 ms gives 2
    // million rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// ArgsProduct gives six runs: 10000 and 100000 rows, each with groupings 0, 1 and 2.
BENCHMARK(BM_ClassifiedSummary)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_DirectCost(benchmark::State &state)
{
    const DataGrid &sheet = sheetOf(int(state.range(0)));
    DataGrid out;
    for (auto _ : state)
        directcost::build(sheet, out);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectCost)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VariableList(benchmark::State &state)
{
    const DataGrid &sheet = sheetOf(int(state.range(0)));
    DataGrid out;
    for (auto _ : state)
        variablelist::build(sheet, out);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VariableList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// Editing commands on a generated 100 000-row take-off sheet: row insertion
// and deletion with their undo, find over the whole sheet, replace-all that
// re-evaluates every formula it touches, and a pasted block of rows.

#include "sheetgen.h"

#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "platform/prompter.h"
#include "worksheet/clipboardtext.h"
#include "worksheet/columns.h"
#include "worksheet/editcommands.h"
#include "worksheet/findreplace.h"
#include "worksheet/worksheet.h"

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

constexpr int kRows = 100000;

bench::RecalculatedSheet &prepared()
{
    static bench::RecalculatedSheet p(kRows);
    return p;
}

QRect rows(int top, int count)
{
    return QRect(QPoint(1, top), QPoint(5, top + count - 1));
}

void BM_InsertRowsAndUndo(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    for (auto _ : state) {
        EditCommands(sheet).insertRows(rows(kRows / 2, 3));
        sheet.history().undo();
    }
}
BENCHMARK(BM_InsertRowsAndUndo)->Unit(benchmark::kMicrosecond);

void BM_DeleteRowsAndUndo(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    ScriptedPrompter yes(PromptAnswer::Yes);
    PrompterScope scope(yes);
    for (auto _ : state) {
        EditCommands(sheet).deleteRows(rows(kRows / 2, 100));
        sheet.history().undo();
    }
}
BENCHMARK(BM_DeleteRowsAndUndo)->Unit(benchmark::kMicrosecond);

void BM_FindNextThroughTheWholeSheet(benchmark::State &state)
{
    const DataGrid &grid = prepared().sheet.grid();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindReplace::findNext(grid, QStringLiteral("不存在"), QPoint(1, 1)));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FindNextThroughTheWholeSheet)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllFormulas(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    // "*" by "*": every formula with a product is rewritten and evaluated,
    // and the sheet stays the same for the next iteration.
    int changed = 0;
    for (auto _ : state) {
        FindReplace::replaceAll(sheet, QStringLiteral("*"), QStringLiteral("*"), QPoint(1, 1));
        state.PauseTiming();
        sheet.history().clear();
        state.ResumeTiming();
    }
    for (int row = 1; row < sheet.grid().rowCount(); ++row)
        changed += sheet.grid().text(col::kFormula, row).contains(u'*') ? 1 : 0;
    state.counters["formulas"] = changed;
}
BENCHMARK(BM_ReplaceAllFormulas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Undo and redo of a replace-all that rewrote every formula with a product:
// each evaluates the formulas again as one pass, as the replace did.
void BM_UndoAndRedoReplaceAll(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    FindReplace::replaceAll(sheet, QStringLiteral("*"), QStringLiteral("*"), QPoint(1, 1));
    for (auto _ : state) {
        sheet.history().undo();
        sheet.history().redo();
    }
    sheet.history().clear();
}
BENCHMARK(BM_UndoAndRedoReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteThousandRows(benchmark::State &state)
{
    Worksheet &sheet = prepared().sheet;
    const QString block =
        ClipboardText::copy(sheet.grid(), QRect(QPoint(1, 1000), QPoint(10, 1999)));
    for (auto _ : state) {
        ClipboardText::paste(sheet, block, QPoint(1, kRows / 2), true);
        state.PauseTiming();
        sheet.history().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

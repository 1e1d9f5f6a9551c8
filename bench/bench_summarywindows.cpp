// Opening the summary windows on a generated 100 000-row worksheet: what the
// user waits for between the menu command and the window (offscreen).

#include "sheetgen.h"

#include "platform/datagrid.h"
#include "windows/summarycontext.h"
#include "windows/summarytable.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmtotal.h"
#include "windows/tfrmtotalsort.h"
#include "windows/tfrmvarsum.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvo;

namespace {

// On the first call, creates the QApplication and one child window holding a generated,
// recalculated 100000-row sheet. Neither is ever deleted, so both last for the process.
TFrmChild &child()
{
    static TFrmChild *window = [] {
        // The offscreen platform is set only when none is given, so a QT_QPA_PLATFORM from the
        // environment still wins. It has to be set before QApplication is constructed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static and stay valid after
        // the lambda returns.
        static int argc = 1;
        static char name[] = "bench_summarywindows";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto *w = new TFrmChild(nullptr);
        bench::generateSheet(w->sheet(), 100000, 42);
        RecalcAll(w->sheet());
        return w;
    }();
    return *window;
}

SummaryContext context()
{
    child(); // makes the application first
    SummaryContext c;
    // The callback always returns the one shared child, so every window opened from this context
    // works on the same 100000-row sheet.
    c.activeChild = [] { return &child(); };
    return c;
}

template <typename W>
void openWindow(benchmark::State &state)
{
    const SummaryContext c = context();
    for (auto _ : state) {
        // Each pass makes a new window and destroys it at the end of the pass, so construction,
        // showing and teardown are all timed.
        auto window = std::make_unique<W>(c);
        window->show();
        // Runs the pending show and paint events inside the timed pass.
        QCoreApplication::processEvents();
    }
}

void BM_OpenTotalSort(benchmark::State &state) { openWindow<TFrmTotalSort>(state); }
void BM_OpenTotal(benchmark::State &state) { openWindow<TFrmTotal>(state); }
void BM_OpenVarSum(benchmark::State &state) { openWindow<TFrmVarSum>(state); }

BENCHMARK(BM_OpenTotalSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVarSum)->Unit(benchmark::kMillisecond);

// Regrouping by norm code: the grouping with the most rows.
void BM_RegroupByCode(benchmark::State &state)
{
    // The window is opened once, outside the loop, so only regrouping and the events it posts are
    // timed.
    TFrmTotalSort window(context());
    window.show();
    for (auto _ : state) {
        window.regroup(classifiedsummary::Grouping::ByCode);
        QCoreApplication::processEvents();
    }
    // Reports the table's row count less one after the last regrouping, showing how many rows each
    // pass produced.
    state.counters["rows"] = window.table()->grid().rowCount() - 1;
}
BENCHMARK(BM_RegroupByCode)->Unit(benchmark::kMillisecond);

} // namespace

// The grid view over a large worksheet: rereading the grid after suspended
// updates (opening a file, long passes), scrolling with repaints, and
// inserting a row in the middle. Runs offscreen.

#include "platform/datagrid.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

void ensureApp()
{
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_view";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// A take-off sheet of `rows` data rows; every `ownHeightEvery`-th row has a
// height of its own (0: none), as rows fitted to wrapped text have.
void fillSheet(DataGrid &grid, int rows, int ownHeightEvery)
{
    grid.beginUpdate();
    grid.setColCount(12);
    grid.setRowCount(rows + 1);
    const int widths[] = {30, 70, 200, 120, 40, 310, 70, 40, 60, 60, 70, 0};
    for (int col = 0; col < 12; ++col)
        grid.setColWidth(col, widths[col]);
    grid.setColHidden(8, true);
    grid.setColHidden(9, true);
    grid.setColHidden(11, true);
    CellStyle wrap;
    wrap.wrap = true;
    for (int col : {2, 3, 5, 10})
        grid.setColumnStyle(col, wrap);
    for (int row = 1; row <= rows; ++row) {
        grid.setText(1, row, QStringLiteral("01-%1").arg(row % 997));
        grid.setText(2, row, QStringLiteral("砖基础 M5水泥砂浆"));
        grid.setText(5, row, QStringLiteral("3.6*2.4[墙]+%1*0.24").arg(row % 50));
        grid.setText(6, row, QString::number(8.64 + (row % 50) * 0.24));
        if (ownHeightEvery > 0 && row % ownHeightEvery == 0)
            grid.setRowHeight(row, 34);
    }
    grid.endUpdate();
}

void BM_ViewRereadsGrid(benchmark::State &state)
{
    ensureApp();
    DataGrid grid;
    GridView view;
    view.setGrid(&grid);
    view.resize(1000, 600);
    view.show();
    fillSheet(grid, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        grid.beginUpdate();
        grid.endUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ViewRereadsGrid)
    ->Args({100000, 0})
    ->Args({100000, 3})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ViewScrollsAndRepaints(benchmark::State &state)
{
    ensureApp();
    DataGrid grid;
    GridView view;
    view.setGrid(&grid);
    view.resize(1000, 600);
    view.show();
    fillSheet(grid, 100000, 3);
    QApplication::processEvents(); // exposes the window, or repaint() paints nothing
    QScrollBar *bar = view.verticalScrollBar();
    const int step = std::max(bar->maximum() / 97, 1);
    int value = 0;
    for (auto _ : state) {
        value = (value + step) % (bar->maximum() + 1);
        bar->setValue(value);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_ViewScrollsAndRepaints)->Unit(benchmark::kMillisecond);

void BM_ViewInsertsRowMidSheet(benchmark::State &state)
{
    ensureApp();
    DataGrid grid;
    GridView view;
    view.setGrid(&grid);
    view.resize(1000, 600);
    view.show();
    fillSheet(grid, 100000, 3);
    for (auto _ : state) {
        grid.insertRows(50000, 1);
        grid.deleteRows(50000, 1);
    }
}
BENCHMARK(BM_ViewInsertsRowMidSheet)->Unit(benchmark::kMillisecond);

} // namespace

// A 50 000-norm library: loading it into a worksheet window (file, hidden
// grid and outline), expanding a section, fuzzy find over all names, code
// lookup, and opening several windows on the same library.
#include "settings/settings.h"
#include "norms/normlibrary.h"
#include "windows/normpane.h"
#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "windows/tfrmchild.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvo;

namespace {

constexpr int kNorms = 50'000;
constexpr int kChapters = 20;
constexpr int kSectionsPerChapter = 50; // 1000 sections of 50 norms

QApplication &app()
{
    static int argc = 1;
    static char name[] = "bench_norms";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

// Writes the generated library once; every benchmark reads the same file.
const QString &libraryPath()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        DataGrid grid;
        const int perSection = kNorms / (kChapters * kSectionsPerChapter);
        const int rows = 2 + kChapters * (1 + kSectionsPerChapter * (1 + perSection));
        grid.setColCount(5);
        grid.setRowCount(rows);
        int r = 1;
        grid.setText(1, r, "#");
        grid.setText(2, r++, "基准定额库");
        int n = 0;
        for (int c = 1; c <= kChapters; ++c) {
            grid.setText(1, r, "*");
            grid.setText(2, r++, QStringLiteral("第%1章").arg(c));
            for (int s = 1; s <= kSectionsPerChapter; ++s) {
                grid.setText(1, r, "**");
                grid.setText(2, r++, QStringLiteral("%1.%2 节").arg(c).arg(s));
                for (int k = 1; k <= perSection; ++k, ++n) {
                    grid.setText(1, r, QStringLiteral("%1-%2").arg(c).arg(n + 1));
                    grid.setText(2, r, QStringLiteral("混凝土 构件%1 规格%2 C%3").arg(n).arg(k).arg(20 + n % 4 * 5));
                    grid.setText(3, r, "m3");
                    grid.setText(4, r++, QString::number(100 + n % 900, 'f', 2));
                }
            }
        }
        path = dir.filePath("bench.DEK");
        QString error;
        if (!gridfile::save(grid, path, &error))
            qFatal("%s", qPrintable(error));
    }
    return path;
}

// A window with the library loaded, as FormShow does it.
std::unique_ptr<TFrmChild> openWindow()
{
    auto window = std::make_unique<TFrmChild>(nullptr);
    window->normPane()->loadLibrary(libraryPath());
    return window;
}

// File read, parse, index and outline, then the window's grid and tree.
void BM_LoadIntoWindow(benchmark::State &state)
{
    app();
    libraryPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TFrmChild>(nullptr);
        state.ResumeTiming();
        window->normPane()->loadLibrary(libraryPath());
        state.PauseTiming();
        window.reset(); // the last window gone, the next load reads the file again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadIntoWindow)->Unit(benchmark::kMillisecond);

// Further windows while one holds the library: the parsed library is shared.
void BM_LoadIntoFurtherWindow(benchmark::State &state)
{
    app();
    auto first = openWindow();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TFrmChild>(nullptr);
        state.ResumeTiming();
        window->normPane()->loadLibrary(libraryPath());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadIntoFurtherWindow)->Unit(benchmark::kMillisecond);

void BM_ExpandSection(benchmark::State &state)
{
    app();
    auto window = openWindow();
    auto *tree = window->findChild<QTreeWidget *>("TreeViewDe");
    for (auto _ : state) {
        state.PauseTiming();
        QTreeWidgetItem *section = tree->topLevelItem(0)->child(10)->child(25);
        section->setExpanded(false);
        // Back to the unexpanded state: one placeholder child.
        qDeleteAll(section->takeChildren());
        section->addChild(new QTreeWidgetItem(QStringList{QString::number(10'000)}));
        state.ResumeTiming();
        section->setExpanded(true);
    }
}
BENCHMARK(BM_ExpandSection)->Unit(benchmark::kMicrosecond);

void BM_FuzzyFind(benchmark::State &state)
{
    app();
    auto window = openWindow();
    // "规格1" matches about a tenth of the names.
    for (auto _ : state)
        window->normPane()->fuzzyFind(QStringLiteral("规格1"));
}
BENCHMARK(BM_FuzzyFind)->Unit(benchmark::kMillisecond);

void BM_CodeLookup(benchmark::State &state)
{
    app();
    QString error;
    const auto library = NormLibrary::load(libraryPath(), &error);
    int i = 0;
    for (auto _ : state) {
        const int row = library->findCode(QStringLiteral("%1-%2").arg(1 + i % 20).arg(i % kNorms));
        benchmark::DoNotOptimize(row);
        ++i;
    }
}
BENCHMARK(BM_CodeLookup);

} // namespace

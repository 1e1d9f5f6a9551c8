// Open and save of a generated 100 000-row worksheet in the grid file format (".Fac"),
// with the reading and writing of the bytes measured apart from the disk,
// and QJsonDocument parsing the same bytes for comparison.
#include "sheetgen.h"

#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "platform/gridfile.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

using namespace tarvo;

namespace {

constexpr int kRows = 100'000;

// A generated take-off sheet after a recalculation (quantities filled and
// tinted), with the row heights that the window fits to wrapped text on
// some rows.
void generate(Worksheet &sheet, int rows, unsigned seed)
{
    bench::generateSheet(sheet, rows, seed);
    RecalcAll(sheet);
    for (int row = 50; row < sheet.grid().rowCount(); row += 50)
        sheet.grid().setRowHeight(row, 38);
}

struct Sample {
    Settings settings;
    Worksheet sheet{settings};
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;

    Sample()
    {
        generate(sheet, kRows, 42);
        path = dir.filePath(QStringLiteral("sample.Fac"));
        bytes = gridfile::toBytes(sheet.grid());
        QString error;
        if (!sheetfile::save(sheet, path, &error))
            qFatal("%s", qPrintable(error));
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

void BM_SaveFac(benchmark::State &state)
{
    Sample &s = sample();
    const QString out = s.dir.filePath(QStringLiteral("saved.Fac"));
    QString error;
    for (auto _ : state) {
        if (!sheetfile::save(s.sheet, out, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["file_MB"] = double(QFile(out).size()) / 1e6;
}
BENCHMARK(BM_SaveFac)->Unit(benchmark::kMillisecond);

void BM_OpenFac(benchmark::State &state)
{
    Sample &s = sample();
    QString error;
    for (auto _ : state) {
        Worksheet sheet(s.settings);
        if (!sheetfile::load(sheet, s.path, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(sheet.grid().rowCount());
    }
}
BENCHMARK(BM_OpenFac)->Unit(benchmark::kMillisecond);

void BM_GridToBytes(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(gridfile::toBytes(s.sheet.grid()));
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}
BENCHMARK(BM_GridToBytes)->Unit(benchmark::kMillisecond);

void BM_GridFromBytes(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        DataGrid grid;
        if (!gridfile::fromBytes(s.bytes, grid, nullptr))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}
BENCHMARK(BM_GridFromBytes)->Unit(benchmark::kMillisecond);

// The heap a loaded grid holds, per cell of its rows × columns and per cell
// that has a text: what the grid's cell representation costs. Counted by the
// allocator, so string headers and the allocator's own rounding are in it.
void BM_GridMemory(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto grid = std::make_unique<DataGrid>();
        if (!gridfile::fromBytes(s.bytes, *grid, nullptr))
            state.SkipWithError("refused");
        const double bytes = double(mallinfo2().uordblks - before);
        qint64 filled = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int col = 0; col < grid->colCount(); ++col)
                filled += grid->text(col, row).isEmpty() ? 0 : 1;
        }
        const double cells = double(grid->rowCount()) * grid->colCount();
        state.counters["MB"] = bytes / 1e6;
        state.counters["bytes_per_cell"] = bytes / cells;
        state.counters["bytes_per_filled_cell"] = bytes / double(filled);
        state.counters["filled_share"] = double(filled) / cells;
    }
}
BENCHMARK(BM_GridMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Only the generic parse into a QJsonDocument, before any grid is built: the
// reason the reader is written by hand.
void BM_QJsonDocumentParseOnly(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(s.bytes, &error);
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError(qPrintable(error.errorString()));
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}
BENCHMARK(BM_QJsonDocumentParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

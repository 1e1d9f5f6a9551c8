// Open and save of a 100 000-row worksheet in the grid file format (".Fac"),
// with the reading and writing of the bytes measured apart from the disk,
// and QJsonDocument parsing the same bytes for comparison.
#include "app/settings.h"
#include "platform/gridfile.h"
#include "sheet/columns.h"
#include "sheet/sheetfile.h"
#include "sheet/worksheet.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace tarvo;

namespace {

constexpr int kRows = 100'000;

// A take-off sheet of the usual shape: chapters, items with norm codes,
// locations and annotated formulas, evaluated quantities tinted as the
// worksheet tints them, variables, prices, and a wrapped row now and then.
void generate(Worksheet &sheet, int rows, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> dim(100, 9999);
    static const QString names[] = {QStringLiteral("砖墙 一砖厚"), QStringLiteral("C30 混凝土柱"),
                                    QStringLiteral("平整场地"), QStringLiteral("挖基础土方 三类土 深 2m 内"),
                                    QStringLiteral("钢筋 HRB400 Φ12")};
    static const QString places[] = {QStringLiteral("一层"), QStringLiteral("二层 ①-⑤轴"),
                                     QStringLiteral("屋面"), QStringLiteral("地下室")};
    static const QString units[] = {QStringLiteral("m3"), QStringLiteral("m2"), QStringLiteral("t")};
    sheet.applyNewContent();
    DataGrid &g = sheet.grid();
    g.beginUpdate();
    g.setRowCount(rows + 1);
    CellStyle amount = g.columnStyle(col::kAmount);
    amount.background = QColor(255, 255, 0);
    CellStyle variable = g.columnStyle(col::kVariable);
    variable.background = QColor(0, 255, 0);
    for (int row = 1; row <= rows; ++row) {
        g.setText(col::kNumber, row, QString::number(row));
        if (row % 200 == 1) {
            g.setText(col::kCode, row, QStringLiteral("*"));
            g.setText(col::kName, row, QStringLiteral("第%1章 分部工程").arg(row / 200 + 1));
            continue;
        }
        const double a = dim(rng) / 1000.0;
        const double b = dim(rng) / 1000.0;
        g.setText(col::kCode, row, QStringLiteral("%1-%2").arg(row % 17 + 1).arg(row % 113 + 1));
        g.setText(col::kName, row, names[row % 5]);
        g.setText(col::kPlace, row, places[row % 4]);
        if (row % 5 == 0) {
            g.setText(col::kVariable, row, QStringLiteral("Q%1").arg(row));
            g.setCellStyle(col::kVariable, row, variable);
        }
        g.setText(col::kFormula, row, QStringLiteral("%1*%2[墙]").arg(a).arg(b));
        g.setText(col::kAmount, row, QString::number(a * b, 'f', 2));
        g.setCellStyle(col::kAmount, row, amount);
        g.setText(col::kUnit, row, units[row % 3]);
        g.setText(col::kPrice, row, QString::number(dim(rng) / 10.0, 'f', 2));
        g.setText(col::kTotal, row, QString::number(a * b * 100, 'f', 2));
        if (row % 50 == 0) {
            g.setText(col::kRemark, row, QStringLiteral("按图纸说明计算，扣除门窗洞口面积"));
            g.setRowHeight(row, 38);
        }
    }
    g.endUpdate();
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

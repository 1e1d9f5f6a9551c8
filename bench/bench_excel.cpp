// Excel exchange: exporting a generated 60 000-row worksheet (.xls and
// .xlsx), the cycle open .xls -> recalculate -> save .xls on 20 000 rows, and
// the damaged-workbook corpus (the slowest file and the peak memory).

#include "sheetgen.h"

#include "damagedcorpus.h"
#include "excel/excelfile.h"
#include "excel/xlsreader.h"
#include "excel/xlsxfilewriter.h"
#include "excel/xlswriter.h"
#include "platform/datagrid.h"
#include "reports/preparereport.h"
#include "reports/worksheetexcel.h"
#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace tarvo;

namespace {

// A generated worksheet, recalculated, as the export sees it.
struct Sheet {
    // The sheet is generated with seed 42 and then recalculated, so the export reads computed
    // quantities and not an empty result column.
    explicit Sheet(int rows)
    {
        bench::generateSheet(sheet, rows, 42);
        RecalcAll(sheet);
    }
    // settings must stay declared before sheet. Members are built in declaration order, and sheet
    // is constructed from a reference to settings.
    Settings settings;
    Worksheet sheet{settings};
};

void BM_ExportXls60000(benchmark::State &state)
{
    // The function-local static is built on the first run only, so generation and recalculation
    // stay outside the timing. The xlsx benchmark holds its own copy.
    static Sheet s(60'000);
    for (auto _ : state) {
        // A fresh print-copy grid is filled by PrepareReport on each iteration, so preparing the
        // report is part of each timed export.
        DataGrid pgrid;
        PrepareReport(s.sheet, pgrid);
        const excel::ExcelSheet sheet = worksheetExportSheet(pgrid);
        QByteArray bytes;
        QString reason;
        // If the writer fails, its reason becomes the benchmark's error text.
        if (!excel::XlsWriter::toBytes({&sheet}, &bytes, &reason))
            state.SkipWithError(reason.toUtf8().constData());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ExportXls60000)->Unit(benchmark::kMillisecond);

void BM_ExportXlsx60000(benchmark::State &state)
{
    static Sheet s(60'000);
    for (auto _ : state) {
        DataGrid pgrid;
        PrepareReport(s.sheet, pgrid);
        const excel::ExcelSheet sheet = worksheetExportSheet(pgrid);
        QByteArray bytes;
        QString reason;
        if (!excel::XlsxFileWriter::toBytes({&sheet}, &bytes, &reason))
            state.SkipWithError(reason.toUtf8().constData());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ExportXlsx60000)->Unit(benchmark::kMillisecond);

// Open a workbook into a worksheet (the cells as the sheet shows them),
// recalculate everything, save it again.
void BM_XlsOpenRecalcSave20000(benchmark::State &state)
{
    // The input workbook is written once by this lambda from a 20 000-row sheet. The loop then
    // only reads these bytes, and nothing touches the disk.
    static const QByteArray input = [] {
        Sheet s(20'000);
        DataGrid pgrid;
        PrepareReport(s.sheet, pgrid);
        const excel::ExcelSheet sheet = worksheetExportSheet(pgrid);
        QByteArray bytes;
        QString reason;
        excel::XlsWriter::toBytes({&sheet}, &bytes, &reason);
        return bytes;
    }();
    for (auto _ : state) {
        excel::LoadedSheet loaded;
        QString error;
        if (excel::excelfile::loadBytes(input, QStringLiteral("in.xls"), 0, &loaded, &error) != excel::ReadStatus::Ok)
            state.SkipWithError(error.toUtf8().constData());
        Settings settings;
        Worksheet sheet(settings);
        sheet.applyNewContent();
        DataGrid &grid = sheet.grid();
        // Filling runs between beginUpdate and endUpdate. The NotificationBlocker sits in an inner
        // block, so it is destroyed before endUpdate runs.
        grid.beginUpdate();
        grid.setRowCount(loaded.sheet.rowCount());
        {
            DataGrid::NotificationBlocker block(grid);
            for (int r = 0; r < loaded.sheet.rowCount(); ++r) {
                // Only columns present in both the file and the grid are copied. If the file has
                // more columns than the grid, the extra ones are dropped.
                for (int c = 0; c < loaded.sheet.colCount() && c < grid.colCount(); ++c)
                    grid.setText(c, r, loaded.sheet.displayText(r, c));
            }
        }
        grid.endUpdate();
        // Recalculation runs on the displayed texts just copied in, before the print copy is
        // prepared for saving.
        RecalcAll(sheet);
        DataGrid pgrid;
        PrepareReport(sheet, pgrid);
        const excel::ExcelSheet out = worksheetExportSheet(pgrid);
        QByteArray bytes;
        if (!excel::XlsWriter::toBytes({&out}, &bytes, &error))
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_XlsOpenRecalcSave20000)->Unit(benchmark::kMillisecond);

// Every damaged workbook once per iteration; the counters give the slowest
// single file and the process's peak memory.
void BM_DamagedCorpus(benchmark::State &state)
{
    // The corpus is read once. Its files then stay in memory as bytes, so file reading is not
    // timed.
    static const QVector<test::DamagedFile> corpus =
        test::damagedWorkbooks(QStringLiteral(TARVO_TEST_DATA "/excel"));
    qint64 slowestNs = 0;
    for (auto _ : state) {
        for (const test::DamagedFile &file : corpus) {
            // One clock covers both loads of a file, index 0 and index 1. Only the elapsed time is
            // used, not the load status.
            QElapsedTimer clock;
            clock.start();
            for (int index : {0, 1}) {
                excel::LoadedSheet loaded;
                QString error;
                excel::excelfile::loadBytes(file.bytes, file.name, index, &loaded, &error);
            }
            // slowestNs keeps the maximum per-file time over all files and iterations.
            slowestNs = qMax(slowestNs, clock.nsecsElapsed());
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["files"] = double(corpus.size());
    state.counters["slowest_file_ms"] = double(slowestNs) / 1e6;
    // On Linux, ru_maxrss is in kilobytes, so a value of 524288 becomes 512 MiB.
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
// A single iteration is enough because the counters hold the slowest file and the peak memory, not
// an average.
BENCHMARK(BM_DamagedCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

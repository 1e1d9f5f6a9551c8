// Printing a generated 20 000-row worksheet: preparing the print copy,
// laying the report out (all row heights measured, rows broken into pages),
// painting the first page (what a preview waits for) and writing the whole
// report as PDF. Runs offscreen.

#include "sheetgen.h"

#include "platform/datagrid.h"
#include "platform/fontsubstitutions.h"
#include "platform/reportlayout.h"
#include "platform/reportprinter.h"
#include "reports/preparereport.h"
#include "reports/reportsetup.h"
#include "reports/worksheetprint.h"
#include "settings/pagesettings.h"
#include "settings/settings.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetlayout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace tarvo;

namespace {

constexpr int kRows = 20'000;

void ensureApp()
{
    // The lambda runs once for the static. The offscreen platform is set only when QT_QPA_PLATFORM
    // is empty, so a platform chosen in the environment is kept.
    static QGuiApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc and argv are static because QGuiApplication keeps references to them for its whole
        // life, and the application is never deleted.
        static int argc = 1;
        static char name[] = "bench_print";
        static char *argv[] = {name, nullptr};
        auto *a = new QGuiApplication(argc, argv);
        installFontSubstitutions();
        return a;
    }();
    (void)app;
}

// The member order matters: settings comes before sheet, and pgrid comes before report, because
// sheet and report are each initialised from the member declared ahead of them.
struct Sample {
    Settings settings;
    Worksheet sheet{settings};
    DataGrid pgrid;
    GridReport report = worksheetReportDefaults(pgrid, settings);
    int rows = 0;

    Sample()
    {
        ensureApp();
        worksheetlayout::configurePrintGrid(pgrid, settings.rowHigh);
        bench::generateSheet(sheet, kRows, 42);
        RecalcAll(sheet);
        prepare();
    }
    // PrepareReport returns the row count of the print copy. That count is stored in rows, and the
    // report is pointed at pgrid with that count.
    void prepare()
    {
        BuildReportHeadings(report, sheet.documentInfo(), settings.fontName, settings.fontSize);
        rows = PrepareReport(sheet, pgrid);
        ApplyPageSettings(report, pgrid, PageInfo{}, ReportFormat{});
        report.grid = &pgrid;
        report.rowCount = rows;
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

void BM_PrepareReport(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareReport(s.sheet, s.pgrid));
    // The loop kept refilling pgrid, so headings, page settings and the row count are applied
    // again. Later benchmarks on the shared sample then see a report that matches the grid.
    s.prepare();
}
BENCHMARK(BM_PrepareReport)->Unit(benchmark::kMillisecond);

void BM_LayOut(benchmark::State &state)
{
    Sample &s = sample();
    for (auto _ : state) {
        ReportLayout layout(s.report);
        benchmark::DoNotOptimize(layout.pageCount());
    }
    // The page count comes from one extra layout outside the timed loop.
    state.counters["pages"] = ReportLayout(s.report).pageCount();
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond);

// What the preview waits for before it shows page 1: the whole preview
// sequence (optimised recalculation, headings, print copy, page settings),
// the layout and one page.
void BM_FirstPreviewPage(benchmark::State &state)
{
    Sample &s = sample();
    // One image is reused by every iteration and is filled white each time, so each page is
    // painted on a clean surface.
    QImage image(1123, 794, QImage::Format_RGB32);
    const QString noConfig = QStringLiteral("/nonexistent/BrindoConfig.ini");
    for (auto _ : state) {
        if (!prepareWorksheetPrint(s.sheet, s.pgrid, s.report, noConfig))
            state.SkipWithError("nothing to print");
        ReportLayout layout(s.report);
        image.fill(Qt::white);
        // The painter lives for one iteration only and is released before the next fill.
        QPainter painter(&image);
        layout.paintPage(painter, 0);
    }
}
BENCHMARK(BM_FirstPreviewPage)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State &state)
{
    Sample &s = sample();
    // The layout is built once, so the loop times only writing the PDF.
    const ReportLayout layout(s.report);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            reportprinter::print(layout, writer);
        }
        bytes = buffer.size();
    }
    // The reported size is that of the last iteration's PDF.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// Writes a generated take-off sheet as CSV, for whole-process benchmarks:
//   tarvo-sheetgen ROWS OUT.csv [SEED]

#include "sheetgen.h"

#include "settings/settings.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/worksheet.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    // value(1) is empty when no argument is given, and toInt rejects it, so a missing ROWS fails
    // through ok.
    const int rows = args.value(1).toInt(&ok);
    if (!ok || rows < 1 || args.size() < 3) {
        std::fputs("usage: tarvo-sheetgen ROWS OUT.csv [SEED]\n", stderr);
        return 2;
    }
    tarvo::Settings settings;
    tarvo::Worksheet sheet(settings);
    // SEED defaults to 42, the seed the benchmarks use, so the file matches their sheets. A
    // non-numeric SEED reads as 0.
    tarvo::bench::generateSheet(sheet, rows, args.value(3, QStringLiteral("42")).toUInt());
    QString error;
    if (!tarvo::sheetcsv::save(sheet.grid(), args.at(2), &error)) {
        std::fputs(qPrintable(error + u'\n'), stderr);
        return 1;
    }
    return 0;
}

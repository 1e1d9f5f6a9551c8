// Opens a worksheet file as the program does (.Fac or .csv) and ends, for
// the whole-process timing of opening:
//   tarvo-open FILE
// Prints the row count. Ends without freeing the sheet, as tarvo-cli does.

#include "settings/settings.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("usage: tarvo-open FILE\n", stderr);
        return 2;
    }
    auto *settings = new tarvo::Settings;
    auto *sheet = new tarvo::Worksheet(*settings);
    QString error;
    const QString &path = args.at(1);
    const bool ok = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
        ? tarvo::sheetcsv::load(*sheet, path, &error)
        : tarvo::sheetfile::load(*sheet, path, &error);
    if (!ok) {
        std::fputs(qPrintable(error + u'\n'), stderr);
        return 1;
    }
    std::printf("%d rows\n", sheet->grid().rowCount() - 1);
    std::fflush(stdout);
    std::_Exit(0);
}

#include "excel/excelfile.h"
#include "excel/gridexchange.h"
#include "platform/datagrid.h"

#include "damagedcorpus.h"
#include "excelfixture.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::excel;

// Every damaged workbook is refused with a message naming the file, or read
// in part within the limits; none crashes (the sanitizer build runs this too).
TEST(DamagedWorkbooks, AreRefusedWithAMessageOrReadWithinLimits)
{
    const QVector<test::DamagedFile> corpus = test::damagedWorkbooks(QStringLiteral(TARVO_TEST_DATA "/excel"));
    int refused = 0;
    for (const test::DamagedFile &file : corpus) {
        for (int index : {0, 1}) {
            LoadedSheet loaded;
            QString error;
            const QString path = QStringLiteral("/客户/%1").arg(file.name);
            const ReadStatus status = excelfile::loadBytes(file.bytes, path, index, &loaded, &error);
            if (status == ReadStatus::Failed) {
                EXPECT_TRUE(error.contains(file.name)) << file.name.toStdString() << ": " << error.toStdString();
                ++refused;
                break;
            }
            if (status == ReadStatus::NoSuchSheet)
                continue;
            EXPECT_LE(qint64(loaded.sheet.rowCount()) * loaded.sheet.colCount(), ExcelSheet::kMaxCells);
            DataGrid grid;
            fillGridFromSheet(loaded.sheet, grid);
            EXPECT_EQ(grid.rowCount(), loaded.sheet.rowCount() + 1) << file.name.toStdString();
        }
    }
    EXPECT_GT(refused, 0);
}

// The damage that has to be refused, not read in part.
TEST(DamagedWorkbooks, KnownDamageIsRefused)
{
    const QVector<test::DamagedFile> corpus = test::damagedWorkbooks(QStringLiteral(TARVO_TEST_DATA "/excel"));
    for (const char *suffix : {"-sst-index", "-sheet-offset", "-merge-count", "-huge", "-biff5-version",
                               "-column-256", "text-named-xls", "empty"}) {
        bool seen = false;
        for (const test::DamagedFile &file : corpus) {
            if (!file.name.endsWith(QLatin1String(suffix)))
                continue;
            seen = true;
            // The damage may sit in the last sheet (the "-huge" cell).
            LoadedSheet loaded;
            QString error;
            const bool refused = excelfile::loadBytes(file.bytes, file.name, 0, &loaded, &error) == ReadStatus::Failed
                || excelfile::loadBytes(file.bytes, file.name, int(loaded.sheetNames.size()) - 1, &loaded, &error)
                    == ReadStatus::Failed;
            EXPECT_TRUE(refused) << file.name.toStdString();
        }
        EXPECT_TRUE(seen) << suffix;
    }
    // NaN and infinities are read, shown as the error a spreadsheet shows.
    for (const test::DamagedFile &file : corpus) {
        if (!file.name.startsWith(QLatin1String("ours.xls-")) || !file.name.endsWith(QLatin1String("inf")))
            continue;
        LoadedSheet loaded;
        QString error;
        ASSERT_EQ(excelfile::loadBytes(file.bytes, file.name, 0, &loaded, &error), ReadStatus::Ok) << error.toStdString();
        const int row = file.name.endsWith(QLatin1String("minus-inf")) ? 4 : 3;
        EXPECT_EQ(loaded.sheet.displayText(row, 2), QStringLiteral("#NUM!"));
    }
}

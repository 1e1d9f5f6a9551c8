/*
 * Runs tarvo-cli summary on a saved four-row worksheet and checks each table kind as exact CSV,
 * the cost table inside .xls and .xlsx workbooks, and the usage and file errors. The fixture's
 * SetUp writes in.Fac into a temporary folder. Each test then feeds that file to runCliArgs and
 * checks the exit code and the captured standard output and error it yields.
 */
#include "excel/excelfile.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::runCliArgs;

namespace {

class Summary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        Settings settings;
        Worksheet sheet(settings);
        sheet.applyNewContent();
        DataGrid &g = sheet.grid();
        // Columns 1 to 5 of each row take the first five texts in order; the unit goes to
        // col::kUnit. The first record has code * and no quantity, and it shows up as its own line
        // in the name, code and cost tables.
        const char *rows[][6] = {
            // code, name, place, variable, formula, unit
            {"*", "第一章", "", "", "", ""},
            {"1-1", "墙体", "一层", "Q", "2", "m2"},
            {"1-2", "楼板", "一层", "", "5", "m3"},
            {"1-1", "墙体", "二层", "Q", "3.0004", "m2"},
        };
        // Rows are written from grid row 1, so the four records fill rows 1 to 4.
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 5; ++c)
                g.setText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
            g.setText(col::kUnit, r + 1, QString::fromUtf8(rows[r][5]));
        }
        // Only row 2, the first 1-1 record, gets a price and total. So the cost table lists 墙体
        // with quantity 2, price 10 and total 20.00, and its 合   计 line sums to 20.00.
        g.setText(col::kPrice, 2, "10");
        g.setText(col::kTotal, 2, "20.00");
        QString error;
        ASSERT_TRUE(sheetfile::save(sheet, path("in.Fac"), &error)) << error.toStdString();
    }
    QString path(const char *name) const { return mDir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir mDir;
};

} // namespace

TEST_F(Summary, EveryTableAsCsv)
{
    struct Case {
        const char *by;
        QByteArray csv;
    };
    // Each expected table is compared as whole text, header and CRLF line ends included. In the
    // name and code tables the two 1-1 records merge, and 2 + 3.0004 is printed as 5. The
    // variables table counts Q in two rows, so count 2 and total 5.
    const Case cases[] = {
        {"name", "定额编号,项目名称,部位,单位,数量,备注\r\n"
                 "*,第一章,,,0,\r\n1-2,楼板,,m3,5,\r\n1-1,墙体,,m2,5,\r\n"},
        {"location", "定额编号,项目名称,部位,单位,数量,备注\r\n"
                     "1-2,楼板,一层,m3,7,\r\n1-1,墙体,二层,m2,3,\r\n"},
        {"code", "定额编号,项目名称,部位,单位,数量,备注\r\n"
                 "*,第一章,,,0,\r\n1-2,楼板,,m3,5,\r\n1-1,墙体,,m2,5,\r\n"},
        {"cost", "定额编号,项目名称,单位,数量,基价,合价\r\n"
                 "*,第一章,,,,\r\n1-1,墙体,m2,2,10,20.00\r\n,合   计,,,,20.00\r\n"},
        {"variables", "项目名称,变量名,个数,合计,单位\r\n墙体,Q,2,5,m2\r\n"},
    };
    for (const Case &c : cases) {
        const auto run = runCliArgs({"summary", path("in.Fac"), "--by", c.by});
        EXPECT_EQ(run.code, 0) << c.by << run.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(c.csv)) << c.by;
    }

    // Writing with -o to a name ending in upper-case .CSV must give the very bytes the name table
    // gave on standard output.
    const auto toFile = runCliArgs({"summary", path("in.Fac"), "--by", "name", "-o", path("out.CSV")});
    ASSERT_EQ(toFile.code, 0) << toFile.err.toStdString();
    QFile file(path("out.CSV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cases[0].csv);
}

TEST_F(Summary, WorkbooksHoldTheWindowsTableWithRowNumbers)
{
    // The workbook puts a 序号 column in front that numbers rows from 1, heading included as row 0.
    // The cost table's empty fields stay empty cells.
    const QStringList expected[] = {
        {"序号", "定额编号", "项目名称", "单位", "数量", "基价", "合价"},
        {"1", "*", "第一章", "", "", "", ""},
        {"2", "1-1", "墙体", "m2", "2", "10", "20.00"},
        {"3", "", "合   计", "", "", "", "20.00"},
    };
    // Both workbook formats are checked, one with an upper-case extension, and each is read back
    // from its first sheet (index 0).
    for (const char *name : {"out.xls", "out.XLSX"}) {
        const auto run = runCliArgs({"summary", path("in.Fac"), "--by", "cost", "-o", path(name)});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        excel::LoadedSheet loaded;
        QString error;
        ASSERT_EQ(excel::excelfile::load(path(name), 0, &loaded, &error), excel::ReadStatus::Ok)
            << error.toStdString();
        const excel::ExcelSheet &sheet = loaded.sheet;
        EXPECT_EQ(sheet.name, "Sheet1");
        ASSERT_EQ(sheet.rowCount(), 4) << name;
        ASSERT_EQ(sheet.colCount(), 7) << name;
        for (int row = 0; row < 4; ++row) {
            QStringList texts;
            for (int col = 0; col < 7; ++col)
                texts.append(sheet.displayText(row, col));
            EXPECT_EQ(texts, expected[row]) << name << " row " << row;
        }
    }
}

TEST_F(Summary, UsageAndFileErrorsWriteNothing)
{
    // A file cut off inside its opening JSON object stands for a damaged worksheet.
    QFile damaged(path("bad.Fac"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\": 1");
    damaged.close();

    // In order: no --by, an unknown table, --by without a value, no input file, an output
    // extension that is not taken, a missing input, and the damaged input. Each must exit 2, print
    // nothing on standard output and start its message with the program name.
    const QStringList cases[] = {
        {"summary", path("in.Fac")},
        {"summary", path("in.Fac"), "--by", "unit"},
        {"summary", path("in.Fac"), "--by"},
        {"summary", "--by", "name"},
        {"summary", path("in.Fac"), "--by", "name", "-o", path("out.txt")},
        {"summary", path("missing.Fac"), "--by", "name", "-o", path("out.csv")},
        {"summary", path("bad.Fac"), "--by", "name", "-o", path("out.csv")},
    };
    for (const QStringList &args : cases) {
        const auto run = runCliArgs(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("tarvo-cli: ")) << run.err.toStdString();
    }
    // None of the failed -o runs may leave an output file behind.
    EXPECT_FALSE(QFile::exists(path("out.csv")));
    EXPECT_FALSE(QFile::exists(path("out.txt")));
    // Without -o, the load error for the damaged file still names it.
    EXPECT_TRUE(runCliArgs({"summary", path("bad.Fac"), "--by", "cost"}).err.contains("bad.Fac"));
}

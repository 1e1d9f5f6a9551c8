/*
 * Tests convert between worksheets, CSV and Excel workbooks in both .xls and .xlsx. Workbooks are
 * read back with excelfile::load to check sheet names, column count, titles and hidden widths. A
 * workbook input takes an optional --sheet number, which these tests count from 1, and one sheet
 * is written as CSV. Every failure must exit 2 with a message and leave no output file.
 */
#include "excel/excelfile.h"

#include "clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::excel;

namespace {

const QString kGolden = QStringLiteral(TARVO_TEST_DATA "/worksheet.Fac");

// Path to a workbook under the excel folder of the test data.
QString excelData(const char *name)
{
    return QStringLiteral(TARVO_TEST_DATA "/excel/") + QString::fromLatin1(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExcelConvert : public ::testing::Test
{
protected:
    QString path(const char *name) const { return mDir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir mDir;
};

} // namespace

// The export as the program makes it, in both formats: the visible system
// columns and the user column, titles in row 0, the price columns hidden
// with width 0, the hidden system column left out.
TEST_F(ExcelConvert, WorksheetToWorkbookAndBackToCsv)
{
    // Both formats run the same checks, so the old and new writers must agree on layout.
    for (const char *name : {"out.xls", "out.xlsx"}) {
        const auto run = test::runCliArgs({QStringLiteral("convert"), kGolden, path(name)});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        LoadedSheet loaded;
        QString error;
        ASSERT_EQ(excelfile::load(path(name), 0, &loaded, &error), ReadStatus::Ok) << error.toStdString();
        EXPECT_EQ(loaded.sheetNames, QStringList{QStringLiteral("Sheet1")});
        const ExcelSheet &s = loaded.sheet;
        // Twelve columns, matching the twelve names in the CSV header checked below, so column 0
        // is exported as well.
        EXPECT_EQ(s.colCount(), 12) << name;
        EXPECT_EQ(s.displayText(0, 1), QStringLiteral("定额编号"));
        EXPECT_EQ(s.displayText(0, 10), QStringLiteral("备注"));
        EXPECT_EQ(s.displayText(0, 11), QStringLiteral("附注"));
        EXPECT_TRUE(s.columnHidden(8) && s.columnHidden(9)) << name;
        EXPECT_EQ(s.columnWidth(8), 0);

        // --sheet 1 picks Sheet1, the only sheet in the written workbook.
        const auto back = test::runCliArgs({QStringLiteral("convert"), path(name), path("back.csv"),
                                            QStringLiteral("--sheet"), QStringLiteral("1")});
        ASSERT_EQ(back.code, 0) << back.err.toStdString();
        EXPECT_TRUE(readAll(path("back.csv")).startsWith("序号,定额编号,项目名称,部位,变量,计算公式,数量,单位,基价,合价,备注,附注\r\n"));
    }
}

TEST_F(ExcelConvert, WorkbookSheetAsCellsThatStand)
{
    // No --sheet option, so the default sheet is converted.
    auto run = test::runCliArgs({QStringLiteral("convert"), excelData("takeoff-libreoffice.xls"),
                                 path("one.csv")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QByteArray csv = readAll(path("one.csv"));
    // The title row becomes one text field followed by empty fields up to the sheet's width, nine
    // fields in all here.
    EXPECT_TRUE(csv.startsWith("工程量计算表（示例）,,,,,,,,\r\n序号,")) << csv.constData();
    EXPECT_TRUE(csv.contains("\r\n1,A1-12,人工挖基槽土方,1层A-B轴,L1,(3.75+1.019*2+2.88*4-0.8*6)*0.15,1.8762,m3,\r\n"));
    // A cell holding a line break stays one quoted CSV field.
    EXPECT_TRUE(csv.contains("\"多行\n备注\"\r\n"));
    // A formula gives its cached value, every digit of it.
    EXPECT_TRUE(csv.endsWith("\r\n,,,,,,10.516200000000001,,\r\n")) << csv.constData();

    run = test::runCliArgs({QStringLiteral("convert"), excelData("takeoff-openpyxl.xlsx"), path("two.csv"),
                            QStringLiteral("--sheet"), QStringLiteral("2")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Sheet 2 of this file has two cells on a diagonal, giving two rows of two fields.
    EXPECT_EQ(readAll(path("two.csv")), QByteArray("只有一格,\r\n,3.5\r\n"));
}

TEST_F(ExcelConvert, DamagedInputOrMissingSheetExitsWithTheMessage)
{
    // A text file with a Chinese name and an .xls extension: the message must name it, so the
    // non-ASCII path has to reach stderr intact.
    QFile text(path("客户.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    struct Case {
        QStringList args;
        const char *message;
    };
    // The third case converts a workbook to .Fac, which is refused with a message mentioning .csv.
    const Case cases[] = {
        {{QStringLiteral("convert"), path("客户.xls"), path("x.csv")}, "客户.xls"},
        {{QStringLiteral("convert"), excelData("takeoff-xlwt.xls"), path("x.csv"), QStringLiteral("--sheet"),
          QStringLiteral("3")},
         "没有第 3 个工作表"},
        {{QStringLiteral("convert"), excelData("takeoff-xlwt.xls"), path("x.Fac")}, ".csv"},
    };
    for (const Case &c : cases) {
        const auto run = test::runCliArgs(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // x.csv must not exist after any case, including the two whose requested output was a CSV.
        EXPECT_FALSE(QFile::exists(path("x.csv")));
    }
}

// An .xls holds 65 536 rows: a longer worksheet is refused, not cut, and
// the message proposes the newer format.
TEST_F(ExcelConvert, RowLimitOfTheOldFormat)
{
    // The header plus 65 536 data rows makes 65 537 rows, one more than an .xls holds.
    QByteArray csv = "序号\r\n";
    // Each data row is three bytes, 1 and CRLF, so one reservation covers the whole buffer.
    csv.reserve(65536 * 3 + 10);
    for (int i = 0; i < 65536; ++i)
        csv += "1\r\n";
    QFile file(path("long.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const auto run = test::runCliArgs({QStringLiteral("convert"), path("long.csv"), path("long.xls")});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String(".xlsx"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("long.xls")));
}

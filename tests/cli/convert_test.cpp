/*
 * Drives the convert and edit commands through runCliArgs and checks the results by reloading
 * outputs with the library readers (sheetcsv, gridfile) or by comparing raw bytes. Every file
 * lives in the fixture's mDir, which QTemporaryDir removes with the fixture, so tests share no
 * files. The failure test runs a table of bad command lines. For each it expects exit 2, a stderr
 * message naming the offending path in native separators, and no output file created.
 */
#include "settings/settings.h"
#include "cli/clirunner.h"
#include "platform/gridfile.h"
#include "worksheet/columns.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/worksheet.h"

#include "clirun.h"
#include "gridcompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::testing::sameGrid;
using tarvo::test::CliOutcome;

namespace {

// Golden worksheet from the test data folder; a .Fac copy of it must match byte for byte, and the
// edit test reads its styles and merged areas.
const QString kGolden = QStringLiteral(TARVO_TEST_DATA "/worksheet.Fac");

CliOutcome cli(const QStringList &args)
{
    return test::runCliArgs(args);
}

// Returns an empty array when the file cannot be opened, so a missing output reads as empty
// instead of aborting the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test keeps
// running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class Convert : public ::testing::Test
{
protected:
    QString path(const char *name) const { return mDir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir mDir;
};

} // namespace

// A CSV becomes a worksheet exactly as the CSV reader makes one, and the .Fac
// holds that whole grid: layout, styles, hidden column and all.
TEST_F(Convert, CsvToFacAndBack)
{
    // CRLF line endings, a quoted field holding a comma and a quoted field holding a bare LF, so
    // quoting is exercised on the way in and on the way out.
    const QByteArray csv = "定额编号,项目名称,部位,变量,计算公式,数量\r\n"
                           "1-1,\"砖墙, 一砖\",一层,Q1,3.6*2.4[墙],8.64\r\n"
                           ",\"多行\n文字\",,,Q1*2,17.28\r\n";
    writeBytes(path("in.csv"), csv);
    CliOutcome run = cli({"convert", path("in.csv"), path("out.Fac")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    Settings settings;
    Worksheet expected(settings);
    QString error;
    // The expected grid is whatever sheetcsv::load builds from the same file, so convert is held
    // to the CSV reader rather than to a hand-written grid.
    ASSERT_TRUE(sheetcsv::load(expected, path("in.csv"), &error));
    DataGrid written;
    ASSERT_TRUE(gridfile::load(written, path("out.Fac"), &error)) << error.toStdString();
    EXPECT_TRUE(sameGrid(expected.grid(), written));
    EXPECT_TRUE(written.isColHidden(col::kSystem));

    // Back to CSV gives what converting the CSV to CSV gives.
    ASSERT_EQ(cli({"convert", path("out.Fac"), path("back.csv")}).code, 0);
    ASSERT_EQ(cli({"convert", path("in.csv"), path("same.csv")}).code, 0);
    EXPECT_EQ(readAll(path("back.csv")), readAll(path("same.csv")));
    // The field with the comma must come back quoted.
    EXPECT_TRUE(readAll(path("back.csv")).contains("\"砖墙, 一砖\""));
}

TEST_F(Convert, FacToFacKeepsEveryByteAndFacToCsvTheTexts)
{
    // The upper-case .FAC extension is accepted too.
    ASSERT_EQ(cli({"convert", kGolden, path("copy.FAC")}).code, 0);
    EXPECT_EQ(readAll(path("copy.FAC")), readAll(kGolden));

    ASSERT_EQ(cli({"convert", kGolden, path("texts.csv")}).code, 0);
    const QString csv = QString::fromUtf8(readAll(path("texts.csv")));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("定额编号,项目名称,")));
    // A whole run of one row's fields, empty ones included, so column order and blank fields are
    // both checked.
    EXPECT_TRUE(csv.contains(QStringLiteral("1-1,平整场地,,S1,3.6*2.4[墙],8.64,m2,12.5,")));
}

// edit and recalc take .Fac files too: the number format comes from the
// document-info record, and styles survive the round trip.
TEST_F(Convert, EditingAFacWorksheet)
{
    // Puts 2*2 into column 5 of row 3 and writes the result to a new file; the quantity in row 3
    // must then read 4.00.
    CliOutcome run = cli({"edit", kGolden, "5,3=2*2", "-o", path("edited.Fac")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    DataGrid before;
    DataGrid after;
    ASSERT_TRUE(gridfile::load(before, kGolden, nullptr));
    ASSERT_TRUE(gridfile::load(after, path("edited.Fac"), nullptr));
    EXPECT_EQ(after.text(col::kAmount, 3), "4.00");
    // Row 7's style in the name column and every merged area must survive load, edit and save
    // unchanged.
    EXPECT_EQ(after.cellStyle(col::kName, 7), before.cellStyle(col::kName, 7));
    EXPECT_EQ(after.mergedAreas(), before.mergedAreas());
}

TEST_F(Convert, FailuresNameTheFileAndWriteNothing)
{
    // The first 200 bytes of the golden file make a truncated grid file.
    writeBytes(path("broken.Fac"), readAll(kGolden).left(200));
    writeBytes(path("ok.csv"), "a,b\r\n");
    // Each case pairs a command line with the text stderr must contain: the bad path, or the word
    // convert when the argument count is wrong.
    const struct {
        QStringList args;
        QString named;
    } cases[] = {
        {{"convert", path("broken.Fac"), path("out.csv")}, path("broken.Fac")},
        {{"convert", path("missing.csv"), path("out.Fac")}, path("missing.csv")},
        {{"convert", path("ok.csv"), path("out.txt")}, path("out.txt")},
        {{"convert", path("ok.txt"), path("out.Fac")}, path("ok.txt")},
        {{"convert", path("ok.csv"), path("no/such/folder/out.Fac")}, path("no/such/folder/out.Fac")},
        {{"convert", path("ok.csv")}, QStringLiteral("convert")},
        {{"convert", path("ok.csv"), path("out.Fac"), "-o", path("x.Fac")}, QStringLiteral("convert")},
    };
    // The cases share mDir, so a file left behind by one case would also fail every later check.
    for (const auto &c : cases) {
        // Labels any failure inside this iteration with the command line that caused it.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliOutcome run = cli(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(c.named))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.Fac")));
        EXPECT_FALSE(QFileInfo::exists(path("out.csv")));
        EXPECT_FALSE(QFileInfo::exists(path("x.Fac")));
    }
}

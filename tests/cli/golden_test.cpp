// Golden worksheets for the row engine: each folder of tests/data/cli holds an
// input sheet, a tarvo-cli command line ({in} stands for the input) and the
// sheet and messages it must produce.

#include "settings/settings.h"
#include "cli/clirunner.h"
#include "worksheet/columns.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "clirun.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::CliOutcome;

namespace {

// Empty when the file cannot be opened, so a missing expected file compares as empty output.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CliOutcome runArgs(const QStringList &args)
{
    return test::runCliArgs(args);
}

// The parameter is the name of a folder under tests/data/cli.
class GoldenSheet : public ::testing::TestWithParam<QString>
{
};

TEST_P(GoldenSheet, ProducesTheExpectedSheetAndMessages)
{
    const QDir dir(QStringLiteral(TARVO_TEST_DATA "/cli/") + GetParam());
    // The command file holds one argument per line; empty lines are dropped, so a trailing newline
    // adds no argument.
    QStringList args = QString::fromUtf8(readFile(dir.filePath("command"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(args.isEmpty());
    // Every {in} in any argument becomes the path of the folder's input.csv.
    args.replaceInStrings(QStringLiteral("{in}"), dir.filePath("input.csv"));
    const CliOutcome run = runArgs(args);
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Stdout must equal expected.csv exactly and stderr must equal expected-messages.txt, so an
    // empty or absent messages file means no messages at all.
    EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(readFile(dir.filePath("expected.csv"))));
    EXPECT_EQ(run.err, QString::fromUtf8(readFile(dir.filePath("expected-messages.txt"))));
}

// The lambda names each instance after its folder, so a failure shows which golden set broke.
INSTANTIATE_TEST_SUITE_P(Cli, GoldenSheet,
                         ::testing::Values("rowengine", "sumfamily", "subtotals", "passes", "optimized"),
                         [](const auto &info) { return info.param.toStdString(); });

// A formula error is printed and exits 1, so that scripts can tell.
TEST(CliEval, PrintsResultsAndFailures)
{
    struct Case {
        QStringList args;
        const char *out;
        int code;
    };
    // a=2 with B=3 gives 7, so names match regardless of case. x=1.5 then x=9 gives 3, so the
    // first binding of a repeated name wins. 2.675 is printed unrounded, and -3^2 gives 9, so the
    // minus binds before the power. Division by zero, an unknown name and SUM over an unknown name
    // all print the same message and exit 1.
    const Case cases[] = {
        {{"eval", "3.6*2.4"}, "8.64\n", 0},
        {{"eval", "a*b+1", "a=2", "B=3"}, "7\n", 0},
        {{"eval", "x+x", "x=1.5", "x=9"}, "3\n", 0},
        {{"eval", "1/0"}, "公式错误\n", 1},
        {{"eval", "nosuch"}, "公式错误\n", 1},
        {{"eval", "SUM(X)"}, "公式错误\n", 1},
        {{"eval", "2.675*1"}, "2.675\n", 0},
        {{"eval", "-3^2"}, "9\n", 0},
    };
    for (const Case &c : cases) {
        const CliOutcome run = runArgs(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
    }
}

TEST(CliErrors, ExitTwoWithAMessageAndNothingWritten)
{
    // An input that exists, so the recalc and edit cases fail on their arguments rather than on
    // the file.
    const QString in = QStringLiteral(TARVO_TEST_DATA "/cli/passes/input.csv");
    // Each line must be refused with exit 2, nothing on stdout, and a stderr starting with the
    // program name or a usage text; the empty list means no command at all. Here --passes
    // 2147483647 is refused, and --passes 1 combined with --optimized is refused.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"eval"},
        {"eval", "a", "a=x"},
        {"eval", "a", "novalue"},
        {"recalc", "/nonexistent/sheet.csv"},
        {"recalc", in, "--bogus"},
        {"recalc", in, "--passes", "-1"},
        {"recalc", in, "--passes", "2147483647"},
        {"recalc", in, "--passes", "1", "--optimized"},
        {"recalc", in, "-o"},
        {"recalc", in, "-o", "out.xyz"},
        {"recalc", QStringLiteral(TARVO_TEST_DATA "/cli/passes/command")},
        {"edit", in, "5,99=1"},
        {"edit", in, "x=1"},
        {"edit", in, "6,1=1"},
        {"edit", in, "0,1=1"},
        {"edit", in, "5,1"},
    };
    for (const QStringList &args : cases) {
        const CliOutcome run = runArgs(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("tarvo-cli: ") || run.err.startsWith("用法")) << run.err.toStdString();
    }
}

TEST(CliEdit, LockedCellsTakeNoTyping)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.Fac"));
    {
        Settings settings;
        Worksheet sheet(settings);
        sheet.applyNewContent();
        // Locks the formula cell of row 2; the edit then types into column 5 of rows 2 and 3.
        CellStyle locked = sheet.grid().cellStyle(col::kFormula, 2);
        locked.locked = true;
        sheet.grid().setCellStyle(col::kFormula, 2, locked);
        QString error;
        ASSERT_TRUE(sheetfile::save(sheet, path, &error)) << error.toStdString();
    }
    const CliOutcome run = runArgs({"edit", path, "5,2=1+1", "5,3=2+2"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // The output is CSV with CRLF line endings and the header at index 0, so lines[2] is row 2 and
    // lines[3] is row 3.
    const QStringList lines = QString::fromUtf8(run.out).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 3);
    // Ten commas make eleven empty fields: the typed 1+1 was dropped.
    EXPECT_EQ(lines[2], QStringLiteral(",,,,,,,,,,")) << "the locked row stays empty";
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(",,,,2+2,4,"))) << lines[3].toStdString();
}

} // namespace

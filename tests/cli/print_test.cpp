// tarvo-cli print: the worksheet report as PDF, checked with poppler's
// pdfinfo and pdftotext (the text must come out of the PDF, so fonts are
// embedded with their character maps).

#include "platform/inifile.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "clirun.h"
#include "qtprinters.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Returns stdout, or a marker text when the tool does not finish within 30 seconds or exits
// non-zero, so later checks fail instead of hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the count from pdfinfo's "Pages:" line; -1 when that line is absent, which includes a
// failed pdfinfo run.
int pages(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// -f and -l limit the text to one page, -layout keeps the line layout, and - sends the text to
// stdout.
QString pageText(const QString &pdf, int page)
{
    return run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

class PrintCommand : public ::testing::Test
{
protected:
    // Fails each test at once when pdfinfo is not on the PATH.
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "poppler-utils is needed";
        sheet.applyNewContent();
        // Starts from the new-document record and fills in the project name, report title and
        // print date that the report shows.
        DocumentInfo info = DocumentInfo::parse(DocumentInfo::kNewRecord);
        info.projectName = "实验楼";
        info.reportTitle = "土建工程量计算书";
        info.printDate = "1";
        sheet.setDocumentInfo(info);
        // Written for every test; a test may overwrite it before printing, as the page-count test
        // does.
        setConfig("[System]\nRecalc=1\nPrintRep=1\n");
    }
    void setConfig(const QByteArray &text)
    {
        IniFile ini;
        ini.loadFromData(text);
        ASSERT_TRUE(ini.save(config()));
    }
    // print passes this path with --config.
    QString config() const { return dir.filePath("BrindoConfig.ini"); }
    QString input() const { return dir.filePath("sheet.Fac"); }
    QString pdf() const { return dir.filePath("out.pdf"); }
    void save()
    {
        QString error;
        ASSERT_TRUE(sheetfile::save(sheet, input(), &error)) << error.toStdString();
    }
    // Always writes out.pdf in the fixture's directory.
    test::CliOutcome print() { return test::runCliArgs({"print", input(), pdf(), "--config", config()}); }

    QTemporaryDir dir;
    Settings settings;
    Worksheet sheet{settings};
};

} // namespace

TEST_F(PrintCommand, WritesTheReportWithTitlePageLineAndSigns)
{
    sheet.grid().setText(col::kCode, 1, "1-1");
    sheet.grid().setText(col::kName, 1, "砖墙");
    // The formula's * and / appear in the report as × and ÷, while the bracketed note keeps its *.
    sheet.grid().setText(col::kFormula, 1, "3.6*2.4/2[长*宽]");
    save();
    const test::CliOutcome r = print();
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(pages(pdf()), 1);
    const QString text = pageText(pdf(), 1);
    EXPECT_TRUE(text.contains("土建工程量计算书")) << text.toStdString();
    EXPECT_TRUE(text.contains("工程名称：实验楼"));
    EXPECT_TRUE(text.contains("第1页 共1页"));
    EXPECT_TRUE(text.contains("3.6×2.4÷2[长*宽]"));
    // Recalculated before printing: the quantity was never evaluated in the file.
    EXPECT_TRUE(text.contains("4.32"));
    EXPECT_TRUE(text.contains("编制日期:"));
    EXPECT_FALSE(text.contains("建设单位"));
    EXPECT_TRUE(run("pdfinfo", {pdf()}).contains("842 x 595")); // A4 landscape
    // Every font is embedded, so any viewer shows the Chinese text.
    const QStringList fonts = run("pdffonts", {pdf()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &line : fonts)
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\byes\\b.*\\byes\\b")))) << line.toStdString();
}

TEST_F(PrintCommand, EveryPageNamesItsNumberAndTheCount)
{
    // Rows 1 to 200 get formulas; row 0 stays the title row.
    sheet.grid().setRowCount(201);
    for (int r = 1; r <= 200; ++r)
        sheet.grid().setText(col::kFormula, r, QString::number(r));
    save();
    // Orientation=1 gives portrait, which pdfinfo reports as 595 x 842 points.
    setConfig("[PageInfo]\nOrientation=1\n");
    ASSERT_EQ(print().code, 0);
    const int count = pages(pdf());
    ASSERT_GT(count, 2);
    EXPECT_TRUE(run("pdfinfo", {pdf()}).contains("595 x 842")); // portrait
    // Only the first and the last pages are checked; the title row must repeat on both.
    for (int page : {1, count}) {
        const QString text = pageText(pdf(), page);
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页 共%2页").arg(page).arg(count))) << page;
        EXPECT_TRUE(text.contains("计算公式")) << "title row repeated on page " << page;
    }
    // The last page holds the final formula, 200.
    EXPECT_TRUE(pageText(pdf(), count).contains("200"));
}

TEST_F(PrintCommand, NothingPrintableAndUnreadableInput)
{
    // A fresh sheet with nothing typed: print exits 1 with the notice on stderr and writes no PDF.
    save();
    const test::CliOutcome empty = print();
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains("提示: \"Tarvo工程量计算稿\"未发现可以打印的内容!")) << empty.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));

    QFile broken(input());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A grid file cut off partway: unreadable input exits 2, and the message names the file.
    broken.write("{\"format\":\"tarvo-grid\",");
    broken.close();
    const test::CliOutcome bad = print();
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(input())) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));

    // An output that is not .pdf, and a config file that does not exist, both exit 2.
    EXPECT_EQ(test::runCliArgs({"print", input(), dir.filePath("out.txt")}).code, 2);
    EXPECT_EQ(test::runCliArgs({"print", input(), pdf(), "--config", dir.filePath("missing.ini")}).code, 2);
}

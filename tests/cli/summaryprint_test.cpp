// tarvo-cli summary -o OUT.pdf: the summary report as the window prints it
// after a preview, read back with poppler's pdftotext.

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
using tarvo::test::runCliArgs;

namespace {

// Runs pdftotext with -layout and sends the text to standard output (the trailing -). On a 30 s
// timeout or a non-zero exit it returns a marker text instead. The contains checks below then fail
// and print that marker, and the run does not stop.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(SummaryPrint, ReportsCarryTitleHeaderAndTheRecordsFooter)
{
    // Fails rather than skips when pdftotext is not on the PATH.
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "poppler-utils is needed";
    QTemporaryDir dir;
    Settings settings;
    Worksheet sheet(settings);
    sheet.applyNewContent();
    DataGrid &g = sheet.grid();
    g.setText(col::kCode, 1, "1-1");
    g.setText(col::kName, 1, "砖墙");
    g.setText(col::kFormula, 1, "2.5");
    g.setText(col::kPrice, 1, "4");
    g.setText(col::kFormula, 1, "2.5");
    // Starts from the new-record document info and sets the project name and preparer. The name
    // report is expected to show them in its header and footer.
    DocumentInfo info = DocumentInfo::parse(DocumentInfo::kNewRecord);
    info.projectName = "实验楼";
    info.preparer = "张三";
    info.printPreparer = "1";
    sheet.setDocumentInfo(info);
    const QString in = dir.filePath("in.Fac");
    QString error;
    ASSERT_TRUE(sheetfile::save(sheet, in, &error)) << error.toStdString();

    const QString byName = dir.filePath("name.pdf");
    auto run = runCliArgs({"summary", in, "--by", "name", "-o", byName});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QString text = pdfText(byName);
    for (const char *expected : {"工程量汇总表", "工程名称：实验楼", "第1页 共1页", "砖墙", "2.5", "编制人：张三"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("编制日期")) << "the record does not print the date";

    const QString cost = dir.filePath("cost.pdf");
    run = runCliArgs({"summary", in, "--by", "cost", "-o", cost});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    text = pdfText(cost);
    // 10.00 is the total, the quantity 2.5 times the price 4, printed with two decimals.
    for (const char *expected : {"工程预(决)算书", "工程名称：实验楼", "10.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The -layout text spaces 合 计 out by varying amounts, so any run of spaces is accepted.
    EXPECT_TRUE(text.contains(QRegularExpression("合 +计"))) << text.toStdString();
    EXPECT_FALSE(text.contains("编制人")) << "the direct-cost footer stays empty";

    // The variables table has no printed form: the run exits 2 and no PDF is written.
    run = runCliArgs({"summary", in, "--by", "variables", "-o", dir.filePath("v.pdf")});
    EXPECT_EQ(run.code, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("v.pdf")));
}

} // namespace

/*
 * Checks the handbook command. With no topic it prints one topic name per line. With a topic name
 * it prints that table as CSV, which is parsed back with csv::parse so fields compare one by one.
 * An unknown topic or an extra argument exits 2 with nothing on stdout.
 */
#include "clirun.h"

#include "platform/csv.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(CliHandbook, WithoutATopicListsTheTopicsInTreeOrder)
{
    const test::CliOutcome run = test::runCliArgs({"handbook"});
    EXPECT_EQ(run.code, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
    ASSERT_EQ(lines.size(), 22); // 21 topics and the final line break
    EXPECT_EQ(lines.first(), "圆钢、方钢");
    EXPECT_EQ(lines[7], "常用水煤气钢管");
    EXPECT_EQ(lines[20], "塑料管件信息价");
    EXPECT_EQ(lines.last(), "");
}

TEST(CliHandbook, ATopicPrintsItsHeadersThenItsRowsAsCsv)
{
    const test::CliOutcome run = test::runCliArgs({"handbook", "常用水煤气钢管"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const auto records = csv::parse(QString::fromUtf8(run.out));
    ASSERT_TRUE(records);
    // Two header rows, then fourteen rows of data.
    ASSERT_EQ(records->size(), 2 + 14);
    EXPECT_EQ(records->at(0), (QStringList{"公称口径", "", "外径\n(mm)", "普通管", "", "加厚管", ""}));
    // The field that starts with a double quote is escaped on output, and csv::parse must restore
    // it.
    EXPECT_EQ(records->at(1), (QStringList{"mm", "\"(英寸)", "", "壁厚(mm)", "Kg/m", "壁厚(mm)", "Kg/m"}));
    EXPECT_EQ(records->at(2), (QStringList{"6", "1/8", "10", "2", "0.39", "2.50", "0.46"}));
    // The raw bytes show the quoting: a field holding a newline is quoted, and records end in
    // CRLF.
    EXPECT_TRUE(run.out.startsWith("公称口径,,\"外径\n(mm)\",普通管,,加厚管,\r\n"));

    const test::CliOutcome bars = test::runCliArgs({"handbook", "圆钢、方钢"});
    const auto barRecords = csv::parse(QString::fromUtf8(bars.out));
    ASSERT_TRUE(barRecords);
    // This table has one header row, so record 8 is the eighth row of data, the 10 mm size.
    ASSERT_EQ(barRecords->size(), 1 + 79);
    EXPECT_EQ(barRecords->at(0), (QStringList{"规格(mm)", "圆钢(Kg/m)", "方钢(Kg/m)", "备注"}));
    EXPECT_EQ(barRecords->at(8), (QStringList{"10", "0.617", "0.785", ""}));
}

TEST(CliHandbook, AnUnknownTopicOrExtraArgumentsExitWithTwo)
{
    const test::CliOutcome unknown = test::runCliArgs({"handbook", "工程预算手册"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains("手册中没有主题: 工程预算手册")) << unknown.err.toStdString();

    const test::CliOutcome extra = test::runCliArgs({"handbook", "槽钢", "工字钢"});
    EXPECT_EQ(extra.code, 2);
    EXPECT_TRUE(extra.out.isEmpty());
}

#include "platform/csv.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(Csv, ParsesRecordsQuotesAndLineBreaks)
{
    struct Case {
        const char *text;
        csv::Table table;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,,\n", {{"a", "", ""}}},
        {"\n\nx", {{""}, {""}, {"x"}}},
        {"\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}},
        {"\"SUB\nA=6\r\nB=3\",m2\n", {{"SUB\nA=6\r\nB=3", "m2"}}},
        {"ab\"c,\"\"\n", {{"ab\"c", ""}}},
        {"墙,3.6*2.4[墙]", {{"墙", "3.6*2.4[墙]"}}},
    };
    for (const Case &c : cases) {
        QString error;
        const auto table = csv::parse(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(table.has_value()) << c.text << error.toStdString();
        EXPECT_EQ(*table, c.table) << c.text;
    }
}

TEST(Csv, RefusesAnUnclosedQuoteWithItsLine)
{
    QString error;
    EXPECT_FALSE(csv::parse(u"a,b\nc,\"open\nmore", &error).has_value());
    EXPECT_EQ(error, "第 2 行的引号没有结束");
}

TEST(Csv, WriteQuotesOnlyWhatNeedsItAndReadsBack)
{
    const csv::Table table{{"plain", "1,5", "q\"q", "two\nlines", ""}, {"墙"}};
    const QByteArray bytes = csv::write(table);
    EXPECT_EQ(bytes, QByteArray("plain,\"1,5\",\"q\"\"q\",\"two\nlines\",\r\n") + QString("墙\r\n").toUtf8());
    EXPECT_EQ(csv::parse(csv::decode(bytes)), table);
}

TEST(Csv, DecodesBomUtf8AndFallsBackToGbk)
{
    EXPECT_EQ(csv::decode(QByteArray("\xEF\xBB\xBF") + QString("墙,a").toUtf8()), "墙,a");
    EXPECT_EQ(csv::decode(QByteArray("\xC7\xBD\xCC\xE5,a")), "墙体,a") << "GBK bytes of 墙体";
}

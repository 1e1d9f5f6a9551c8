/*
 * Tests for the csv module: parsing text into a table of records, writing a table back as bytes,
 * decoding bytes by byte-order mark with fallbacks, and the streaming Reader. Quoted fields keep
 * commas, doubled quotes and line breaks, while a quote inside an unquoted field is taken
 * literally. Errors name the line where the bad record or quote starts. decode either yields text
 * or refuses.
 */
#include "platform/csv.h"

#include "qtprinters.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace tarvo;

TEST(Csv, ParsesRecordsQuotesAndLineBreaks)
{
    struct Case {
        const char *text;
        csv::Table table;
    };
    // Empty text gives no records, a blank line is a record with one empty field, trailing commas
    // keep their empty fields, and a missing final line break still ends the last record.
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
    // Fields without a comma, quote or line break stay bare, including the empty one. Each record
    // ends in CRLF and the text is UTF-8 with no byte-order mark.
    EXPECT_EQ(bytes, QByteArray("plain,\"1,5\",\"q\"\"q\",\"two\nlines\",\r\n") + QString("墙\r\n").toUtf8());
    EXPECT_EQ(csv::parse(*csv::decode(bytes)), table);
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    // WriteBom adds the byte-order mark that decode relies on to choose the encoding.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// The byte-order mark names the encoding; without one, UTF-8 and then GBK.
TEST(Csv, DecodesByByteOrderMarkAndFallsBackToGbk)
{
    using E = QStringConverter::Encoding;
    // The last character lies outside the basic plane, so it takes a surrogate pair in UTF-16 and
    // four bytes in UTF-8.
    const QString text = QStringLiteral("墙,\"3.6*2.4[墙]\"\r\n𠀀,b");
    for (E e : {E::Utf8, E::Utf16LE, E::Utf16BE, E::Utf32LE, E::Utf32BE}) {
        QString error;
        EXPECT_EQ(csv::decode(encoded(e, text), &error), text) << int(e) << error.toStdString();
    }
    // Without a mark these bytes are not valid UTF-8, so decoding falls back to GBK.
    EXPECT_EQ(csv::decode(QByteArray("\xC7\xBD\xCC\xE5,a")), "墙体,a") << "GBK bytes of 墙体";
}

// Bytes that are not valid in the encoding taken are refused, never read as
// something else.
TEST(Csv, RefusesBytesInvalidInTheirEncoding)
{
    const QByteArray cases[] = {
        QByteArray("\xFF\xFE" "a\0b", 5),           // UTF-16 with an odd byte count
        QByteArray("\xFF\xFE" "\x00\xD8" "a\0", 6), // a lone high surrogate
        QByteArray("\xFE\xFF" "\xDC\x00", 4),        // a lone low surrogate
        QByteArray("\xEF\xBB\xBF" "a\xC7\xBD\xCC\xE5"), // UTF-8 mark, then GBK
        QByteArray("a,\xFF\xFF"),                   // neither UTF-8 nor GBK
        QByteArray("\xC7\xBD\xCC"),                  // GBK cut in half
    };
    for (const QByteArray &bytes : cases) {
        QString error;
        EXPECT_FALSE(csv::decode(bytes, &error).has_value()) << bytes.toHex().constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Csv, ReaderStopsAtTooManyFieldsAndTellsRecordLines)
{
    csv::Reader reader(u"a,\"x\ny\"\nb,c,d\n");
    reader.setMaxFields(2);
    QStringList fields;
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, QStringList({"a", "x\ny"}));
    EXPECT_EQ(reader.recordLine(), 1);
    EXPECT_FALSE(reader.next(fields));
    // failed() tells this stop apart from the normal end of input, where next also returns false.
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error(), "第 3 行的字段太多（最多 2 个）");
}

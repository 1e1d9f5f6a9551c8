/*
 * Checks the number-to-text and text-to-number helpers against fixed cases: the round-trip text
 * from shortestNumber, formatNumber with workbook format codes (sections, percent, exponent,
 * literals and date serials), and numberFromText's narrow rule for which text counts as a number.
 * The last test ties the two directions together. A parsed value, formatted with the format
 * numberFromText chose, must give back exactly the original text.
 */
#include "excel/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvo::excel;

TEST(NumberText, ShortestReadsBackToTheSameValue)
{
    struct Case {
        double value;
        const char *text;
    };
    // 0.1 + 0.2 is not exactly 0.3, so the shortest text that reads back to it needs 17
    // significant digits; NaN and infinity both show as #NUM!.
    const Case cases[] = {
        {8.64, "8.64"},     {1.8762, "1.8762"}, {0.1 + 0.2, "0.30000000000000004"},
        {-3, "-3"},         {0, "0"},           {1e20, "1e+20"},
        {10.5162, "10.5162"}, {std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
        {std::numeric_limits<double>::infinity(), "#NUM!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shortestNumber(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(NumberText, FormatsShowNumbersAsTheWorkbookDoes)
{
    struct Case {
        double value;
        const char *format;
        const char *text;
    };
    // Serial 45658.75 is day 45658 plus three quarters of a day, hence 18:00, and 0.5 alone is
    // noon; 2.5 under format 0 rounds up to 3, and a second section formats negatives without
    // their minus sign.
    const Case cases[] = {
        {8.64, "", "8.64"},
        {1.8762 + 8.64, "", "10.5162"},
        {0.1 + 0.2, "General", "0.3"},
        {8.6, "0.00", "8.60"},
        {2.5, "0", "3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.256, "0.0%", "25.6%"},
        {-5, "0.00;(0.00)", "(5.00)"},
        {1.5, "0.0\"m3\"", "1.5m3"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.5, "#.##", ".5"},
        {45658, "yyyy-mm-dd", "2025-01-01"},
        {45658.75, "yyyy\"年\"m\"月\"d\"日\" hh:mm", "2025年1月1日 18:00"},
        {0.5, "h:mm AM/PM", "12:00 PM"},
        {3, "[Red]0.0", "3.0"},
        {7, "@", "7"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.text))
            << c.format;
    }
    // The third argument switches the day count to the alternative base, where serial 0 is that
    // base's first day.
    EXPECT_EQ(formatNumber(0, QStringLiteral("yyyy-mm-dd"), true), QStringLiteral("1904-01-01"));
}

TEST(NumberText, OnlyPlainDecimalsBecomeNumbers)
{
    struct Case {
        const char *text;
        bool number;
        double value;
        const char *format;
    };
    const Case cases[] = {
        {"8.64", true, 8.64, ""},
        {"1", true, 1, ""},
        {"-0.5", true, -0.5, ""},
        {"2.50", true, 2.5, "0.00"},
        {"123456789012", true, 123456789012.0, "0"},
        {"001", false, 0, ""},
        {"1e5", false, 0, ""},
        {"+3", false, 0, ""},
        {" 3", false, 0, ""},
        {"3.", false, 0, ""},
        {"A1-12", false, 0, ""},
        {"1234567890123456", false, 0, ""}, // 16 digits do not survive
        {"-0", false, 0, ""},
        {"公式错误", false, 0, ""},
    };
    for (const Case &c : cases) {
        double value = 0;
        // Preset so that a parse which never writes the format fails the comparison below.
        QString format = QStringLiteral("unchanged");
        const bool number = numberFromText(QString::fromUtf8(c.text), &value, &format);
        EXPECT_EQ(number, c.number) << c.text;
        if (number && c.number) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(format, QString::fromUtf8(c.format)) << c.text;
            EXPECT_EQ(formatNumber(value, format), QString::fromUtf8(c.text)) << c.text;
        }
    }
}

#include "formula/numberformat.h"
#include "formula/tcalcclass.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <random>

using namespace tarvo;

TEST(NumberFormat, RoundsTheValueTheUserSeesHalfAwayFromZero)
{
    const struct {
        long double value;
        const char *pattern;
        const char *expected;
    } cases[] = {
        // Halves of the decimal text, which double arithmetic would miss.
        {2.675L, "0.00", "2.68"},
        {1.005L, "0.00", "1.01"},
        {-2.675L, "0.00", "-2.68"},
        {-1.005L, "0.00", "-1.01"},
        {0.125L, "0.00", "0.13"},
        {-0.125L, "0.00", "-0.13"},
        {1.0005L, "0.000", "1.001"},
        {1.234565L, "0.00000", "1.23457"},
        {-0.000005L, "0.00000", "-0.00001"},
        {0.0000005L, "0.######", "0.000001"},
        {-0.0000005L, "0.######", "-0.000001"},
        {2.5L, "0", "3"},
        {-2.5L, "0", "-3"},
        // Carries through every digit.
        {0.995L, "0.00", "1.00"},
        {99.995L, "0.00", "100.00"},
        {-9.9999995L, "0.######", "-10"},
        // Below half goes towards zero; no "-0".
        {2.674999L, "0.00", "2.67"},
        {-0.004L, "0.00", "0.00"},
        {-1e-7L, "0.######", "0"},
        {-0.4L, "0", "0"},
        {-0.0L, "0.00", "0.00"},
        // Fixed and trimmed decimals.
        {1.87620L, "0.######", "1.8762"},
        {12.0L, "0.######", "12"},
        {12.0L, "0.00", "12.00"},
        {8.64L, "0.0000", "8.6400"},
        {0.1L, "0.###", "0.1"},
        // Large and tiny magnitudes are written out in full.
        {1e20L, "0.00", "100000000000000000000.00"},
        {123456789012.345L, "0.######", "123456789012.345"},
        {1e-300L, "0.00000", "0.00000"},
        {4.9e-324L, "0.######", "0"},
        // Beyond the integers a double holds, the extended value's own
        // digits: 18- and 19-digit integers keep their last digit.
        {123456789012345679.0L, "0.######", "123456789012345679"},
        {-987654321098765433.0L, "0.00", "-987654321098765433.00"},
        {9223372036854775807.0L, "0", "9223372036854775807"},
        {9007199254740993.0L, "0", "9007199254740993"},
        {12345678901234567.5L, "0", "12345678901234568"},
        {12345678901234566.5L, "0.#", "12345678901234566.5"},
        // Below them, the noise of extended arithmetic under a decimal half
        // does not keep the half from rounding away from zero.
        {2.675L - 0x1p-62L, "0.00", "2.68"},
        {21782.9717975L - 0x1p-48L, "0.######", "21782.971798"},
        // Below a half by more than the 18 digits of an extended value can
        // hide, though by less than a double can tell: rounds down.
        {1.00499999999999999L, "0.00", "1.00"},
        {-2.67499999999999999L, "0.00", "-2.67"},
        {0.12345649999999999L, "0.######", "0.123456"},
        {2.49999999999999999L, "0", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(double(c.value)));
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected));
    }
}

// Sums kept in double precision (SUMU, SUJ, the selection sum) round the
// decimal their double stands for, while an extended value rounds its own
// 18 digits.
TEST(NumberFormat, DoubleSumsRoundTheDecimalTheyStandFor)
{
    EXPECT_EQ(formatNumber(1.005, u"0.00"), "1.01");
    EXPECT_EQ(formatNumber(0.1 + 0.2 + 0.205, u"0.00"), "0.51");
    EXPECT_EQ(formatNumber(-2.675, u"0.00"), "-2.68");
    EXPECT_EQ(formatNumber(1e300, u"0"), "1" + QString(300, u'0'));
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), u"0.00"), "0.00");
    EXPECT_EQ((NumberFormat{2, false}.format(1.005)), "1.01");
    EXPECT_EQ(formatNumber(1.00499999999999999L, u"0.00"), "1.00");
}

TEST(NumberFormat, NeverWritesAnExponent)
{
    EXPECT_EQ(formatNumber(1e300L, u"0.00"), "1" + QString(300, u'0') + ".00");
    EXPECT_EQ(formatNumber(-1e300L, u"0.######"), "-1" + QString(300, u'0'));
    // Beyond double: eighteen significant digits, then zeros.
    EXPECT_EQ(formatNumber(1e400L, u"0.######"), "1" + QString(400, u'0'));
    const QString huge = formatNumber(std::numeric_limits<long double>::max(), u"0.00");
    EXPECT_TRUE(huge.startsWith("11897314953572317"));
    EXPECT_EQ(huge.size(), 4933 + 3);
    // Values that never come out of an evaluation still give no "inf" or "nan".
    EXPECT_EQ(formatNumber(std::numeric_limits<long double>::infinity(), u"0.00"), "0.00");
    EXPECT_EQ(formatNumber(std::numeric_limits<long double>::quiet_NaN(), u"0.######"), "0");
}

TEST(NumberFormat, FormatsResultsOfEvaluation)
{
    TCalcClass calc;
    const struct {
        const char *formula;
        const char *pattern;
        const char *expected;
    } cases[] = {
        {"3.6*2.4", "0.######", "8.64"},
        {"0.1+0.2", "0.######", "0.3"},
        {"(3.75+1.019*2+2.88*4-0.8*6)*0.15", "0.######", "1.8762"},
        {"2*3.141592653589", "0.######", "6.283185"},
        {"1/3", "0.00000", "0.33333"},
        {"2/3", "0.00", "0.67"},
        {"-2/3", "0.000", "-0.667"},
        {"cos(90)", "0.######", "0"},
        {"1.005*1", "0.00", "1.01"},
        {"1.00499999999999999*1", "0.00", "1.00"},
        {"123456789012345678+0", "0.######", "123456789012345678"},
        {"(0.1+0.2)*3", "0.0", "0.9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        calc.setFormula(QString::fromLatin1(c.formula));
        const CalcResult r = calc.evaluate();
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(formatNumber(r.value(), QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected));
    }
}

TEST(NumberFormat, Patterns)
{
    EXPECT_EQ(quantityFormats().size(), 5);
    EXPECT_EQ(quantityFormats().first(), "0.######");
    for (const QString &p : quantityFormats()) {
        EXPECT_TRUE(isQuantityFormat(p));
        ASSERT_TRUE(NumberFormat::fromPattern(p));
        EXPECT_EQ(NumberFormat::fromPattern(p)->pattern(), p);
    }
    EXPECT_EQ(NumberFormat::fromPattern(u"0"), (NumberFormat{0, false}));
    EXPECT_EQ(NumberFormat::fromPattern(u"0.###"), (NumberFormat{3, true}));
    EXPECT_EQ(NumberFormat::fromPattern(u"0.00"), (NumberFormat{2, false}));
    EXPECT_FALSE(isQuantityFormat(u"0.###"));
    for (const char16_t *bad : {u"", u"0.", u"0.0#", u"#,##0.00", u"0.00e0", u"00.00", u"0,00", u"0.000000000000000000000000000000000"})
        EXPECT_FALSE(NumberFormat::fromPattern(bad)) << QString::fromUtf16(bad).toStdString();
    // A damaged document's format falls back to the default.
    EXPECT_EQ(formatNumber(2.5L, u"garbage"), "2.5");
}

// Random values in every format: the text is plain, reads back, and lies
// within half a unit of the last decimal from the value.
TEST(NumberFormat, RandomValuesRoundTrip)
{
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 15);
    const QStringList patterns = quantityFormats() + QStringList{"0", "0.##", "0.###"};
    for (int i = 0; i < 20000; ++i) {
        const long double value = mantissa(rng) * std::pow(10.0, exponent(rng));
        for (const QString &pattern : patterns) {
            const NumberFormat format = *NumberFormat::fromPattern(pattern);
            const QString text = format.format(value);
            SCOPED_TRACE(pattern.toStdString() + " " + text.toStdString());
            ASSERT_FALSE(text.contains(u'e'));
            if (text.startsWith(u'-')) { // never a negative zero
                ASSERT_TRUE(text.contains(QRegularExpression("[1-9]")));
            }
            const std::optional<long double> back = readNumber(text);
            ASSERT_TRUE(back);
            const long double unit = std::pow(10.0L, -format.decimals);
            // Half a unit plus the double rounding of the value itself.
            ASSERT_LE(fabsl(*back - value), unit / 2 + fabsl(value) * 1e-15L);
            if (!format.dropTrailingZeros && format.decimals > 0) {
                ASSERT_EQ(text.size() - text.indexOf(u'.') - 1, format.decimals);
            }
        }
    }
}

TEST(ReadNumber, WhatCountsAsANumber)
{
    const struct {
        const char16_t *text;
        std::optional<long double> value;
    } cases[] = {
        {u"12", 12},
        {u" 12 ", 12},
        {u"\t-2.5", -2.5},
        {u"+3", 3},
        {u".5", 0.5},
        {u"5.", 5},
        {u"1e3", 1000},
        {u"1.5E-2", 0.015L},
        {u"2.675", 2.675L},
        {u"0.00", 0},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"公式错误", std::nullopt},
        {u"1,234", std::nullopt},
        {u"１２", std::nullopt},
        {u"12abc", std::nullopt},
        {u"abc", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"- 3", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e5000", std::nullopt},
        {u"1 2", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(readNumber(text), c.value);
        EXPECT_EQ(numberOrZero(text), c.value.value_or(0));
    }
}

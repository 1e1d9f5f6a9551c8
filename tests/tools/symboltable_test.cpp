/*
 * Checks the symbol palette and the GBK user-defined-area mapping against Qt's GBK decoder.
 * gbkUserDefined maps a two-byte code to one character, or to 0 for codes outside the user-defined
 * areas. palette is a flat list laid out row by row, and at() reads it by column and row.
 * specialSymbols pairs names with texts, and several texts are checked against decoded GBK codes.
 */
#include "tools/symboltable.h"

#include <QByteArray>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

QString decodeGbk(unsigned code)
{
    QStringDecoder gbk("GBK");
    EXPECT_TRUE(gbk.isValid());
    // The lead byte goes first and the trail byte second, as GBK stores them.
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return gbk.decode(QByteArray(bytes, 2));
}

QString at(int column, int row)
{
    // Indexes the flat palette row by row; value returns an empty string past the end.
    return symboltable::palette().value(row * symboltable::kColumns + column);
}

} // namespace

TEST(SymbolTable, UserDefinedAreasFollowTheCodePage)
{
    // Every code of the three user-defined areas, against Qt's GBK decoder.
    struct Area {
        unsigned leadFirst, leadLast, trailFirst, trailLast;
    };
    const Area areas[] = {{0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0}};
    int checked = 0;
    for (const Area &a : areas)
        for (unsigned lead = a.leadFirst; lead <= a.leadLast; ++lead)
            for (unsigned trail = a.trailFirst; trail <= a.trailLast; ++trail) {
                // 0x7F is never a GBK trail byte, so it is skipped in every area.
                if (trail == 0x7F)
                    continue;
                const unsigned code = lead << 8 | trail;
                ASSERT_EQ(QString(QChar(symboltable::gbkUserDefined(code))), decodeGbk(code))
                    << std::hex << code;
                ++checked;
            }
    // The expected count is 6 × 94 = 564 for the first area, 7 × 94 = 658 for the second, and 7 ×
    // 96 = 672 for the third (97 trail values less 0x7F).
    EXPECT_EQ(checked, 564 + 658 + 672);
    EXPECT_EQ(symboltable::gbkUserDefined(0xB0A1), 0); // 啊, an ordinary character
    EXPECT_EQ(symboltable::gbkUserDefined(0xA17F), 0);
}

TEST(SymbolTable, PaletteHoldsTheListedSymbolsInReadingOrder)
{
    const QStringList &p = symboltable::palette();
    ASSERT_EQ(p.size(), 285);
    ASSERT_EQ(symboltable::kColumns * symboltable::kRows, 285);
    for (const QString &s : p)
        EXPECT_EQ(s.size(), 1);

    EXPECT_EQ(p.mid(0, 10).join(QString()), "①②③④⑤⑥⑦⑧⑨⑩");
    // The user-defined runs in their order, decoded from their GBK codes.
    QStringList expected;
    const unsigned runs[][2] = {{0xABC1, 0xABDE}, {0xACC0, 0xACC9}, {0xACCB, 0xACDE},
                                {0xACE0, 0xACFC}, {0xABE0, 0xABFE}, {0xACA1, 0xACB5},
                                {0xAAC0, 0xAAC9}, {0xAAD0, 0xAAD9}, {0xAACA, 0xAACB},
                                {0xAAB4, 0xAAB5}, {0xA140, 0xA140}};
    for (const auto &run : runs)
        for (unsigned code = run[0]; code <= run[1]; ++code)
            expected.append(decodeGbk(code));
    ASSERT_EQ(expected.size(), 166);
    // With 15 symbols per row, the 166 user-defined symbols fill indexes 10 to 175, ending at
    // column 10 of row 11. Four letters follow at 176 to 179, so the listed rows start at 12 × 15
    // = 180.
    EXPECT_EQ(p.mid(10, 166), expected);
    EXPECT_EQ(at(10, 0), QString(QChar(0xE07E)));
    EXPECT_EQ(at(10, 11), QString(QChar(0xE4C6))); // A1 40, the last before δ
    EXPECT_EQ(QStringList(p.mid(176, 4)).join(QString()), "δθΦΩ");

    const char16_t *const rows[] = {
        u"ㄈ￥℃‰πΣψ＆μφ×÷±≤≥",   u"≈≠∽≮≯№∠√《》〈〉ⅠⅡⅢ",
        u"ⅣⅤⅥⅦⅧⅨⅩⅪⅫ㈠㈡㈢㈣㈤㈥", u"㈦㈧㈨㈩零壹贰叁肆伍陆柒捌玖拾",
        u"佰仟万亿分厘毫微☆★○●◎◇◆", u"□■△▲※→←↑↓∪∩『』〖〗",
    };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(p.mid((12 + r) * 15, 15).join(QString()), QString::fromUtf16(rows[r])) << 12 + r;
    EXPECT_EQ(p.mid(18 * 15, 8).join(QString()), "【】㏒㏑※§∑∏");
    // Eight symbols at 270 to 277 and these seven at 278 to 284 end the palette exactly at 285.
    for (unsigned code = 0xAAA3; code <= 0xAAA9; ++code)
        EXPECT_EQ(at(8 + int(code - 0xAAA3), 18), decodeGbk(code));
    EXPECT_EQ(at(2, 12), "℃");
}

TEST(SymbolTable, SpecialSymbols)
{
    const auto &list = symboltable::specialSymbols();
    ASSERT_EQ(list.size(), 15);
    QStringList names;
    for (const auto &s : list)
        names.append(s.name);
    EXPECT_EQ(names.join(u' '), "长划线 短划线 全角空格 半角空格 不间断空格 小节 省略号 左单引号 右单引号 "
                                "左双引号 右双引号 加号 减号 乘号 除号");
    EXPECT_EQ(list[0].text, decodeGbk(0xA1AA));
    EXPECT_EQ(list[1].text, decodeGbk(0xA843));
    EXPECT_EQ(list[2].text, decodeGbk(0xA1A1));
    EXPECT_EQ(list[3].text, " ");
    // The last check is built from the same GBK space repeated three times.
    EXPECT_EQ(list[4].text, decodeGbk(0xA1A1).repeated(3));
    EXPECT_EQ(list[9].text, "\"");
    EXPECT_EQ(list[10].text, "\"");
    EXPECT_EQ(list[12].text, "-");
    EXPECT_EQ(list[13].text, "×");
}

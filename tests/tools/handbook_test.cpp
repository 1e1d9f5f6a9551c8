/*
 * Checks the built-in construction handbook: its topic list, and for every topic the table's
 * shape, headers, column widths, hints and chosen cell texts. Tables are fetched by exact topic
 * name through handbook::table, and small helpers find rows by a key cell or collect one column.
 * Several tests recompute published weights from the section formulas, so a mistyped digit in the
 * stored data fails within a stated tolerance. A final test checks unitPrice, which multiplies a
 * weight text by a market price text, and the 1-based price column numbers for the pricing tables.
 */
#include "tools/handbook.h"

#include "formula/numberformat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvo;

namespace {

// Reports a missing topic as a test failure but returns an empty table, so the caller's later
// checks fail visibly instead of dereferencing an empty optional.
HandbookTable tableOf(const char16_t *topic)
{
    const auto t = handbook::table(QString::fromUtf16(topic));
    if (!t)
        ADD_FAILURE() << "no topic " << QString::fromUtf16(topic).toStdString();
    return t.value_or(HandbookTable{});
}

// The first data row whose cell in `column` (from 1) reads `key`.
const QStringList *findRow(const HandbookTable &t, int column, const QString &key)
{
    // Columns are counted from 1, so the cell is column - 1; QList::value gives an empty string
    // for a row that is too short, so short rows never match a non-empty key.
    for (const QStringList &r : t.rows) {
        if (r.value(column - 1) == key)
            return &r;
    }
    // A null result is checked by the callers with ASSERT_TRUE before the row is read.
    return nullptr;
}

QStringList column(const HandbookTable &t, int c)
{
    // Gives one entry per data row, with an empty string where a row has no such column, so
    // indexes line up with row numbers.
    QStringList out;
    for (const QStringList &r : t.rows)
        out.append(r.value(c - 1));
    return out;
}

} // namespace

TEST(Handbook, TopicsInTreeOrder)
{
    // The root only heads the topic tree; it has no table of its own.
    EXPECT_EQ(handbook::rootTopic(), "工程预算手册");
    EXPECT_EQ(handbook::topics(),
              QString("圆钢、方钢 等边角钢 不等边角钢 槽钢 工字钢 薄钢板 中厚钢板 常用水煤气钢管 镀锌钢管 "
                      "焊接钢管 无缝钢管 钢塑复合管 常用型钢 无缝钢管绝热刷油 焊接钢管绝热刷油 材料重量公式 "
                      "常用材料密度 室内外镀锌钢管管件 室内外焊接钢管管件 铸铁排水管管件 塑料管件信息价")
                  .split(u' '));
    EXPECT_FALSE(handbook::table(u"工程预算手册"));
    // Lookup is by the whole name: "圆钢" is only the start of "圆钢、方钢", so it finds nothing.
    EXPECT_FALSE(handbook::table(u"圆钢"));
}

TEST(Handbook, EveryTopicHasItsShape)
{
    struct Shape {
        const char16_t *topic;
        int rows;
        int columns;
        int headerRows;
        bool pricing;
    };
    const Shape shapes[] = {
        {u"圆钢、方钢", 79, 4, 1, false},      {u"等边角钢", 66, 4, 1, false},
        {u"不等边角钢", 47, 3, 1, false},      {u"槽钢", 30, 3, 1, false},
        {u"工字钢", 34, 3, 1, false},          {u"薄钢板", 30, 4, 1, true},
        {u"中厚钢板", 58, 5, 1, true},         {u"常用水煤气钢管", 14, 7, 2, false},
        {u"镀锌钢管", 12, 5, 1, false},        {u"焊接钢管", 12, 5, 1, false},
        {u"无缝钢管", 54, 4, 1, false},        {u"钢塑复合管", 12, 5, 1, false},
        {u"常用型钢", 13, 5, 1, true},         {u"无缝钢管绝热刷油", 18, 21, 2, false},
        {u"焊接钢管绝热刷油", 11, 22, 2, false}, {u"材料重量公式", 17, 3, 1, false},
        {u"常用材料密度", 50, 3, 1, false},    {u"室内外镀锌钢管管件", 11, 4, 1, false},
        {u"室内外焊接钢管管件", 11, 4, 1, false}, {u"铸铁排水管管件", 5, 3, 1, false},
        {u"塑料管件信息价", 12, 12, 1, false},
    };
    // The shape list must have one entry per topic, so a new topic cannot go unchecked.
    ASSERT_EQ(std::size(shapes), std::size_t(handbook::topics().size()));
    for (const Shape &s : shapes) {
        const HandbookTable t = tableOf(s.topic);
        const std::string name = QString::fromUtf16(s.topic).toStdString();
        EXPECT_EQ(t.topic, QString::fromUtf16(s.topic));
        EXPECT_EQ(t.rows.size(), s.rows) << name;
        EXPECT_EQ(t.columnCount, s.columns) << name;
        EXPECT_EQ(t.headerRows, s.headerRows) << name;
        EXPECT_EQ(t.widths.size(), s.columns) << name;
        EXPECT_EQ(t.pricing, s.pricing) << name;
        // Every data row must have exactly columnCount cells; ASSERT stops this topic at the first
        // ragged row.
        for (const QStringList &r : t.rows)
            ASSERT_EQ(r.size(), s.columns) << name << " " << r.join(u',').toStdString();
        // Every header cell lies inside the table, and every column of the
        // last header row is covered by one.
        QVector<int> covered(s.columns + 1);
        for (const HandbookHeader &h : t.headers) {
            EXPECT_GE(h.row, 0) << name;
            // Header rows are counted from 0 and columns from 1, so these bounds differ by one.
            EXPECT_LE(h.row + h.rowSpan, s.headerRows) << name;
            EXPECT_GE(h.column, 1) << name;
            EXPECT_LE(h.column + h.columnSpan - 1, s.columns) << name;
            if (h.row + h.rowSpan == s.headerRows)
                for (int c = h.column; c < h.column + h.columnSpan; ++c)
                    ++covered[c];
        }
        for (int c = 1; c <= s.columns; ++c)
            EXPECT_EQ(covered[c], 1) << name << " column " << c;
    }
}

TEST(Handbook, TellingRows)
{
    struct Cell {
        const char16_t *topic;
        int keyColumn;
        const char16_t *key;
        int column;
        const char16_t *text;
    };
    // Each entry names a topic, the 1-based column holding the row key, the key, and a 1-based
    // column with its expected text. The angle tables are keyed by the size in column 2, not by
    // the number in column 1. Keys must match exactly, including runs of spaces such as in "镀锌薄钢板
    // δ=0.5".
    const Cell cells[] = {
        {u"圆钢、方钢", 1, u"3", 2, u"0.056"},       {u"圆钢、方钢", 1, u"3", 3, u"0.071"},
        {u"圆钢、方钢", 1, u"10", 2, u"0.617"},      {u"圆钢、方钢", 1, u"10", 3, u"0.785"},
        {u"圆钢、方钢", 1, u"320", 2, u"631.808"},   {u"圆钢、方钢", 1, u"320", 3, u"803.840"},
        {u"等边角钢", 2, u"20×20×3", 1, u"2"},       {u"等边角钢", 2, u"20×20×3", 3, u"0.889"},
        {u"等边角钢", 2, u"50×50×5", 1, u"5"},       {u"等边角钢", 2, u"50×50×5", 3, u"3.770"},
        {u"等边角钢", 2, u"200×200×24", 1, u"20"},   {u"等边角钢", 2, u"200×200×24", 3, u"71.168"},
        {u"不等边角钢", 2, u"200×125×18", 1, u"20/12.5"}, {u"不等边角钢", 2, u"200×125×18", 3, u"43.588"},
        {u"槽钢", 1, u"5", 2, u"50×37×4.5"},         {u"槽钢", 1, u"5", 3, u"5.44"},
        {u"槽钢", 1, u"40c", 2, u"400×104×14.5"},    {u"槽钢", 1, u"40c", 3, u"71.47"},
        {u"工字钢", 1, u"10", 2, u"100×68×4.5"},     {u"工字钢", 1, u"10", 3, u"11.2"},
        {u"工字钢", 1, u"63c", 2, u"630×180×17.0"},  {u"工字钢", 1, u"63c", 3, u"141.00"},
        {u"薄钢板", 1, u"0.2", 2, u"1.570"},         {u"薄钢板", 1, u"0.75", 2, u"5.888"},
        {u"中厚钢板", 1, u"4.5", 2, u"35.33"},       {u"中厚钢板", 1, u"160", 2, u"1256.00"},
        {u"常用水煤气钢管", 1, u"6", 2, u"1/8"},     {u"常用水煤气钢管", 1, u"6", 3, u"10"},
        {u"常用水煤气钢管", 1, u"6", 4, u"2"},       {u"常用水煤气钢管", 1, u"6", 5, u"0.39"},
        {u"常用水煤气钢管", 1, u"6", 6, u"2.50"},    {u"常用水煤气钢管", 1, u"6", 7, u"0.46"},
        {u"常用水煤气钢管", 1, u"150", 2, u"6"},
        {u"镀锌钢管", 1, u"DN15", 2, u"1.33"},       {u"镀锌钢管", 1, u"DN200", 2, u"33.41"},
        {u"焊接钢管", 1, u"DN15", 2, u"1.25"},       {u"焊接钢管", 1, u"DN200", 2, u"31.52"},
        {u"钢塑复合管", 1, u"DN15", 2, u"1.3699"},
        {u"无缝钢管", 1, u"Φ20×2", 2, u"0.888"},     {u"无缝钢管", 1, u"Φ426×10", 2, u"102.59"},
        {u"常用型钢", 1, u"镀锌薄钢板  δ=0.5", 2, u"Kg/m2"},
        {u"常用型钢", 1, u"镀锌薄钢板  δ=0.5", 3, u"4.200"},
        {u"常用型钢", 1, u"扁钢   -25×3", 2, u"Kg/m"}, {u"常用型钢", 1, u"扁钢   -25×3", 3, u"0.59"},
        // Insulation: V is "-" and S = 100π·D without insulation; then
        // V = 100π(D + 1.033δ)·1.033δ and S = 100π(D + 2.1δ + 0.0082).
        {u"无缝钢管绝热刷油", 1, u"20", 2, u"-"},     {u"无缝钢管绝热刷油", 1, u"20", 3, u"6.28"},
        {u"无缝钢管绝热刷油", 1, u"20", 4, u"0.26"},  {u"无缝钢管绝热刷油", 1, u"20", 5, u"22.05"},
        {u"无缝钢管绝热刷油", 1, u"426", 20, u"17.18"}, {u"无缝钢管绝热刷油", 1, u"426", 21, u"202.38"},
        {u"焊接钢管绝热刷油", 1, u"DN15", 2, u"21.3"}, {u"焊接钢管绝热刷油", 1, u"DN15", 4, u"6.69"},
        {u"焊接钢管绝热刷油", 1, u"DN150", 11, u"3.52"}, {u"焊接钢管绝热刷油", 1, u"DN150", 12, u"87.40"},
        {u"常用材料密度", 1, u"灰口铸铁", 2, u"6.6-7.4"}, {u"常用材料密度", 1, u"钢    材", 2, u"7.85"},
        {u"常用材料密度", 1, u"纯铜(紫铜)", 2, u"8.9"}, {u"常用材料密度", 1, u"工业纯铝", 2, u"2.71"},
        {u"常用材料密度", 1, u"铅", 2, u"11.37"},    {u"常用材料密度", 1, u"玻镁", 2, u"1.90"},
        {u"室内外镀锌钢管管件", 1, u"DN15", 2, u"0.62"}, {u"室内外镀锌钢管管件", 1, u"DN15", 3, u"0.72"},
        {u"室内外焊接钢管管件", 1, u"DN15", 2, u"0.43"}, {u"室内外焊接钢管管件", 1, u"DN15", 3, u"0.36"},
        {u"铸铁排水管管件", 1, u"DN50", 2, u"5.67"}, {u"铸铁排水管管件", 1, u"DN50", 3, u"13.56"},
        {u"塑料管件信息价", 1, u"硬聚氯乙烯管件(UPVC)", 2, u"0.45"},
        {u"塑料管件信息价", 1, u"硬聚氯乙烯管件(UPVC)", 12, u"46.73"},
    };
    for (const Cell &c : cells) {
        const HandbookTable t = tableOf(c.topic);
        const QString key = QString::fromUtf16(c.key);
        const QStringList *r = findRow(t, c.keyColumn, key);
        ASSERT_TRUE(r) << t.topic.toStdString() << ": " << key.toStdString();
        EXPECT_EQ(r->value(c.column - 1), QString::fromUtf16(c.text))
            << t.topic.toStdString() << ": " << key.toStdString() << " column " << c.column;
    }
}

TEST(Handbook, RowKeysAsListed)
{
    // Joins column 1 with spaces, so both the set of keys and their order are checked.
    const auto keys = [](const char16_t *topic) { return column(tableOf(topic), 1).join(u' '); };
    EXPECT_EQ(keys(u"圆钢、方钢"),
              "3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
              "34 35 36 37 38 40 42 45 48 50 52 55 56 58 60 63 65 68 70 75 80 85 90 95 100 105 110 "
              "115 120 125 130 140 150 160 170 180 190 200 210 220 240 250 260 270 280 290 300 320");
    EXPECT_EQ(keys(u"薄钢板"), "0.2 0.25 0.3 0.35 0.4 0.45 0.5 0.55 0.6 0.7 0.75 0.8 0.9 1.0 1.1 1.2 "
                               "1.3 1.4 1.5 1.6 1.8 2.0 2.2 2.5 2.8 3.0 3.2 3.5 3.8 4.0");
    EXPECT_EQ(keys(u"中厚钢板"),
              "4.5 5 5.5 6 7 8 9 10 11 12 14 15 16 17 18 19 21 22 23 24 25 26 27 28 29 30 32 34 35 "
              "36 38 40 42 44 45 46 48 50 52 54 55 56 58 60 65 70 75 80 85 90 95 100 110 120 130 140 "
              "150 160");
    EXPECT_EQ(keys(u"槽钢"), "5 6 8 10 12.6 14a 14b 16a 16 18a 18 20a 20 22a 22 25a 25b 25c 28a 28b "
                             "28c 32a 32b 32c 36a 36b 36c 40a 40b 40c");
    // Eleven bores are shared: the pipes add DN200 to make their 12 rows, while the two fitting
    // tables stop at DN150 with 11 rows.
    const QString bores = "DN15 DN20 DN25 DN32 DN40 DN50 DN65 DN80 DN100 DN125 DN150";
    for (const char16_t *topic : {u"镀锌钢管", u"焊接钢管", u"钢塑复合管"})
        EXPECT_EQ(keys(topic), bores + " DN200");
    for (const char16_t *topic : {u"室内外镀锌钢管管件", u"室内外焊接钢管管件"})
        EXPECT_EQ(keys(topic), bores);
    EXPECT_EQ(keys(u"铸铁排水管管件"), "DN50 DN75 DN100 DN125 DN200");
    EXPECT_EQ(keys(u"常用水煤气钢管"), "6 8 10 15 20 25 32 40 50 70 80 100 125 150");
    EXPECT_EQ(keys(u"无缝钢管绝热刷油"),
              "20 25 32 38 45 57 60 76 89 108 133 159 219 245 273 325 377 426");
    EXPECT_EQ(keys(u"焊接钢管绝热刷油"), "DN15 DN20 DN25 DN32 DN40 DN50 DN70 DN80 DN100 DN125 DN150");
    EXPECT_EQ(column(tableOf(u"焊接钢管绝热刷油"), 2).join(u' '),
              "21.3 26.8 33.5 42.3 48.0 60.0 75.5 88.5 114.0 140.0 165.0");
    // These keys contain spaces themselves, so they are split on '|' and rejoined with spaces to
    // compare with the column text.
    EXPECT_EQ(keys(u"塑料管件信息价"),
              QString("◆◆◆◆ 室外 ◆◆◆◆|钢塑复合管件|硬聚氯乙烯管件(UPVC)|ＡＢＳ管件|聚丙乙烯管件(PPR)|"
              "◆◆◆◆ 室内 ◆◆◆◆|钢塑复合管件|硬聚氯乙烯管件(UPVC)|ＡＢＳ管件|聚丙乙烯管件(PPR)|"
              "交联聚乙烯管件|铝塑复合管件")
                  .split(u'|')
                  .join(u' '));
    // Seamless pipes: three walls for each of the listed diameters.
    const QStringList seamless = column(tableOf(u"无缝钢管"), 1);
    EXPECT_EQ(seamless.first(), "Φ20×2");
    EXPECT_EQ(seamless.last(), "Φ426×10");
    // Three walls for each of the 18 diameters make the 54 rows checked in the shape test; row 3i
    // + j must begin with diameter i.
    const int diameters[] = {20, 25, 32, 38, 45, 57, 60, 76, 89, 108, 133, 159, 219, 245, 273, 325, 377, 426};
    for (int i = 0; i < int(std::size(diameters)); ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(seamless.value(3 * i + j).startsWith(QString("Φ%1×").arg(diameters[i])));
}

TEST(Handbook, HeadersSpansAndWidths)
{
    const HandbookTable gas = tableOf(u"常用水煤气钢管");
    // headerGrid puts a spanned cell's text in its first position and leaves the cells it covers
    // empty. For example, "公称口径" spans columns 1 and 2 of row 0, and "外径\n(mm)" spans both rows of
    // column 3.
    EXPECT_EQ(gas.headerGrid(),
              (QVector<QStringList>{{"公称口径", "", "外径\n(mm)", "普通管", "", "加厚管", ""},
                                    {"mm", "\"(英寸)", "", "壁厚(mm)", "Kg/m", "壁厚(mm)", "Kg/m"}}));
    EXPECT_EQ(gas.widths, (QVector<int>{73, 60, 60, 60, 60, 60, 60}));

    const HandbookTable welded = tableOf(u"焊接钢管绝热刷油");
    const QVector<QStringList> header = welded.headerGrid();
    // The welded-pipe header has 22 columns. Each thickness heading spans a V and S pair, so
    // "厚100mm" sits at index 20 and the last cell, covered by it, is empty.
    EXPECT_EQ(header[0].mid(0, 5), (QStringList{"直径(mm)", "管径(mm)", "厚0mm", "", "厚20mm"}));
    EXPECT_EQ(header[0].last(), "");
    EXPECT_EQ(header[0][20], "厚100mm");
    EXPECT_EQ(header[1].mid(0, 4), (QStringList{"", "", "V体积", "S面积"}));
    EXPECT_EQ(welded.widths.mid(0, 7), (QVector<int>{60, 60, 60, 60, 60, 60, 73}));
    EXPECT_EQ(welded.widths.last(), 73);

    EXPECT_EQ(tableOf(u"槽钢").widths, (QVector<int>{73, 200, 80}));
    EXPECT_EQ(tableOf(u"中厚钢板").headerGrid().first(),
              (QStringList{"厚度", "Kg/m2", "市场价(元/kg)", "单价(元/m)", "备注"}));
    EXPECT_EQ(tableOf(u"中厚钢板").widths, (QVector<int>{60, 80, 90, 80, 100}));
    EXPECT_EQ(tableOf(u"塑料管件信息价").widths.first(), 130);
    EXPECT_EQ(tableOf(u"塑料管件信息价").widths.last(), 60);
}

TEST(Handbook, Hints)
{
    EXPECT_EQ(tableOf(u"圆钢、方钢").hint,
              "圆钢每M2重量=0.00617×直径×直径    方钢每M2重量=0.00785×边宽×边宽");
    EXPECT_EQ(tableOf(u"薄钢板").hint, "公式=7.85×厚度mm");
    // Paired tables share a hint, so these compare one table's hint with the other's rather than
    // repeating the text.
    EXPECT_EQ(tableOf(u"无缝钢管").hint, tableOf(u"焊接钢管").hint);
    EXPECT_EQ(tableOf(u"无缝钢管绝热刷油").hint, tableOf(u"焊接钢管绝热刷油").hint);
    EXPECT_TRUE(tableOf(u"无缝钢管绝热刷油").hint.startsWith("钢管V体积公式=100×π×(D+δ+δ×3.3%)"));
    EXPECT_EQ(tableOf(u"塑料管件信息价").hint, "塑料管件信息价－单位：元/个");
    for (const char16_t *silent : {u"不等边角钢", u"工字钢", u"常用水煤气钢管", u"镀锌钢管", u"常用型钢",
                                   u"材料重量公式", u"常用材料密度"})
        EXPECT_TRUE(tableOf(silent).hint.isEmpty()) << QString::fromUtf16(silent).toStdString();
}

TEST(Handbook, WeightFormulasInFull)
{
    const HandbookTable t = tableOf(u"材料重量公式");
    const QStringList names = column(t, 1);
    // The spacing differs by row and is checked exactly: U+3000 in the channel name, two ASCII
    // spaces in "圆  钢".
    EXPECT_EQ(names[5], QString("槽\u3000钢a型"));
    EXPECT_EQ(names[0], "圆  钢");
    EXPECT_EQ(column(t, 2).join(u'|'),
              "Gm＝0.00617×D2|Gm2=7.85×δ|Gm2=7.85×δ+ 0.275Kg|Gm=0.00785×b×δ|Gm=0.00785×δ×(2b-δ)|"
              "Gma=0.00785×δ×[h + 3.26(b-δ)]|Gmb=0.00785×δ×[h + 2.44(b-δ)]|"
              "Gmc=0.00785×δ×[h + 2.24(b-δ)]|Gma=0.00785×δ×[h + 3.34(b-δ)]|"
              "Gmb=0.00785×δ×[h + 2.65(b-δ)]|Gmc=0.00785×δ×[h + 2.26(b-δ)]|Gm=0.02466×δ×(D - δ)|"
              "Gm=0.028×δ×(D - δ)|m=0.0267×δ×(D - δ)|Gm=0.008796×δ×(D - δ)|Gm=0.0356×δ×(D - δ)|"
              "Gm2=1.9×δ");
    const QStringList remarks = column(t, 3);
    EXPECT_EQ(remarks[0].split(u'\n').size(), 7);
    EXPECT_TRUE(remarks[0].endsWith("\nδ为厚度(mm)"));
    // Only the first remark has text; all the other remarks joined together must be empty.
    EXPECT_EQ(remarks.mid(1).join(QString()), QString());
}

// The constant tables are published values; each must agree with the
// section's weight formula, so a mistyped digit shows up here.
TEST(Handbook, ConstantWeightsAgreeWithTheirFormulas)
{
    // Splits a size such as "Φ20×2" into its numbers after dropping Φ.
    const auto dims = [](const QString &size) {
        QVector<long double> v;
        for (const QString &part : QString(size).remove(u'Φ').split(u'×'))
            v.append(numberOrZero(part));
        return v;
    };
    for (const QStringList &r : tableOf(u"等边角钢").rows) {
        // For 50×50×5 the bare formula gives 0.00785 × 5 × 95 = 3.72875, and the table's 3.770
        // gives a ratio of 1.011, inside the band from 1 to 1.06.
        const auto d = dims(r[1]); // b × b × t; the fillets add up to 6 %
        const long double ratio = numberOrZero(r[2]) / (0.00785L * d[2] * (2 * d[0] - d[2]));
        EXPECT_TRUE(ratio > 1 && ratio < 1.06) << r.join(u' ').toStdString();
    }
    for (const QStringList &r : tableOf(u"不等边角钢").rows) {
        const auto d = dims(r[1]);
        // For 200×125×18: 0.00785 × 18 × 307 = 43.379, against 43.588 in the table, a ratio of
        // 1.005.
        const long double ratio = numberOrZero(r[2]) / (0.00785L * d[2] * (d[0] + d[1] - d[2]));
        EXPECT_TRUE(ratio > 1 && ratio < 1.06) << r.join(u' ').toStdString();
    }
    // Channels and I-beams of the a, b and c series: h × b × web. The
    // series formulas are rougher than the angles' one.
    const struct {
        const char16_t *topic;
        long double a, b, c;
    } series[] = {{u"槽钢", 3.26L, 2.44L, 2.24L}, {u"工字钢", 3.34L, 2.65L, 2.26L}};
    for (const auto &s : series) {
        for (const QStringList &r : tableOf(s.topic).rows) {
            // The series letter is the last character of the name. Names ending otherwise, such as
            // "5" or "12.6", are skipped because no series factor applies.
            const QChar kind = r[0].back();
            if (kind != u'a' && kind != u'b' && kind != u'c')
                continue;
            const auto d = dims(r[1]);
            const long double k = kind == u'a' ? s.a : kind == u'b' ? s.b : s.c;
            // For 40c: 0.00785 × 14.5 × (400 + 2.24 × 89.5) = 68.35, against the table's 71.47, a
            // ratio of 1.046, inside the 9 % band.
            const long double ratio = numberOrZero(r[2]) / (0.00785L * d[2] * (d[0] + k * (d[1] - d[2])));
            EXPECT_TRUE(std::fabs(double(ratio) - 1) < 0.09) << r.join(u' ').toStdString();
        }
    }
    // Pipes: 0.02466 × wall × (outer diameter − wall), to the printed digits.
    for (const QStringList &r : tableOf(u"无缝钢管").rows) {
        const auto d = dims(r[0]);
        // For Φ20×2: 0.02466 × 2 × 18 = 0.888 exactly as printed; 0.006 allows for rounding to two
        // decimals in the larger rows.
        EXPECT_NEAR(double(numberOrZero(r[1])), double(0.02466L * d[1] * (d[0] - d[1])), 0.006)
            << r[0].toStdString();
    }
    const HandbookTable gas = tableOf(u"常用水煤气钢管");
    for (const QStringList &r : gas.rows) {
        const long double outer = numberOrZero(r[2]);
        // The wall thicknesses sit in 0-based columns 3 and 5, each followed by its weight. For
        // the 6 row, outer 10 and wall 2 give 0.02466 × 2 × 8 = 0.395, printed 0.39.
        for (const int wall : {3, 5}) {
            const long double t = numberOrZero(r[wall]);
            EXPECT_NEAR(double(numberOrZero(r[wall + 1])), double(0.02466L * t * (outer - t)), 0.02)
                << r.join(u' ').toStdString();
        }
    }
    const HandbookTable sections = tableOf(u"常用型钢");
    for (const QStringList &r : sections.rows) {
        // The size follows the '=' if there is one, else the '-'. One number is a sheet thickness,
        // 7.85 × 0.5 + 0.275 = 4.200. Two numbers are a flat bar, 0.00785 × 25 × 3 = 0.589,
        // printed 0.59.
        const QString spec = r[0].section(u'=', 1).isEmpty() ? r[0].section(u'-', 1) : r[0].section(u'=', 1);
        const auto d = dims(spec);
        const long double expected = d.size() == 1 ? 7.85L * d[0] + 0.275L : 0.00785L * d[0] * d[1];
        EXPECT_NEAR(double(numberOrZero(r[2])), double(expected), 0.0051) << r[0].toStdString();
    }
    // Galvanising adds about 6 % to the welded pipe; the steel-plastic pipe
    // is the galvanised one plus 3 %, with four decimals.
    const HandbookTable welded = tableOf(u"焊接钢管");
    const HandbookTable galvanised = tableOf(u"镀锌钢管");
    const HandbookTable plastic = tableOf(u"钢塑复合管");
    // The three tables are walked by row index, so this relies on all three listing the same
    // twelve bores in the same order. For DN15, 1.33 / 1.25 = 1.064 and 1.33 × 1.03 = 1.3699.
    for (int i = 0; i < galvanised.rows.size(); ++i) {
        const long double g = numberOrZero(galvanised.rows[i][1]);
        EXPECT_NEAR(double(g / numberOrZero(welded.rows[i][1])), 1.06, 0.01) << i;
        EXPECT_EQ(plastic.rows[i][1], formatNumber(g * 1.03L, u"0.0000")) << i;
    }
}

TEST(Handbook, ComputedPlatesAndBars)
{
    // Every computed cell: columns 2 and 3 of the bars, column 2 of the plates.
    for (const QStringList &r : tableOf(u"圆钢、方钢").rows) {
        const long double d = numberOrZero(r[0]);
        // For d = 10, 0.00617 × 100 = 0.617 and 0.00785 × 100 = 0.785. A tolerance of 0.0005 holds
        // each cell to its third decimal, and the digits after the point must number exactly
        // three.
        EXPECT_NEAR(double(numberOrZero(r[1])), double(0.00617L * d * d), 0.0005) << r[0].toStdString();
        EXPECT_NEAR(double(numberOrZero(r[2])), double(0.00785L * d * d), 0.0005) << r[0].toStdString();
        EXPECT_EQ(r[1].section(u'.', 1).size(), 3);
        EXPECT_EQ(r[3], "");
    }
    for (const QStringList &r : tableOf(u"薄钢板").rows)
        EXPECT_EQ(r[1].section(u'.', 1).size(), 3) << r[0].toStdString();
    for (const QStringList &r : tableOf(u"中厚钢板").rows) {
        // For 4.5, 7.85 × 4.5 = 35.325 is shown as "35.33" with two decimals; the columns after
        // the weight are empty in the stored table.
        EXPECT_NEAR(double(numberOrZero(r[1])), double(7.85L * numberOrZero(r[0])), 0.0051);
        EXPECT_EQ(r[1].section(u'.', 1).size(), 2) << r[0].toStdString();
        EXPECT_EQ(r.mid(2).join(QString()), "");
    }
}

TEST(Handbook, UnitPriceIsWeightTimesMarketPrice)
{
    const struct {
        const char16_t *weight;
        const char16_t *market;
        const char *price;
    } cases[] = {
        {u"1.570", u"5", "7.85"},   {u"4.200", u"4.5", "18.90"}, {u"35.33", u" 4.125 ", "145.74"},
        {u"1.570", u"", ""},        {u"1.570", u"abc", ""},      {u"1.570", u"4..5", ""},
        {u"", u"5", ""},            {u"2", u"1e4932", ""},       {u"1.570", u"0", "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(handbook::unitPrice(c.weight, c.market), c.price)
            << QString::fromUtf16(c.market).toStdString();
    const HandbookTable sections = tableOf(u"常用型钢");
    // Price columns are 1-based: column 5 is the last of the five-column table.
    EXPECT_EQ(sections.priceColumns.weight, 3);
    EXPECT_EQ(sections.priceColumns.market, 4);
    EXPECT_EQ(sections.priceColumns.unit, 5);
    EXPECT_EQ(tableOf(u"薄钢板").priceColumns.unit, 4);
}

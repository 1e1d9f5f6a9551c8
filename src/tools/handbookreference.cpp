// Reference tables: weight formulas, material densities and fitting prices.

#include "tools/handbookbuild.h"

#include <array>

namespace tarvo::handbook::detail {

namespace {

// Converts every cell without padding, so callers pass as many cells as the table has columns.
QStringList texts(std::initializer_list<const char16_t *> cells)
{
    QStringList out;
    for (const char16_t *c : cells)
        out.append(QString::fromUtf16(c));
    return out;
}

// A fittings price table: bore, outdoor and indoor price per metre of pipe.
HandbookTable fittings(const QString &topic, const QString &hint,
                       std::initializer_list<std::array<const char16_t *, 3>> rows)
{
    // Four columns. Each row fills bore and the two prices, and row pads the remarks cell empty.
    HandbookTable t = singleHeaderTable(topic,
                                        {{u"管径", 60}, {u"室外管件单价(元)", 120},
                                         {u"室内管件单价(元)", 120}, {u"备注", 120}},
                                        hint);
    // Rows keep the order given, which is the order shown.
    for (const auto &r : rows)
        t.rows.append(row(t.columnCount, {QString::fromUtf16(r[0]), QString::fromUtf16(r[1]),
                                          QString::fromUtf16(r[2])}));
    return t;
}

} // namespace

HandbookTable weightFormulas()
{
    HandbookTable t = singleHeaderTable(QStringLiteral("材料重量公式"),
                                        {{u"材料名称", 100}, {u"计算公式", 200}, {u"备注", 120}});
    // The channel names hold an ideographic space, the other spaced names two
    // ASCII spaces.
    const Pair formulas[] = {
        {u"圆  钢", u"Gm＝0.00617×D2"},
        {u"钢  板", u"Gm2=7.85×δ"},
        {u"镀锌铁皮", u"Gm2=7.85×δ+ 0.275Kg"},
        {u"扁  钢", u"Gm=0.00785×b×δ"},
        {u"等边角钢", u"Gm=0.00785×δ×(2b-δ)"},
        {u"槽\u3000钢a型", u"Gma=0.00785×δ×[h + 3.26(b-δ)]"},
        {u"槽\u3000钢b型", u"Gmb=0.00785×δ×[h + 2.44(b-δ)]"},
        {u"槽\u3000钢c型", u"Gmc=0.00785×δ×[h + 2.24(b-δ)]"},
        {u"I字钢a型", u"Gma=0.00785×δ×[h + 3.34(b-δ)]"},
        {u"I字钢b型", u"Gmb=0.00785×δ×[h + 2.65(b-δ)]"},
        {u"I字钢c型", u"Gmc=0.00785×δ×[h + 2.26(b-δ)]"},
        {u"无缝及焊接钢管", u"Gm=0.02466×δ×(D - δ)"},
        {u"紫铜管", u"Gm=0.028×δ×(D - δ)"},
        {u"黄铜管", u"m=0.0267×δ×(D - δ)"},
        {u"铝  管", u"Gm=0.008796×δ×(D - δ)"},
        {u"铅  管", u"Gm=0.0356×δ×(D - δ)"},
        {u"玻镁风管", u"Gm2=1.9×δ"},
    };
    // Each row fills name and formula; the remarks column starts empty.
    for (const Pair &p : formulas)
        t.rows.append(row(t.columnCount, {QString::fromUtf16(p.key), QString::fromUtf16(p.value)}));
    // The legend of the formula symbols goes into the first row's remarks cell, one symbol per
    // line. This needs at least one row appended before it.
    t.rows[0][2] = QStringList{QStringLiteral("D2为直径的平方"), QStringLiteral("Gm为每米重量(kg/m)"),
                               QStringLiteral("Gm2为每平米重量(kg/m2)"),
                               QStringLiteral("D为直径或管外径(mm)"), QStringLiteral("b为宽度(mm)"),
                               QStringLiteral("h为高度(mm)"), QStringLiteral("δ为厚度(mm)")}
                       .join(u'\n');
    return t;
}

HandbookTable densities()
{
    // The remarks column is filled only for bulk densities and insulation materials.
    HandbookTable t = singleHeaderTable(QStringLiteral("常用材料密度"),
                                        {{u"材料名称", 150}, {u"密度(g/cm3)", 150}, {u"备注", 100}});
    // Every material has all three cells, with an empty text where there is no remark, so no
    // padding is needed.
    const std::array<const char16_t *, 3> materials[] = {
        {u"灰口铸铁", u"6.6-7.4", u""},       {u"白口铸铁", u"7.4-7.7", u""},
        {u"可锻铸铁", u"7.2-7.4", u""},       {u"铸钢", u"7.8", u""},
        {u"钢    材", u"7.85", u""},          {u"不锈钢", u"7.75-7.98", u""},
        {u"高速钢", u"8.3-8.7", u""},         {u"纯铜(紫铜)", u"8.9", u""},
        {u"黄铜", u"8.4-8.85", u""},          {u"锡青铜", u"8.7-8.9", u""},
        {u"铝青铜", u"7.5-8.2", u""},         {u"工业纯铝", u"2.71", u""},
        {u"铝合金", u"2.5-2.95", u""},        {u"铅", u"11.37", u""},
        {u"锡", u"7.29", u""},                {u"锌", u"7.13", u""},
        {u"镍", u"8.9", u""},                 {u"钛", u"4.51", u""},
        {u"镁合金", u"1.74-1.81", u""},       {u"银", u"10.5", u""},
        {u"金", u"19.32", u""},               {u"钨", u"19.3", u""},
        {u"混凝土", u"2.4", u""},             {u"钢筋混凝土", u"2.4-2.6", u""},
        {u"水泥", u"3.1", u""},               {u"普通粘土砖", u"1.6-1.8", u""},
        {u"耐火砖", u"1.9-2.2", u""},         {u"花岗石", u"2.6-3.0", u""},
        {u"大理石", u"2.6-2.7", u""},         {u"石灰石", u"2.6", u""},
        {u"砂", u"1.4-1.7", u"堆积密度"},     {u"碎石", u"1.4-1.5", u"堆积密度"},
        {u"玻璃", u"2.4-2.6", u""},           {u"有机玻璃", u"1.18-1.19", u""},
        {u"工业橡胶", u"1.3-1.5", u""},       {u"硬聚氯乙烯", u"1.35-1.45", u""},
        {u"聚乙烯", u"0.92-0.95", u""},       {u"聚丙烯", u"0.90-0.91", u""},
        {u"ABS塑料", u"1.02-1.08", u""},      {u"尼龙", u"1.04-1.15", u""},
        {u"聚四氟乙烯", u"2.1-2.2", u""},     {u"石棉板", u"1.0-1.3", u""},
        {u"岩棉制品", u"0.08-0.20", u"保温材料"}, {u"玻璃棉制品", u"0.04-0.12", u"保温材料"},
        {u"聚苯乙烯泡沫塑料", u"0.02-0.05", u"保温材料"}, {u"松木", u"0.4-0.7", u""},
        {u"胶合板", u"0.56", u""},            {u"石油沥青", u"1.0-1.1", u""},
        {u"玻镁", u"1.90", u""},              {u"水(4℃)", u"1.0", u""},
    };
    // texts is enough because each entry already holds one cell per column.
    for (const auto &m : materials)
        t.rows.append(texts({m[0], m[1], m[2]}));
    return t;
}

HandbookTable galvanisedFittings()
{
    // Eleven bores from DN15 to DN150, each with an outdoor and an indoor fittings price per metre
    // of pipe.
    return fittings(QStringLiteral("室内外镀锌钢管管件"), QStringLiteral("室内外镀锌钢管管件价格"),
                    {{u"DN15", u"0.62", u"0.72"},   {u"DN20", u"0.78", u"0.95"},
                     {u"DN25", u"1.12", u"1.38"},   {u"DN32", u"1.46", u"1.86"},
                     {u"DN40", u"1.73", u"2.20"},   {u"DN50", u"2.26", u"2.87"},
                     {u"DN65", u"3.52", u"4.43"},   {u"DN80", u"4.33", u"5.62"},
                     {u"DN100", u"6.10", u"7.95"},  {u"DN125", u"9.04", u"11.26"},
                     {u"DN150", u"11.87", u"14.78"}});
}

HandbookTable weldedFittings()
{
    // Same layout as the galvanised fittings; the hint names the welded series.
    return fittings(QStringLiteral("室内外焊接钢管管件"), QStringLiteral("室内外焊接钢管管件价格"),
                    {{u"DN15", u"0.43", u"0.36"},  {u"DN20", u"0.55", u"0.47"},
                     {u"DN25", u"0.80", u"0.68"},  {u"DN32", u"1.05", u"0.91"},
                     {u"DN40", u"1.24", u"1.07"},  {u"DN50", u"1.62", u"1.40"},
                     {u"DN65", u"2.53", u"2.17"},  {u"DN80", u"3.11", u"2.70"},
                     {u"DN100", u"4.39", u"3.82"}, {u"DN125", u"6.50", u"5.58"},
                     {u"DN150", u"8.53", u"7.36"}});
}

HandbookTable castIronFittings()
{
    // Three columns and no remarks column, so each three-cell row fills every column.
    HandbookTable t = singleHeaderTable(QStringLiteral("铸铁排水管管件"),
                                        {{u"管径", 60}, {u"室内排水铸铁管件单价(元)", 180},
                                         {u"柔性抗震铸铁管件单价(元)", 180}},
                                        QStringLiteral("铸铁排水管管件价格"));
    // Each row is a ready QStringList, appended as it stands.
    for (const auto &r : {texts({u"DN50", u"5.67", u"13.56"}), texts({u"DN75", u"8.12", u"19.84"}),
                          texts({u"DN100", u"11.35", u"27.43"}), texts({u"DN125", u"15.87", u"38.90"}),
                          texts({u"DN200", u"32.46", u"78.25"})})
        t.rows.append(r);
    return t;
}

HandbookTable plasticFittings()
{
    // Twelve columns: the material name, then one price column per bore from DN15 to DN150.
    HandbookTable t = singleHeaderTable(
        QStringLiteral("塑料管件信息价"),
        {{u"管材名称", 130}, {u"DN15", 60}, {u"DN20", 60}, {u"DN25", 60}, {u"DN30", 60},
         {u"DN40", 60}, {u"DN50", 60}, {u"DN70", 60}, {u"DN80", 60}, {u"DN100", 60},
         {u"DN125", 60}, {u"DN150", 60}},
        QStringLiteral("塑料管件信息价－单位：元/个"));
    const auto group = [&t](const char16_t *name) {
        // A group heading is a row with only the first cell filled, padded with empty texts to
        // twelve cells.
        t.rows.append(row(t.columnCount, {QString::fromUtf16(name)}));
    };
    const auto prices = [&t](std::initializer_list<const char16_t *> cells) {
        // Price rows are not padded, so each call passes the name and eleven prices, with "-"
        // where a bore has no price.
        t.rows.append(texts(cells));
    };
    // The outdoor group's rows follow until the indoor heading.
    group(u"◆◆◆◆ 室外 ◆◆◆◆");
    prices({u"钢塑复合管件", u"2.35", u"3.12", u"4.86", u"7.05", u"9.80", u"14.62", u"25.40", u"36.85", u"58.30", u"-", u"-"});
    prices({u"硬聚氯乙烯管件(UPVC)", u"0.45", u"0.62", u"0.95", u"1.45", u"2.10", u"3.35", u"6.12", u"8.85", u"15.40", u"28.65", u"46.73"});
    prices({u"ＡＢＳ管件", u"1.05", u"1.38", u"2.06", u"3.12", u"4.45", u"6.80", u"12.35", u"17.60", u"29.85", u"-", u"-"});
    prices({u"聚丙乙烯管件(PPR)", u"0.62", u"0.95", u"1.55", u"2.68", u"4.20", u"6.95", u"13.60", u"19.85", u"-", u"-", u"-"});
    group(u"◆◆◆◆ 室内 ◆◆◆◆");
    // Indoor prices are listed per material in the same bore order as the outdoor ones.
    prices({u"钢塑复合管件", u"2.68", u"3.56", u"5.54", u"8.04", u"11.17", u"16.67", u"28.96", u"42.01", u"66.46", u"-", u"-"});
    prices({u"硬聚氯乙烯管件(UPVC)", u"0.52", u"0.71", u"1.08", u"1.65", u"2.39", u"3.82", u"6.98", u"10.09", u"17.56", u"32.66", u"53.27"});
    prices({u"ＡＢＳ管件", u"1.20", u"1.57", u"2.35", u"3.56", u"5.07", u"7.75", u"14.08", u"20.06", u"34.03", u"-", u"-"});
    prices({u"聚丙乙烯管件(PPR)", u"0.71", u"1.08", u"1.77", u"3.06", u"4.79", u"7.92", u"15.50", u"22.63", u"-", u"-", u"-"});
    // These last two materials appear only in the indoor group and are priced only up to DN40; the
    // larger bores show "-".
    prices({u"交联聚乙烯管件", u"3.85", u"5.20", u"7.65", u"11.40", u"16.80", u"-", u"-", u"-", u"-", u"-", u"-"});
    prices({u"铝塑复合管件", u"4.60", u"6.35", u"9.20", u"13.75", u"19.90", u"-", u"-", u"-", u"-", u"-", u"-"});
    return t;
}

} // namespace tarvo::handbook::detail

// Steel pipes and their insulation. Weights are the standard tables' values
// for water and gas pipes, welded and seamless pipes; the insulation tables
// are computed from the pipe's outer diameter and the insulation thickness.

#include "formula/numberformat.h"
#include "tools/handbookbuild.h"

namespace tarvo::handbook::detail {

namespace {

// Shown as the hint of the welded and seamless pipe tables.
const char16_t *const kPipeHint = u"公式=0.02466×厚度mm×(外径mm - 厚度mm)";

// Nominal bore and weight per metre of the DN15 to DN200 series.
const Pair kGalvanisedWeights[] = {
    {u"DN15", u"1.33"},  {u"DN20", u"1.73"},  {u"DN25", u"2.57"},   {u"DN32", u"3.31"},
    {u"DN40", u"4.07"},  {u"DN50", u"5.17"},  {u"DN65", u"7.03"},   {u"DN80", u"8.84"},
    {u"DN100", u"11.50"}, {u"DN125", u"15.94"}, {u"DN150", u"18.88"}, {u"DN200", u"33.41"},
};

// Same bores in the same order as the galvanised series, with the welded pipe's weights.
const Pair kWeldedWeights[] = {
    {u"DN15", u"1.25"},  {u"DN20", u"1.63"},  {u"DN25", u"2.42"},   {u"DN32", u"3.13"},
    {u"DN40", u"3.84"},  {u"DN50", u"4.88"},  {u"DN65", u"6.64"},   {u"DN80", u"8.34"},
    {u"DN100", u"10.85"}, {u"DN125", u"15.04"}, {u"DN150", u"17.81"}, {u"DN200", u"31.52"},
};

HandbookTable boreTable(const QString &topic, const QString &hint)
{
    // Five columns: bore, weight, market price, unit price and remarks. The builders fill only the
    // first two; the rest stay empty.
    return singleHeaderTable(topic,
                             {{u"管径", 60}, {u"理论重量(Kg/m)", 100}, {u"市场价(元/kg)", 90},
                              {u"单价(元/m)", 90}, {u"备注", 80}},
                             hint);
}

template <std::size_t N>
void addPairs(HandbookTable &t, const Pair (&pairs)[N])
{
    // N is taken from the array, and each key and value row is padded to the table's column count.
    for (const Pair &p : pairs)
        t.rows.append(row(t.columnCount, {QString::fromUtf16(p.key), QString::fromUtf16(p.value)}));
}

} // namespace

HandbookTable gasPipes()
{
    HandbookTable t;
    t.topic = QStringLiteral("常用水煤气钢管");
    // Two header rows. Each header entry is row, column and text, then the row and column spans
    // used here. So the bore header spans columns 1 and 2, with mm and inches beneath, and the
    // outer diameter spans both rows.
    t.columnCount = 7;
    t.headerRows = 2;
    t.headers = {
        {0, 1, QStringLiteral("公称口径"), 1, 2},
        {0, 3, QStringLiteral("外径\n(mm)"), 2, 1},
        {0, 4, QStringLiteral("普通管"), 1, 2},
        {0, 6, QStringLiteral("加厚管"), 1, 2},
        {1, 1, QStringLiteral("mm")},
        {1, 2, QStringLiteral("\"(英寸)")},
        {1, 4, QStringLiteral("壁厚(mm)")},
        {1, 5, QStringLiteral("Kg/m")},
        {1, 6, QStringLiteral("壁厚(mm)")},
        {1, 7, QStringLiteral("Kg/m")},
    };
    // The first column takes the grid default width, the other six take 60.
    t.widths = {HandbookTable::kDefaultWidth, 60, 60, 60, 60, 60, 60};
    // Bore, inches, outer diameter, then wall and weight of the ordinary and
    // the thickened pipe.
    const char16_t *const rows[][7] = {
        {u"6", u"1/8", u"10", u"2", u"0.39", u"2.50", u"0.46"},
        {u"8", u"1/4", u"13.5", u"2.25", u"0.62", u"2.75", u"0.73"},
        {u"10", u"3/8", u"17", u"2.25", u"0.82", u"2.75", u"0.97"},
        {u"15", u"1/2", u"21.25", u"2.75", u"1.26", u"3.25", u"1.45"},
        {u"20", u"3/4", u"26.75", u"2.75", u"1.63", u"3.50", u"2.01"},
        {u"25", u"1", u"33.5", u"3.25", u"2.42", u"4.00", u"2.91"},
        {u"32", u"1 1/4", u"42.25", u"3.25", u"3.13", u"4.00", u"3.78"},
        {u"40", u"1 1/2", u"48", u"3.5", u"3.84", u"4.25", u"4.58"},
        {u"50", u"2", u"60", u"3.5", u"4.88", u"4.50", u"6.16"},
        {u"70", u"2 1/2", u"75.5", u"3.75", u"6.64", u"4.50", u"7.88"},
        {u"80", u"3", u"88.5", u"4", u"8.34", u"4.75", u"9.81"},
        {u"100", u"4", u"114", u"4", u"10.85", u"5.00", u"13.44"},
        {u"125", u"5", u"140", u"4.5", u"15.04", u"5.50", u"18.24"},
        {u"150", u"6", u"165", u"4.5", u"17.81", u"5.50", u"21.63"},
    };
    // Each row already holds seven cells, one per column, so the cells are copied without padding.
    for (const auto &r : rows) {
        QStringList texts;
        for (const char16_t *cell : r)
            texts.append(QString::fromUtf16(cell));
        t.rows.append(texts);
    }
    return t;
}

HandbookTable galvanisedPipes()
{
    // The galvanised table carries no hint.
    HandbookTable t = boreTable(QStringLiteral("镀锌钢管"), QString());
    addPairs(t, kGalvanisedWeights);
    return t;
}

HandbookTable weldedPipes()
{
    HandbookTable t = boreTable(QStringLiteral("焊接钢管"), QString::fromUtf16(kPipeHint));
    addPairs(t, kWeldedWeights);
    return t;
}

HandbookTable steelPlasticPipes()
{
    HandbookTable t = boreTable(QStringLiteral("钢塑复合管"),
                                QStringLiteral("钢塑复合管每米重量相对于镀锌钢管增加 3%"));
    // The plastic lining adds 3 % to the galvanised pipe's weight.
    for (const Pair &p : kGalvanisedWeights) {
        // Weights are derived from the galvanised table, not stored: DN15 gives 1.33 × 1.03 =
        // 1.3699, shown as "1.3699".
        const long double weight = numberOrZero(QString::fromUtf16(p.value)) * 1.03L;
        t.rows.append(row(t.columnCount, {QString::fromUtf16(p.key), formatNumber(weight, u"0.0000")}));
    }
    return t;
}

HandbookTable seamlessPipes()
{
    // Four columns and no remarks column. The rows hold size and weight only, so the price columns
    // stay empty.
    HandbookTable t = singleHeaderTable(QStringLiteral("无缝钢管"),
                                        {{u"规格", 100}, {u"理论重量(Kg/m)", 100},
                                         {u"市场价(元/kg)", 90}, {u"单价(元/m)", 90}},
                                        QString::fromUtf16(kPipeHint));
    const Pair sizes[] = {
        {u"Φ20×2", u"0.888"},   {u"Φ20×2.5", u"1.08"},  {u"Φ20×3", u"1.26"},
        {u"Φ25×2", u"1.13"},    {u"Φ25×2.5", u"1.39"},  {u"Φ25×3", u"1.63"},
        {u"Φ32×2.5", u"1.82"},  {u"Φ32×3", u"2.15"},    {u"Φ32×3.5", u"2.46"},
        {u"Φ38×2.5", u"2.19"},  {u"Φ38×3", u"2.59"},    {u"Φ38×3.5", u"2.98"},
        {u"Φ45×2.5", u"2.62"},  {u"Φ45×3", u"3.11"},    {u"Φ45×3.5", u"3.58"},
        {u"Φ57×3", u"3.99"},    {u"Φ57×3.5", u"4.62"},  {u"Φ57×4", u"5.23"},
        {u"Φ60×3", u"4.22"},    {u"Φ60×3.5", u"4.88"},  {u"Φ60×4", u"5.52"},
        {u"Φ76×3.5", u"6.26"},  {u"Φ76×4", u"7.10"},    {u"Φ76×4.5", u"7.93"},
        {u"Φ89×3.5", u"7.38"},  {u"Φ89×4", u"8.38"},    {u"Φ89×4.5", u"9.38"},
        {u"Φ108×4", u"10.26"},  {u"Φ108×4.5", u"11.49"}, {u"Φ108×5", u"12.70"},
        {u"Φ133×4", u"12.72"},  {u"Φ133×4.5", u"14.26"}, {u"Φ133×5", u"15.78"},
        {u"Φ159×4.5", u"17.14"}, {u"Φ159×5", u"18.99"}, {u"Φ159×6", u"22.64"},
        {u"Φ219×6", u"31.52"},  {u"Φ219×7", u"36.60"},  {u"Φ219×8", u"41.63"},
        {u"Φ245×7", u"41.08"},  {u"Φ245×8", u"46.76"},  {u"Φ245×9", u"52.38"},
        {u"Φ273×7", u"45.92"},  {u"Φ273×8", u"52.28"},  {u"Φ273×9", u"58.59"},
        {u"Φ325×8", u"62.54"},  {u"Φ325×9", u"70.13"},  {u"Φ325×10", u"77.68"},
        {u"Φ377×8", u"72.80"},  {u"Φ377×9", u"81.67"},  {u"Φ377×10", u"90.50"},
        {u"Φ426×8", u"82.46"},  {u"Φ426×9", u"92.55"},  {u"Φ426×10", u"102.59"},
    };
    addPairs(t, sizes);
    return t;
}

namespace {

// Ten thicknesses give ten pairs of V and S columns. A thickness of 0 stands for the bare pipe,
// with no volume and only its own surface.
const int kInsulationThicknesses[] = {0, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// 100 × π, as the insulation norms write it.
constexpr long double kHundredPi = 314.1592653589L;

// Per 100 m of pipe: the insulation volume (m3) and the painted surface
// (m2) with the allowances of the norms: 3.3 % extra thickness for the
// volume, 5 % for the surface plus 3.2 mm and 5 mm for the two wrappings.
QString insulationVolume(long double d, long double delta)
{
    // A bare pipe has no insulation volume, shown as "-".
    if (delta == 0)
        return QStringLiteral("-");
    // d and delta are in metres. For a 57 mm pipe with 20 mm insulation: 314.159… × (0.057 +
    // 0.02066) × 0.02066 ≈ 0.504, shown as "0.50".
    return formatNumber(kHundredPi * (d + 1.033L * delta) * 1.033L * delta, u"0.00");
}

QString paintedSurface(long double d, long double delta)
{
    // With no insulation only the pipe's own surface is painted: a 57 mm pipe gives 314.159… ×
    // 0.057 ≈ 17.91.
    if (delta == 0)
        return formatNumber(kHundredPi * d, u"0.00");
    // 2.1δ is 2δ plus 5 % of 2δ. For 57 mm and 20 mm: 314.159… × (0.057 + 0.042 + 0.0082) ≈ 33.68.
    return formatNumber(kHundredPi * (d + 2.1L * delta + 0.0032L + 0.005L), u"0.00");
}

// Key columns first (each spanning both header rows), then a V and S column
// pair per thickness. `keys` are the key texts of each row, the last one the
// outer diameter in mm.
HandbookTable insulation(const QString &topic, const QStringList &keyHeaders,
                         const QVector<QStringList> &keys)
{
    HandbookTable t;
    t.topic = topic;
    t.headerRows = 2;
    const int keyColumns = int(keyHeaders.size());
    // Key headers take both header rows, one column each.
    for (int i = 0; i < keyColumns; ++i)
        t.headers.append({0, i + 1, keyHeaders.at(i), 2, 1});
    int column = keyColumns + 1;
    for (const int thickness : kInsulationThicknesses) {
        // On the first row each thickness heading spans its V and S columns, with the two labels
        // beneath on the second row.
        t.headers.append({0, column, QStringLiteral("厚%1mm").arg(thickness), 1, 2});
        t.headers.append({1, column, QStringLiteral("V体积")});
        t.headers.append({1, column + 1, QStringLiteral("S面积")});
        column += 2;
    }
    // column is the next free column, so the count is the key columns plus 20: 21 for the seamless
    // table and 22 for the welded one.
    t.columnCount = column - 1;
    for (int c = 1; c <= t.columnCount; ++c)
        t.widths.append(c <= 6 ? 60 : HandbookTable::kDefaultWidth);
    t.hint = QStringLiteral("钢管V体积公式=100×π×(D+δ+δ×3.3%)×(δ+δ×3.3%) 其中D:管外径δ:保温厚度 "
                            "S公式=100×π×(D + 2δ+ 2δ×5% + 2d1 + 3d2)其中：2d1=0.0032m  3d2=0.005m");
    for (const QStringList &key : keys) {
        // Only the last key is read as the diameter, in mm, and converted to metres; a text that
        // is not a number gives 0.
        const long double d = numberOrZero(key.last()) / 1000;
        QStringList r = key;
        for (const int thickness : kInsulationThicknesses) {
            const long double delta = thickness / 1000.0L;
            // Values are appended in the order of kInsulationThicknesses, matching the header
            // columns built above.
            r << insulationVolume(d, delta) << paintedSurface(d, delta);
        }
        t.rows.append(r);
    }
    return t;
}

} // namespace

HandbookTable seamlessInsulation()
{
    QVector<QStringList> keys;
    // Each key here is just the outer diameter, so it serves as both the shown text and the
    // diameter.
    for (const int d : {20, 25, 32, 38, 45, 57, 60, 76, 89, 108, 133, 159, 219, 245, 273, 325, 377, 426})
        keys.append({QString::number(d)});
    return insulation(QStringLiteral("无缝钢管绝热刷油"), {QStringLiteral("管径(mm)")}, keys);
}

HandbookTable weldedInsulation()
{
    const Pair bores[] = {
        {u"DN15", u"21.3"}, {u"DN20", u"26.8"}, {u"DN25", u"33.5"},   {u"DN32", u"42.3"},
        {u"DN40", u"48.0"}, {u"DN50", u"60.0"}, {u"DN70", u"75.5"},   {u"DN80", u"88.5"},
        {u"DN100", u"114.0"}, {u"DN125", u"140.0"}, {u"DN150", u"165.0"},
    };
    QVector<QStringList> keys;
    for (const Pair &p : bores)
        keys.append({QString::fromUtf16(p.key), QString::fromUtf16(p.value)});
    return insulation(QStringLiteral("焊接钢管绝热刷油"),
                      {QStringLiteral("直径(mm)"), QStringLiteral("管径(mm)")}, keys);
}

} // namespace tarvo::handbook::detail

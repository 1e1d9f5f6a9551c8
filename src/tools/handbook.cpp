/*
 * Looks up the handbook's topics by name and builds each table on demand through a fixed list of
 * names and builder functions. It also holds the shared helpers the builders use for one-row
 * headers and padded rows. A table is rebuilt on every lookup, and headerGrid lays the header
 * texts out as rows of column texts.
 */
#include "tools/handbook.h"

#include "formula/numberformat.h"
#include "tools/handbookbuild.h"

#include <cmath>

namespace tarvo {

QVector<QStringList> HandbookTable::headerGrid() const
{
    // Starts as headerRows rows of columnCount empty texts. A header's 1-based column goes to
    // index column - 1, so {0, 3, text} lands at grid[0][2]; headers outside the grid are skipped.
    QVector<QStringList> grid(headerRows, QStringList(QList<QString>(columnCount)));
    for (const HandbookHeader &h : headers) {
        if (h.row >= 0 && h.row < headerRows && h.column >= 1 && h.column <= columnCount)
            grid[h.row][h.column - 1] = h.text;
    }
    return grid;
}

namespace handbook {

namespace detail {

HandbookTable singleHeaderTable(const QString &topic,
                                std::initializer_list<std::pair<const char16_t *, int>> columns,
                                const QString &hint)
{
    HandbookTable t;
    t.topic = topic;
    t.hint = hint;
    int column = 1;
    // Columns are numbered from 1 in the order given. A width of 0 or less takes the grid default,
    // and columnCount follows the number of columns.
    for (const auto &[text, width] : columns) {
        t.headers.append({0, column++, QString::fromUtf16(text)});
        t.widths.append(width > 0 ? width : HandbookTable::kDefaultWidth);
    }
    t.columnCount = int(t.widths.size());
    return t;
}

QStringList row(int columnCount, std::initializer_list<QString> texts)
{
    QStringList r(texts);
    // Pads a short list with empty texts; a list longer than columnCount is kept whole.
    while (r.size() < columnCount)
        r.append(QString());
    return r;
}

} // namespace detail

namespace {

using Builder = HandbookTable (*)();

// Pairs a tree name with the function that builds its table; topics() and table() both walk
// kTopics in this order.
struct Topic
{
    const char16_t *name;
    Builder build;
};

// Tree order.
const Topic kTopics[] = {
    {u"圆钢、方钢", detail::roundAndSquareBars},
    {u"等边角钢", detail::equalAngles},
    {u"不等边角钢", detail::unequalAngles},
    {u"槽钢", detail::channels},
    {u"工字钢", detail::iBeams},
    {u"薄钢板", detail::thinPlates},
    {u"中厚钢板", detail::mediumPlates},
    {u"常用水煤气钢管", detail::gasPipes},
    {u"镀锌钢管", detail::galvanisedPipes},
    {u"焊接钢管", detail::weldedPipes},
    {u"无缝钢管", detail::seamlessPipes},
    {u"钢塑复合管", detail::steelPlasticPipes},
    {u"常用型钢", detail::commonSections},
    {u"无缝钢管绝热刷油", detail::seamlessInsulation},
    {u"焊接钢管绝热刷油", detail::weldedInsulation},
    {u"材料重量公式", detail::weightFormulas},
    {u"常用材料密度", detail::densities},
    {u"室内外镀锌钢管管件", detail::galvanisedFittings},
    {u"室内外焊接钢管管件", detail::weldedFittings},
    {u"铸铁排水管管件", detail::castIronFittings},
    {u"塑料管件信息价", detail::plasticFittings},
};

} // namespace

QString rootTopic()
{
    return QStringLiteral("工程预算手册");
}

QStringList topics()
{
    QStringList names;
    for (const Topic &t : kTopics)
        names.append(QString::fromUtf16(t.name));
    return names;
}

QString aboutText()
{
    return QStringLiteral("       安装工程预算手册是编制工程预算的必备工具。目前，安装预算时，大家经常翻阅所种资料查询，"
                          "给工作带来不便。为方便大家工作，故做此工具。");
}

std::optional<HandbookTable> table(QStringView topic)
{
    for (const Topic &t : kTopics) {
        // Exact comparison against each name. The root topic is not in the list, so it gives
        // nullopt.
        if (topic == QStringView(t.name))
            return t.build();
    }
    return std::nullopt;
}

QString unitPrice(QStringView weight, QStringView marketPrice)
{
    const auto w = readNumber(weight);
    const auto m = readNumber(marketPrice);
    if (!w || !m)
        return QString();
    // For example, weight "1.33" and price "5" give 6.65, shown as "6.65"; a product that
    // overflows gives an empty text.
    const long double price = *w * *m;
    if (!std::isfinite(price))
        return QString();
    return formatNumber(price, u"0.00");
}

} // namespace handbook
} // namespace tarvo

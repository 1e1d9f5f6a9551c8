#include "formula/numberformat.h"
#include "worksheet/rowfunctions.h"
#include "worksheet/rowtext.h"
#include "worksheet/summarycache.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

namespace tarvo::rowfunctions {

namespace {

// Exact sums stay far below the magnitude where a double, and the rounding
// of a formatted quantity, could lose a unit of the last decimal.
constexpr qint64 kExactLimit = qint64(1) << 46;
constexpr int kMaxExactPlaces = 9;
constexpr qint64 kPowers[kMaxExactPlaces + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000,
                                                 10000000, 100000000, 1000000000};

// A quantity as a count of the format's smallest units when its text is a
// plain decimal with no more (non-zero) decimals than the format shows, 0
// when the text is no number at all, nothing otherwise. Sums of such counts
// are exact, and a sum formatted once is the text that adding and formatting
// the quantities one by one gives.
std::optional<qint64> exactUnits(QStringView text, int places)
{
    if (places > kMaxExactPlaces)
        return std::nullopt;
    qsizetype i = 0;
    qsizetype n = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (i < n && blank(text.at(i)))
        ++i;
    while (n > i && blank(text.at(n - 1)))
        --n;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 units = 0;
    int decimals = -1;
    bool digits = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return readNumber(text) ? std::nullopt : std::optional<qint64>(0);
        digits = true;
        if (decimals >= 0 && decimals >= places) {
            if (c != u'0')
                return std::nullopt;
            continue;
        }
        if (decimals >= 0)
            ++decimals;
        units = units * 10 + (c - u'0');
        if (units >= kExactLimit)
            return std::nullopt;
    }
    if (!digits)
        return readNumber(text) ? std::nullopt : std::optional<qint64>(0);
    units *= kPowers[places - std::max(decimals, 0)];
    if (units >= kExactLimit)
        return std::nullopt;
    return negative ? -units : units;
}

QString formatUnits(qint64 units, int places, QStringView format)
{
    return formatNumber(static_cast<long double>(units) / static_cast<long double>(kPowers[places]), format);
}

int placesOf(QStringView format)
{
    return NumberFormat::fromPattern(format).value_or(NumberFormat::standard()).decimals;
}

// One location or item name of a summary. While every quantity is an exact
// decimal the sum is kept in units; otherwise the quantities are added and
// formatted one by one, as the summary has always shown them.
struct Group {
    QString key;   // as first met, blanks included
    QString first; // the first quantity, shown as it stands when alone
    QString value; // the running text sum, once the group is not exact
    qint64 units = 0;
    qint64 magnitude = 0; // sum of |units|: bounds every partial sum
    int count = 0;
    bool exact = true;

    void add(const QString &quantity, int places, QStringView format)
    {
        ++count;
        if (count == 1) {
            first = quantity;
            const auto u = exactUnits(quantity, places);
            exact = bool(u);
            if (u) {
                units = *u;
                magnitude = std::abs(*u);
            } else {
                value = quantity;
            }
            return;
        }
        if (exact) {
            const auto u = exactUnits(quantity, places);
            if (u && magnitude + std::abs(*u) < kExactLimit) {
                units += *u;
                magnitude += std::abs(*u);
                return;
            }
            value = count == 2 ? first : formatUnits(units, places, format);
            exact = false;
        }
        value = formatNumber(numberOrZero(value) + numberOrZero(quantity), format);
    }

    QString shown(int places, QStringView format) const
    {
        if (count == 1)
            return first;
        return exact ? formatUnits(units, places, format) : value;
    }
};

// Rows repeat the same few location and item texts, mostly as one shared
// string (a file's reader pools them): the group of a string met before is
// found by the address and length of its characters, before any hashing.
// The grid does not change while a summary scans it, so they name one text.
class SharedKeyMemo
{
public:
    int find(const QString &key) const
    {
        const QChar *data = key.constData();
        for (int i = 0; i < mCount; ++i) {
            if (mKeys[i].data == data && mKeys[i].size == key.size())
                return mKeys[i].index;
        }
        return -1;
    }

    void remember(const QString &key, int index)
    {
        const int slot = mCount < kSize ? mCount++ : int(mNext++ % kSize);
        mKeys[slot] = {key.constData(), key.size(), index};
    }

private:
    struct Key {
        const QChar *data = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    static constexpr int kSize = 16;
    Key mKeys[kSize];
    int mCount = 0;
    unsigned mNext = 0;
};

// The key without surrounding blanks; most keys have none, and are taken
// without the general trim.
QStringView trimmedKey(const QString &key)
{
    // Nothing above U+3000 (the ideographic space) is a blank: Chinese
    // keys are told without the general lookup.
    const auto blank = [](QChar c) { return c.unicode() <= 0x3000 && c.isSpace(); };
    if (!blank(key.front()) && !blank(key.back()))
        return key;
    return QStringView(key).trimmed();
}

enum class Marker { None, Exact, OtherCase };

// Whether a row's formula holds the marker as written (which ends a range),
// or only in another letter case (normalising may make it a subtotal row of
// the kind later in the pass), in one look at each character.
Marker markerIn(QStringView formula, std::u16string_view marker)
{
    // The marker is three ASCII letters: OR-ing in the lower-case bit folds
    // a letter's case and leaves every other character unequal to one.
    const auto lower = [](char16_t c) { return char16_t(c | 0x20); };
    const char16_t *s = reinterpret_cast<const char16_t *>(formula.utf16());
    const char16_t first = lower(marker[0]);
    bool other = false;
    for (qsizetype i = 0; i + 3 <= formula.size(); ++i) {
        if (lower(s[i]) != first)
            continue;
        if (lower(s[i + 1]) != lower(marker[1]) || lower(s[i + 2]) != lower(marker[2]))
            continue;
        if (s[i] == marker[0] && s[i + 1] == marker[1] && s[i + 2] == marker[2])
            return Marker::Exact;
        other = true;
    }
    return other ? Marker::OtherCase : Marker::None;
}

void writeSummary(RowFunctionContext &ctx, bool byName, const QString &summary, const QString &units)
{
    DataGrid &grid = ctx.grid;
    if (summary.isEmpty()) {
        grid.setText(col::kFormula, ctx.row, QString());
        return;
    }
    grid.setText(col::kFormula, ctx.row, summary);
    grid.setText(col::kUnit, ctx.row, units);
    grid.setText(col::kPlace, ctx.row, byName ? QStringLiteral("名称汇总") : QStringLiteral("部位汇总"));
    grid.setText(col::kSystem, ctx.row, summary.left(3));
    grid.fitRowHeights(ctx.row, ctx.row);
}

// The range of a summary row: where its scan stops, and what it reads.
struct Range {
    int end = 0; // the first row not read
    std::vector<int> candidates; // rows inside that may become subtotal rows of the kind
};

// Works out, bottom-up over rows (from, end) whose texts no pass has changed
// yet, the summaries of the rows that may become subtotal rows of the kind,
// each from the rows below it. Returns nothing when a quantity is not an
// exact decimal (the rows are then summed one by one as they come).
std::optional<QHash<int, SummaryCache::Entry>> sweep(const RowFunctionContext &ctx, bool byName, int from,
                                                      const Range &range, int places)
{
    const DataGrid &grid = ctx.grid;
    const int keyColumn = byName ? col::kName : col::kPlace;
    const QString marker = byName ? QStringLiteral("SUN") : QStringLiteral("SUB");
    struct Sum {
        int firstRow;
        qint64 units;
        qint64 magnitude; // sum of |units|: bounds every partial sum
        int count;
    };
    std::vector<Sum> sums;
    QHash<QString, int> sumOfKey;  // case-folded key -> index
    QHash<QString, int> sumOfText; // key as written -> index
    QHash<int, SummaryCache::Entry> entries;
    qint64 budget = 4'000'000; // group lines written; beyond it the sweep is not worth it
    auto candidate = range.candidates.crbegin();
    for (int row = range.end - 1; row > from; --row) {
        if (candidate != range.candidates.crend() && *candidate == row) {
            ++candidate;
            std::vector<int> order(sums.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = int(i);
            std::sort(order.begin(), order.end(),
                      [&](int a, int b) { return sums[a].firstRow < sums[b].firstRow; });
            budget -= qint64(order.size());
            if (budget < 0)
                return std::nullopt;
            SummaryCache::Entry entry;
            if (!order.empty())
                entry.formula = marker;
            for (int i : order) {
                const Sum &s = sums[std::size_t(i)];
                entry.formula.append(u'\n');
                entry.formula.append(grid.text(keyColumn, s.firstRow));
                entry.formula.append(u'=');
                entry.formula.append(s.count == 1 ? grid.text(col::kAmount, s.firstRow)
                                                  : formatUnits(s.units, places, ctx.numberFormat));
                entry.units.append(u'\n');
                entry.units.append(grid.text(col::kUnit, s.firstRow));
            }
            entries.insert(row, entry);
        }
        const QString &key = grid.text(keyColumn, row);
        if (QStringView(key).trimmed().isEmpty())
            continue;
        const auto units = exactUnits(grid.text(col::kAmount, row), places);
        if (!units)
            return std::nullopt;
        int index = sumOfText.value(key, -1);
        if (index < 0) {
            const QString folded = key.toCaseFolded();
            index = sumOfKey.value(folded, -1);
            if (index < 0) {
                index = int(sums.size());
                sums.push_back({row, 0, 0, 0});
                sumOfKey.insert(folded, index);
            }
            sumOfText.insert(key, index);
        }
        Sum &s = sums[std::size_t(index)];
        s.firstRow = row;
        s.units += *units;
        s.magnitude += std::abs(*units);
        ++s.count;
        if (s.magnitude >= kExactLimit)
            return std::nullopt;
    }
    return entries;
}

} // namespace

void buildSummaryRow(RowFunctionContext &ctx, bool byName)
{
    DataGrid &grid = ctx.grid;
    if (ctx.summaries && !ctx.fedRows) {
        if (const SummaryCache::Entry *entry =
                ctx.summaries->find(byName, ctx.row, ctx.numberFormat, grid.structureVersion())) {
            writeSummary(ctx, byName, entry->formula, entry->units);
            return;
        }
    }
    const int keyColumn = byName ? col::kName : col::kPlace;
    const std::u16string_view marker = byName ? u"SUN" : u"SUB";
    const int places = placesOf(ctx.numberFormat);
    QVector<Group> groups;
    QHash<QString, int> groupOfKey;  // case-folded key -> index
    QHash<QString, int> groupOfText; // key as written -> index
    SharedKeyMemo sharedKeys;
    QString units;
    Range range;
    int row = ctx.row + 1;
    for (; row < grid.rowCount(); ++row) {
        grid.prefetchAhead(row + 16, row + 8, {col::kFormula, col::kAmount, keyColumn});
        const Marker found = markerIn(grid.text(col::kFormula, row), marker);
        if (found == Marker::Exact)
            break;
        if (found == Marker::OtherCase && ctx.summaries && !ctx.fedRows)
            range.candidates.push_back(row);
        const QString &key = grid.text(keyColumn, row);
        if (key.isEmpty())
            continue;
        const QStringView trimmed = trimmedKey(key);
        if (trimmed.isEmpty())
            continue;
        if (trimmed == u"&")
            break; // a forced end of the range
        ctx.feed(row);
        // Locations repeat verbatim; only a text not met before is folded.
        int index = sharedKeys.find(key);
        if (index < 0) {
            index = groupOfText.value(key, -1);
            if (index >= 0)
                sharedKeys.remember(key, index);
        }
        if (index < 0) {
            const QString folded = key.toCaseFolded();
            index = groupOfKey.value(folded, -1);
            if (index < 0) {
                index = int(groups.size());
                groupOfKey.insert(folded, index);
                Group group;
                group.key = key;
                groups.append(group);
                units.append(u'\n');
                units.append(grid.text(col::kUnit, row));
            }
            groupOfText.insert(key, index);
            sharedKeys.remember(key, index);
        }
        groups[index].add(grid.text(col::kAmount, row), places, ctx.numberFormat);
    }
    range.end = row;
    if (ctx.fedRows)
        return; // traced only: the row keeps its texts
    QString summary;
    if (!groups.isEmpty()) {
        summary = QString::fromUtf16(marker.data(), qsizetype(marker.size()));
        for (const Group &g : std::as_const(groups)) {
            summary.append(u'\n');
            summary.append(g.key);
            summary.append(u'=');
            summary.append(g.shown(places, ctx.numberFormat));
        }
    }
    // Rows below that will become subtotal rows of the kind read the same
    // rows again: work them all out now, in one sweep.
    if (ctx.summaries && !range.candidates.empty()) {
        if (auto entries = sweep(ctx, byName, ctx.row, range, places))
            ctx.summaries->store(byName, ctx.row, ctx.numberFormat.toString(), grid.structureVersion(),
                                 std::move(*entries));
    }
    writeSummary(ctx, byName, summary, units);
}

QString coordinatedSum(RowFunctionContext &ctx)
{
    const DataGrid &grid = ctx.grid;
    double sum = 0;
    for (int row = ctx.row + 1; row < grid.rowCount(); ++row) {
        if (grid.text(col::kCode, row) == QLatin1String("&"))
            continue;
        if (!grid.text(col::kName, row).isEmpty())
            break;
        ctx.feed(row);
        sum += double(numberOrZero(grid.text(col::kAmount, row)));
    }
    return formatNumber(sum, ctx.numberFormat);
}


} // namespace tarvo::rowfunctions

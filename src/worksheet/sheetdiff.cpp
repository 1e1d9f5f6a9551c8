/*
 * Compares the data rows of two grids. dataRows takes the texts of each non-empty row. Rows are
 * matched by a key of code, name and place, the k-th old row of a key pairing with the k-th new
 * one. A longest increasing run of old positions among the pairs, in new order, marks the rows
 * that kept their order; the other pairs count as moved. One walk over the new sheet then emits
 * added and changed rows, inserting removed rows after the in-place row that preceded them.
 * Per-name totals follow.
 */
#include "worksheet/sheetdiff.h"

#include "formula/numberformat.h"
#include "platform/datagrid.h"
#include "worksheet/columns.h"

#include <QHash>

#include <algorithm>

namespace tarvo {

namespace {

QVector<DiffRowText> dataRows(const DataGrid &grid)
{
    QVector<DiffRowText> rows;
    for (int r = 1; r < grid.rowCount(); ++r) {
        DiffRowText t{r,
                      grid.text(col::kCode, r),
                      grid.text(col::kName, r),
                      grid.text(col::kPlace, r),
                      grid.text(col::kVariable, r),
                      grid.text(col::kFormula, r),
                      grid.text(col::kAmount, r),
                      grid.text(col::kUnit, r),
                      grid.text(col::kPrice, r),
                      grid.text(col::kTotal, r)};
        if (t.code.isEmpty() && t.name.isEmpty() && t.place.isEmpty() && t.variable.isEmpty()
            && t.formula.isEmpty() && t.quantity.isEmpty() && t.unit.isEmpty() && t.price.isEmpty())
            continue;
        rows.append(t);
    }
    return rows;
}

QString keyOf(const DiffRowText &t)
{
    // The U+001F separator keeps field boundaries apart: "a"+"bc" and "ab"+"c" give different
    // keys, provided the texts hold no such character.
    return t.code + u'\x1f' + t.name + u'\x1f' + t.place;
}

bool differs(const DiffRowText &a, const DiffRowText &b)
{
    // The key fields are not compared, since matched rows already share them.
    return a.variable != b.variable || a.formula != b.formula || a.quantity != b.quantity || a.unit != b.unit
           || a.price != b.price || a.total != b.total;
}

// Positions (into pairs) of a longest run of matched rows that kept their
// order; the other matched rows moved.
QVector<bool> keptOrder(const QVector<std::pair<int, int>> &pairs)
{
    // pairs are in the new sheet's order; find the longest increasing
    // subsequence of their old positions (patience sorting).
    const int n = int(pairs.size());
    QVector<int> tails;        // index into pairs of the tail of each length
    QVector<int> previous(n, -1);
    // For example, old positions [2,0,1,3] give tails [0] after the first pair, then [1], then
    // [1,2], then [1,2,3]. Walking back from pair 3 marks pairs 3, 2 and 1 as kept, so the row at
    // old position 2 moved. Old positions are distinct, so lower_bound yields a strictly
    // increasing run.
    for (int i = 0; i < n; ++i) {
        const int value = pairs[i].first;
        auto at = std::lower_bound(tails.begin(), tails.end(), value,
                                   [&](int idx, int v) { return pairs[idx].first < v; });
        const int len = int(at - tails.begin());
        if (len > 0)
            previous[i] = tails[len - 1];
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QVector<bool> kept(pairs.size(), false);
    // Each previous link steps to the earlier member of the run. With no pairs, every entry stays
    // false.
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        kept[i] = true;
    return kept;
}

} // namespace

SheetDiff CompareSheets(const DataGrid &beforeGrid, const DataGrid &afterGrid)
{
    const QVector<DiffRowText> before = dataRows(beforeGrid);
    const QVector<DiffRowText> after = dataRows(afterGrid);

    // The k-th row of a key in the old sheet matches the k-th in the new.
    QHash<QString, QVector<int>> oldByKey;
    for (int i = 0; i < before.size(); ++i)
        oldByKey[keyOf(before[i])].append(i);
    QHash<QString, int> used;
    QVector<int> matchOfNew(after.size(), -1);
    QVector<bool> oldMatched(before.size(), false);
    QVector<std::pair<int, int>> pairs; // (old index, new index) in new order
    for (int j = 0; j < after.size(); ++j) {
        const QString key = keyOf(after[j]);
        const auto it = oldByKey.constFind(key);
        if (it == oldByKey.constEnd())
            continue;
        // The count holds how many old rows of this key are already matched. New rows beyond the
        // old count stay unmatched and are reported as added.
        int &k = used[key];
        if (k < it->size()) {
            matchOfNew[j] = it->at(k);
            oldMatched[it->at(k)] = true;
            pairs.append({it->at(k), j});
            ++k;
        }
    }
    const QVector<bool> kept = keptOrder(pairs);
    QVector<bool> movedNew(after.size(), false);
    for (int p = 0; p < pairs.size(); ++p)
        movedNew[pairs[p].second] = !kept[p];

    // Removed rows are listed right after the row that stood before them
    // and is still in place.
    QVector<bool> keptOld(before.size(), false);
    for (int p = 0; p < pairs.size(); ++p)
        keptOld[pairs[p].first] = kept[p];
    SheetDiff diff;
    auto removedFrom = [&](int start) {
        // The walk stops at the next old row that kept its place. Rows that were matched but moved
        // are stepped over, not reported, since they appear at their new position.
        for (int k = start; k < before.size() && !keptOld[k]; ++k) {
            if (oldMatched[k])
                continue;
            RowChange c;
            c.kind = RowChange::Removed;
            c.before = before[k];
            c.quantityDelta = -numberOrZero(c.before.quantity);
            c.totalDelta = -numberOrZero(c.before.total);
            diff.changes.append(c);
        }
    };
    // Removed rows that come before the first row still in place are listed first.
    removedFrom(0);
    for (int j = 0; j < after.size(); ++j) {
        const int i = matchOfNew[j];
        RowChange c;
        c.after = after[j];
        // Deltas start from the new values. For a changed row the old values are subtracted. A
        // matched row that neither differs nor moved is not appended.
        c.quantityDelta = numberOrZero(after[j].quantity);
        c.totalDelta = numberOrZero(after[j].total);
        if (i < 0) {
            c.kind = RowChange::Added;
            diff.changes.append(c);
            continue;
        }
        if (differs(before[i], after[j]) || movedNew[j]) {
            c.kind = RowChange::Changed;
            c.before = before[i];
            c.moved = movedNew[j];
            c.quantityDelta -= numberOrZero(before[i].quantity);
            c.totalDelta -= numberOrZero(before[i].total);
            diff.changes.append(c);
        }
        // After a row that stayed in place come the removed rows that followed it in the old
        // sheet. A moved row does not trigger this, because its old neighbours are listed
        // elsewhere.
        if (!movedNew[j])
            removedFrom(i + 1);
    }

    // Totals by item name, in order of first appearance (new sheet first).
    QHash<QString, int> itemIndex;
    QVector<ItemTotals> items;
    // The returned reference is valid only until the next call, because appending may reallocate
    // items.
    auto itemOf = [&](const QString &name) -> ItemTotals & {
        auto it = itemIndex.constFind(name);
        if (it == itemIndex.constEnd()) {
            it = itemIndex.insert(name, int(items.size()));
            items.append(ItemTotals{name});
        }
        return items[*it];
    };
    for (const DiffRowText &t : after) {
        ItemTotals &item = itemOf(t.name);
        item.quantityAfter += numberOrZero(t.quantity);
        item.totalAfter += numberOrZero(t.total);
    }
    // Names found only in the old sheet are appended after all names of the new one.
    for (const DiffRowText &t : before) {
        ItemTotals &item = itemOf(t.name);
        item.quantityBefore += numberOrZero(t.quantity);
        item.totalBefore += numberOrZero(t.total);
    }
    for (const ItemTotals &item : std::as_const(items)) {
        // Only names whose summed quantity or total differs are kept.
        if (item.quantityBefore != item.quantityAfter || item.totalBefore != item.totalAfter)
            diff.items.append(item);
    }
    return diff;
}

} // namespace tarvo

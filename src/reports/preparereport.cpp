/*
 * Builds the print copy of a worksheet. PrepareReport copies the sheet grid into pgrid by writing
 * and reading back its file bytes. Depending on the settings, it then replaces operator signs and
 * drops rows without a norm code. It always splits long SUB and SUN subtotal rows, and finally
 * sets row heights and the font. All of it runs between beginUpdate and endUpdate on pgrid while
 * the sheet's status sink shows progress; the sheet grid is only read.
 */
#include "reports/preparereport.h"

#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "platform/statussink.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QRegularExpression>

namespace tarvo {

namespace {

// Subtotal rows up to this many lines print as one tall row.
constexpr int kMaxSubtotalLines = 31;

// CRLF is tried before a lone CR or LF, so it counts as one break; an empty text gives one empty
// line.
QStringList splitLines(const QString &text)
{
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(kBreak);
}

// Case-sensitive prefix test on the whole formula.
bool isSubtotalFormula(const QString &formula)
{
    return formula.startsWith(QLatin1String("SUB")) || formula.startsWith(QLatin1String("SUN"));
}

// Starts at row 1, leaving the title row alone; formulas without * or / are not rewritten.
// Progress moves only when the row is a multiple of 1024 (1024, 2048, ...).
void replaceSigns(DataGrid &grid, StatusSink &status)
{
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &formula = grid.text(col::kFormula, row);
        if (formula.isEmpty() || isSubtotalFormula(formula))
            continue;
        if (formula.contains(u'*') || formula.contains(u'/'))
            grid.setText(col::kFormula, row, report::replaceOperatorSigns(formula));
        if ((row & 1023) == 0)
            status.setProgress(row);
    }
}

void dropRowsWithoutCode(DataGrid &grid)
{
    // A code of only spaces counts as no code.
    auto hasCode = [&grid](int row) { return !grid.text(col::kCode, row).trimmed().isEmpty(); };
    const int rows = grid.rowCount();
    if (!grid.mergedAreas().isEmpty()) {
        // Row by row, so merged areas shrink as the grid's deletion rule says.
        for (int row = rows - 1; row >= 1; --row) {
            if (!hasCode(row))
                grid.deleteRows(row, 1);
        }
        return;
    }
    // One deletion per row would move the whole tail each time.
    QVector<GridRow> kept;
    kept.reserve(rows);
    for (int row = 1; row < rows; ++row) {
        if (hasCode(row))
            kept.append(grid.rowData(row));
    }
    // Every data row has a code: the grid is left untouched.
    if (kept.size() == rows - 1)
        return;
    // Row 0 stays; the kept rows go back in their original order.
    grid.deleteRows(1, rows - 1);
    grid.insertRowData(1, kept);
}

} // namespace

namespace report {

// Each sign gets its own pass from the end, so "*" and "/" are handled independently. Example:
// 2*[a*b]/3 becomes 2×[a*b]÷3. Reading from the end, "]" raises the balance to 1, so the inner *
// is kept. "[" brings it back to 0, so the outer * and the / are replaced.
QString replaceOperatorSigns(const QString &formula)
{
    QString out = formula;
    // Walking from the end, the balance of "]" over "[" seen so far tells
    // whether the character stands inside an annotation.
    for (const auto &[from, to] : {std::pair{u'*', u'×'}, std::pair{u'/', u'÷'}}) {
        if (!out.contains(from))
            continue;
        int balance = 0;
        for (qsizetype i = out.size() - 1; i >= 0; --i) {
            const QChar c = out.at(i);
            if (c == u']')
                ++balance;
            else if (c == u'[')
                --balance;
            // A balance of 0 or below means no unmatched "]" to the right; an unmatched "[" to the
            // right only makes it negative, so the sign is still replaced.
            if (c == from && balance <= 0)
                out[i] = to;
        }
    }
    return out;
}

// Walks up from the last row and stops at the first row that has text in any cell. Example: with
// 10 rows and the last text in row 6, the result is 7.
int printedRowCount(const DataGrid &grid)
{
    int row = grid.rowCount() - 1;
    for (; row >= 1; --row) {
        bool empty = true;
        for (int c = 0; c < grid.colCount() && empty; ++c)
            empty = grid.text(c, row).isEmpty();
        if (!empty)
            break;
    }
    // With no rows at all, row stays -1 and the result is 0; with only empty data rows it is 1.
    return std::max(row + 1, std::min(grid.rowCount(), 1));
}

void expandSubtotalRows(DataGrid &grid, const QString &marker, const QString &label)
{
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QString &formula = grid.text(col::kFormula, row);
        if (!formula.contains(marker))
            continue;
        const QStringList lines = splitLines(formula);
        if (lines.size() <= kMaxSubtotalLines)
            continue;
        const QStringList units = splitLines(grid.text(col::kUnit, row));
        const QString name = grid.text(col::kName, row);
        const int count = int(lines.size()) - 1;
        grid.insertRows(row + 1, count);
        for (int k = 1; k <= count; ++k) {
            const int at = row + k;
            grid.setText(col::kFormula, at, lines.at(k));
            if (k < units.size())
                grid.setText(col::kUnit, at, units.at(k));
            grid.setText(col::kPlace, at, label);
            grid.setText(col::kName, at, name);
            grid.setText(col::kCode, at, QStringLiteral("!"));
        }
        grid.deleteRows(row, 1);
        // The walk goes on at the next position, as the inserted rows were
        // examined like any other.
    }
}

} // namespace report

int PrepareReport(const Worksheet &sheet, DataGrid &pgrid)
{
    const Settings &settings = sheet.settings();
    StatusSink &status = sheet.status();
    status.setPanelText(1, QStringLiteral("正在准备报表"));
    status.showProgress(sheet.grid().rowCount() - 1);
    pgrid.beginUpdate();

    QString reason;
    // Going through the bytes brings every stored attribute along, not just the texts.
    if (!gridfile::fromBytes(gridfile::toBytes(sheet.grid()), pgrid, &reason))
        pgrid.clear(); // a grid always reads back what it wrote; never print half a copy
    // Signs are replaced on whole formulas before subtotal rows are split, so lines split off
    // later are not rewritten.
    if (settings.printOperatorSigns())
        replaceSigns(pgrid, status);
    if (settings.printOnlyNormRows())
        dropRowsWithoutCode(pgrid);
    // SUB rows are split before SUN rows.
    report::expandSubtotalRows(pgrid, QStringLiteral("SUB"), QStringLiteral("部位汇总(SUB)"));
    report::expandSubtotalRows(pgrid, QStringLiteral("SUN"), QStringLiteral("名称汇总(SUN)"));
    // Counted after all row removals and splits.
    const int rows = report::printedRowCount(pgrid);

    // A RowHigh of 19 gives 23 for the title row and 21 for the other rows; any other value is
    // used for both, e.g. 25 gives 25 and 25.
    const int headerHeight = settings.rowHigh == 19 ? 23 : settings.rowHigh;
    const int rowHeight = settings.rowHigh == 19 ? 21 : settings.rowHigh;
    if (pgrid.rowCount() > 0)
        pgrid.setRowHeight(0, headerHeight);
    pgrid.setDefaultRowHeight(rowHeight);
    pgrid.setFont(settings.fontName, settings.fontSize);

    status.hideProgress();
    pgrid.endUpdate();
    status.setPanelText(1, QString());
    return rows;
}

} // namespace tarvo

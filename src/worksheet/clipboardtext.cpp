/*
 * Converts between blocks of grid cells and tab-separated text, and writes pasted or cut blocks
 * into a worksheet. copy joins cells with tabs and line breaks, quoting fields where needed, and
 * parse reverses that. paste parses the text, inserts rows as needed and hands the writable fields
 * to applyEditsAsOneStep inside one history macro. cut copies first and then empties the writable
 * cells. A file-level integer holds the insert-copied state shared by all worksheets.
 */
#include "worksheet/clipboardtext.h"

#include "platform/datagrid.h"
#include "platform/gridhistory.h"
#include "worksheet/bulkedit.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <algorithm>

namespace tarvo {

namespace {

int gInsertCopied = 0;

QString quoted(const QString &field)
{
    // A field is quoted only when a tab, a line break or a leading quote would otherwise be read
    // as structure. For example, a"b stays as it is, while "x becomes """x".
    if (!field.contains(u'\t') && !field.contains(u'\n') && !field.contains(u'\r')
        && !field.startsWith(u'"'))
        return field;
    QString out = field;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

bool writable(const DataGrid &grid, int col, int row)
{
    // The amount column, the fixed number column, the title row and locked cells are never
    // writable; paste and cut both use this one test.
    return col != col::kAmount && col >= 1 && row >= 1 && grid.isValid(col, row)
           && !grid.cellStyle(col, row).locked;
}

} // namespace

int ClipboardText::insertCopiedState()
{
    return gInsertCopied;
}

void ClipboardText::setInsertCopiedState(int state)
{
    gInsertCopied = state;
}

QString ClipboardText::copy(const DataGrid &grid, const QRect &selection)
{
    QString out;
    for (int row = selection.top(); row <= selection.bottom(); ++row) {
        if (row > selection.top())
            out += u'\n';
        for (int col = selection.left(); col <= selection.right(); ++col) {
            if (col > selection.left())
                out += u'\t';
            out += quoted(grid.text(col, row));
        }
    }
    return out;
}

QVector<QStringList> ClipboardText::parse(const QString &text)
{
    QVector<QStringList> rows;
    QStringList fields;
    QString field;
    bool fieldStarted = false; // something was read for the current line
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // A quote opens a quoted field only at the start of a field; anywhere else it is an
        // ordinary character. Text after the closing quote is appended to the same field.
        if (c == u'"' && field.isEmpty()) {
            // A quoted field runs to the quote that is not doubled.
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            fieldStarted = true;
            continue;
        }
        if (c == u'\t') {
            fields.append(field);
            field.clear();
            fieldStarted = true;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            fields.append(field);
            field.clear();
            rows.append(fields);
            fields.clear();
            fieldStarted = false;
            // A \r\n pair counts as a single line break.
            i += (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
            continue;
        }
        field += c;
        fieldStarted = true;
        ++i;
    }
    // Only a last line that has content gets a row. So "a\tb\n" gives one row, "a\t" gives ["a",
    // ""], and empty text gives no rows.
    if (fieldStarted) {
        fields.append(field);
        rows.append(fields);
    }
    return rows;
}

QRect ClipboardText::paste(Worksheet &sheet, const QString &text, QPoint at, bool insertRows)
{
    const QVector<QStringList> rows = parse(text);
    DataGrid &grid = sheet.grid();
    if (rows.isEmpty() || at.x() < 1 || at.y() < 1 || at.x() >= grid.colCount())
        return QRect();
    // A target below the last row attaches the block at the end of the sheet.
    const int first = std::min(at.y(), grid.rowCount());
    const int count = int(rows.size());
    // Nothing is done, not even an undo step, when no field would land in a column that exists and
    // is not the amount column.
    const bool anyField = std::any_of(rows.cbegin(), rows.cend(), [&](const QStringList &fields) {
        for (int f = 0; f < fields.size() && at.x() + f < grid.colCount(); ++f) {
            if (at.x() + f != col::kAmount)
                return true;
        }
        return false;
    });
    if (!anyField)
        return QRect();
    GridHistory &history = sheet.history();
    history.stack()->beginMacro(insertRows ? QStringLiteral("插入复制项") : QStringLiteral("粘贴"));
    if (insertRows)
        history.insertRows(first, count);
    // For example, with 10 rows (0 to 9), first at 8 and a block of 5 rows, missing is 3. Rows 10
    // to 12 are appended and the block ends on row 12.
    const int missing = first + count - grid.rowCount();
    if (missing > 0)
        history.insertRows(grid.rowCount(), missing);
    QVector<CellEdit> edits;
    int right = at.x();
    for (int r = 0; r < count; ++r) {
        const QStringList &fields = rows.at(r);
        for (int f = 0; f < fields.size(); ++f) {
            const int col = at.x() + f;
            if (col >= grid.colCount())
                break;
            if (!writable(grid, col, first + r))
                continue;
            edits.append({col, first + r, fields.at(f)});
            right = std::max(right, col);
        }
    }
    applyEditsAsOneStep(sheet, edits, QStringLiteral("粘贴"));
    history.stack()->endMacro();
    sheet.setModified(true);
    // The returned area is not empty when rows were inserted, even if no cell was written.
    if (edits.isEmpty() && !insertRows && missing <= 0)
        return QRect();
    return QRect(QPoint(at.x(), first), QPoint(right, first + count - 1));
}

QString ClipboardText::cut(Worksheet &sheet, const QRect &selection)
{
    const DataGrid &grid = sheet.grid();
    const QString text = copy(grid, selection);
    QVector<CellEdit> edits;
    for (int row = selection.top(); row <= selection.bottom(); ++row) {
        for (int col = selection.left(); col <= selection.right(); ++col) {
            // Empty cells are skipped, so the step holds only real changes; the returned text
            // still covers the whole selection.
            if (writable(grid, col, row) && !grid.text(col, row).isEmpty())
                edits.append({col, row, QString()});
        }
    }
    applyEditsAsOneStep(sheet, edits, QStringLiteral("剪切"));
    sheet.setModified(true);
    return text;
}

} // namespace tarvo

#include "worksheet/findreplace.h"

#include "platform/datagrid.h"
#include "platform/gridhistory.h"
#include "platform/prompter.h"
#include "worksheet/bulkedit.h"
#include "worksheet/worksheet.h"

#include <QVector>

namespace tarvo {

namespace {

struct Start {
    int row;
    int col;
};

Start startAfter(const DataGrid &grid, QPoint current)
{
    const int lastRow = grid.rowCount() - 1;
    const int lastCol = grid.colCount() - 1;
    const int col = std::max(1, current.x() + 1);
    // From the last row the search starts again at row 1; with no column
    // left to look at after the current one, at its first column.
    if (current.y() >= lastRow)
        return {1, col >= lastCol ? 1 : col};
    // Past the last column the search goes on in the next row: starting the
    // same row again would find its first match over and over.
    if (col > lastCol)
        return {std::max(1, current.y() + 1), 1};
    return {std::max(1, current.y()), col};
}

// Calls visit(col, row) for every visible cell from the start on; stops when
// it returns false.
template<typename Visit>
void scan(const DataGrid &grid, QPoint current, Visit visit)
{
    const Start start = startAfter(grid, current);
    const int cols = grid.colCount();
    QVector<int> visible;
    for (int col = 1; col < cols; ++col) {
        if (!grid.isColHidden(col))
            visible.append(col);
    }
    for (int row = start.row; row < grid.rowCount(); ++row) {
        for (int col : visible) {
            if (row == start.row && col < start.col)
                continue;
            if (!visit(col, row))
                return;
        }
    }
}

} // namespace

QPoint FindReplace::findNext(const DataGrid &grid, const QString &text, QPoint current)
{
    QPoint found(-1, -1);
    if (text.trimmed().isEmpty())
        return found;
    scan(grid, current, [&](int col, int row) {
        if (!grid.text(col, row).contains(text, Qt::CaseSensitive))
            return true;
        found = QPoint(col, row);
        return false;
    });
    return found;
}

QPoint FindReplace::findNextWithMessage(const DataGrid &grid, const QString &text, QPoint current)
{
    if (text.trimmed().isEmpty())
        return QPoint(-1, -1);
    const QPoint found = findNext(grid, text, current);
    if (found.x() < 0)
        Prompter::instance().information(kDoneMessage);
    return found;
}

QPoint FindReplace::replaceOne(Worksheet &sheet, const QString &text, const QString &replacement,
                               QPoint current)
{
    const QPoint found = findNext(sheet.grid(), text, current);
    if (found.x() < 0)
        return found;
    QString changed = sheet.grid().text(found.x(), found.y());
    changed.replace(text, replacement, Qt::CaseInsensitive);
    sheet.history().pasteCells({{found.x(), found.y(), changed}}, QStringLiteral("替换"));
    return found;
}

QPoint FindReplace::replaceAll(Worksheet &sheet, const QString &text, const QString &replacement,
                               QPoint current)
{
    QPoint last(-1, -1);
    if (text.trimmed().isEmpty())
        return last;
    DataGrid &grid = sheet.grid();
    QVector<CellEdit> edits;
    scan(grid, current, [&](int col, int row) {
        const QString &cell = grid.text(col, row);
        if (cell.contains(text, Qt::CaseSensitive)) {
            QString changed = cell;
            changed.replace(text, replacement, Qt::CaseInsensitive);
            edits.append({col, row, changed});
        }
        return true;
    });
    if (edits.isEmpty())
        return last;
    applyEditsAsOneStep(sheet, edits, QStringLiteral("全部替换"));
    return QPoint(edits.last().col, edits.last().row);
}

} // namespace tarvo

/*
 * Writes norms from the library tree, or from a typed code, into worksheet rows. Node texts go
 * through splitNodeText(), and writeNorm() copies the first four parts into the code, name, unit
 * and price columns. Every path checks isDataRow() before writing, so row 0 and rows past the grid
 * are never written.
 */
#include "norms/normapply.h"

#include "norms/normlibrary.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

namespace tarvo::normapply {

namespace {

void writeNorm(DataGrid &grid, int row, const QStringList &parts)
{
    // Callers pass at least four parts; parts after the fourth are ignored.
    grid.setText(col::kCode, row, parts.at(0));
    grid.setText(col::kName, row, parts.at(1));
    grid.setText(col::kUnit, row, parts.at(2));
    grid.setText(col::kPrice, row, parts.at(3));
}

bool isDataRow(const DataGrid &grid, int row)
{
    return row >= 1 && row < grid.rowCount();
}

} // namespace

QStringList splitNodeText(const QString &text)
{
    return text.split(QLatin1Char('\\'));
}

int applyByDoubleClick(Worksheet &sheet, int level, const QString &nodeText)
{
    if (level <= 1)
        return -1;
    const QStringList parts = splitNodeText(nodeText);
    if (parts.size() < 4) {
        // A text that is not a norm still marks the worksheet modified, although nothing is
        // written.
        sheet.setModified(true);
        return -1;
    }
    DataGrid &grid = sheet.grid();
    int row = sheet.currentCell().y();
    if (!isDataRow(grid, row))
        return -1;
    // The row counts as free only when both code and name are empty; a unit or price alone does
    // not count.
    if (!grid.text(col::kCode, row).isEmpty() || !grid.text(col::kName, row).isEmpty()) {
        // The newest norm goes directly below the current row, so repeated
        // double-clicks stack in reverse order.
        sheet.history().insertRows(row + 1, 1);
        ++row;
    }
    writeNorm(grid, row, parts);
    sheet.setModified(true);
    return row;
}

int applyByDrop(Worksheet &sheet, int col, int row, const QString &nodeText)
{
    DataGrid &grid = sheet.grid();
    // Only the first merged area containing the cell counts. The row moves to that area's top, and
    // col is not used after this.
    for (const QRect &area : grid.mergedAreas()) {
        if (area.contains(col, row)) {
            row = area.top();
            break;
        }
    }
    if (!isDataRow(grid, row))
        return -1;
    const QStringList parts = splitNodeText(nodeText);
    if (parts.size() < 4) {
        // With fewer than four parts the row becomes a chapter row, named by the first part (the
        // whole text when it has no backslash); unit and price are left untouched.
        grid.setText(col::kCode, row, QStringLiteral("*"));
        grid.setText(col::kName, row, parts.at(0));
    } else {
        writeNorm(grid, row, parts);
    }
    sheet.setModified(true);
    return row;
}

QString notFoundMessage(const QString &code)
{
    return QStringLiteral("你查找的定额： \"") + code
           + QStringLiteral("\" 没有找到？\r\r请检查：1、定额编号是否输入有误。\r\r"
                            "        2、当前工程是否打开定额库。");
}

LookupResult lookupCode(Worksheet &sheet, const NormLibrary *library, const QString &code)
{
    if (code == QLatin1String("*"))
        return LookupResult::Skipped;
    const int found = library ? library->findCode(code) : -1;
    // The flag is 1 for a found code and 0 otherwise. It is set before the row is written.
    sheet.setNormLookupResult(found >= 0 ? 1 : 0);
    LookupResult result = LookupResult::NotFound;
    if (found >= 0) {
        DataGrid &grid = sheet.grid();
        const int row = sheet.currentCell().y();
        // A found code with the current cell outside the data rows still reports Found, without
        // writing anything.
        if (isDataRow(grid, row)) {
            grid.setText(col::kName, row, library->name(found));
            grid.setText(col::kUnit, row, library->unit(found));
            grid.setText(col::kPrice, row, library->price(found));
        }
        result = LookupResult::Found;
    } else {
        Prompter::instance().information(notFoundMessage(code));
    }
    sheet.setModified(true);
    return result;
}

} // namespace tarvo::normapply

/*
 * Finds chapter rows by scanning the data rows from row 1 with one shared test; titles() lists
 * their titles in sheet order and findRow() returns the first row matching a title.
 */
#include "reports/chapterindex.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"

namespace tarvo::chapterindex {

namespace {

// Both lookups use this test, so any title that titles() returns can be found again by findRow()
// while the sheet is unchanged.
bool isChapter(const DataGrid &sheet, int row)
{
    return sheet.text(col::kCode, row) == QLatin1String("*") && !sheet.text(col::kName, row).isEmpty();
}

} // namespace

QStringList titles(const DataGrid &sheet)
{
    QStringList result;
    for (int row = 1; row < sheet.rowCount(); ++row) {
        if (isChapter(sheet, row))
            result.append(sheet.text(col::kName, row));
    }
    return result;
}

int findRow(const DataGrid &sheet, const QString &title)
{
    for (int row = 1; row < sheet.rowCount(); ++row) {
        if (isChapter(sheet, row) && sheet.text(col::kName, row) == title)
            return row;
    }
    return -1;
}

} // namespace tarvo::chapterindex

#include "worksheet/sheetfile.h"

#include "platform/gridfile.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QDir>

namespace tarvo::sheetfile {

bool load(Worksheet &sheet, const QString &path, QString *error)
{
    DataGrid loaded;
    if (!gridfile::load(loaded, path, error))
        return false;
    // A norm library or another grid is a valid grid file but not a
    // worksheet: every worksheet command relies on the system columns.
    if (loaded.colCount() < col::kSystemCount || loaded.rowCount() < 1) {
        if (error)
            *error = QStringLiteral("无法读取文件“%1”：不是工程量计算表（%2 行 %3 列，至少应有 1 行 %4 列）")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(loaded.rowCount())
                         .arg(loaded.colCount())
                         .arg(col::kSystemCount);
        return false;
    }
    sheet.history().clear();
    sheet.grid().assignContents(std::move(loaded));
    sheet.setNumberFormat(sheet.documentInfo().effectiveNumberFormat());
    return true;
}

bool save(const Worksheet &sheet, const QString &path, QString *error)
{
    return gridfile::save(sheet.grid(), path, error);
}

} // namespace tarvo::sheetfile

#include "worksheet/sheetcsv.h"

#include "platform/datagrid.h"
#include "platform/safefile.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tarvo::sheetcsv {

namespace {
// Far beyond any real take-off sheet; keeps a damaged file from asking for
// gigabytes of cells.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;
constexpr int kMaxColumns = 4096;
} // namespace

QByteArray toCsvBytes(const DataGrid &grid)
{
    QString out;
    QVector<QString> fields(std::max(grid.colCount() - 1, 0));
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 1; col < grid.colCount(); ++col)
            fields[col - 1] = grid.text(col, row);
        csv::appendRecord(out, fields.constData(), fields.size());
    }
    return out.toUtf8();
}

csv::Table toTable(const DataGrid &grid)
{
    csv::Table table;
    table.reserve(grid.rowCount());
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList record;
        record.reserve(grid.colCount() - 1);
        for (int col = 1; col < grid.colCount(); ++col)
            record.append(grid.text(col, row));
        table.append(record);
    }
    return table;
}

bool fromTable(Worksheet &sheet, const csv::Table &table, QString *error)
{
    if (table.isEmpty()) {
        if (error)
            *error = QStringLiteral("文件中没有任何行");
        return false;
    }
    qsizetype widest = 0;
    for (const QStringList &record : table)
        widest = std::max(widest, record.size());
    if (widest + 1 > kMaxColumns) {
        if (error)
            *error = QStringLiteral("列数太多 (%1)").arg(widest + 1);
        return false;
    }
    sheet.applyNewContent();
    DataGrid &grid = sheet.grid();
    grid.beginUpdate();
    grid.setRowCount(int(table.size()));
    grid.setColCount(std::max<int>(col::kSystemCount, int(widest) + 1));
    for (int row = 0; row < table.size(); ++row) {
        const QStringList &record = table.at(row);
        for (int i = 0; i < record.size(); ++i)
            grid.setText(i + 1, row, record.at(i));
    }
    grid.endUpdate();
    sheet.setNumberFormat(sheet.documentInfo().effectiveNumberFormat());
    return true;
}

bool load(Worksheet &sheet, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("无法读取文件 %1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("文件太大"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    QString why;
    const auto table = csv::parse(csv::decode(bytes), &why);
    if (!table)
        return fail(why);
    if (!fromTable(sheet, *table, &why))
        return fail(why);
    return true;
}

bool save(const DataGrid &grid, const QString &path, QString *error)
{
    return writeFileAtomically(path, toCsvBytes(grid), error);
}

} // namespace tarvo::sheetcsv

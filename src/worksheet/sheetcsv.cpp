#include "worksheet/sheetcsv.h"

#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "platform/inputfile.h"
#include "platform/safefile.h"
#include "platform/textpool.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheetlayout.h"

#include <QDir>

#include <algorithm>
#include <new>

namespace tarvo::sheetcsv {

namespace {

// The same ceiling as for .Fac files: what one format reads, the other can
// hold.
constexpr qint64 kMaxFileBytes = gridfile::kMaxFileBytes;

QString shapeProblem(qint64 rows, qint64 widest)
{
    return gridfile::shapeProblem(rows, std::max<qint64>(col::kSystemCount, widest + 1));
}

QString readError(const QString &path, const QString &why)
{
    return QStringLiteral("无法读取文件 %1: %2").arg(QDir::toNativeSeparators(path), why);
}

// Fills a fresh grid; the worksheet takes it over only when all went well.
bool fill(DataGrid &grid, QStringView text, QString *why)
{
    // Each record becomes a row as it is read; the grid's full width is
    // known only at the end. Only non-empty fields take room in a row.
    QVector<GridRow> rows;
    TextPool texts;
    qsizetype widest = 0;
    csv::Reader reader(text);
    reader.setMaxFields(gridfile::kMaxColumns - 1); // column 0 holds no field
    RowCells::Builder cells;
    QStringList titles; // the first record, written over the default titles
    qsizetype fields = 0;
    const auto take = [&](qsizetype index, QStringView field) {
        fields = index + 1;
        if (rows.isEmpty())
            titles.append(field.toString());
        else if (!field.isEmpty())
            cells.add(int(index) + 1, texts.take(int(index) + 1, field));
    };
    while (reader.next(take)) {
        widest = std::max(widest, fields);
        if (QString problem = shapeProblem(rows.size() + 1, widest); !problem.isEmpty()) {
            *why = problem;
            return false;
        }
        rows.append(GridRow{cells.take(), 0});
    }
    if (reader.failed()) {
        *why = reader.error();
        return false;
    }
    if (rows.isEmpty()) {
        *why = QStringLiteral("文件中没有任何行");
        return false;
    }
    const int cols = std::max<int>(col::kSystemCount, int(widest) + 1);
    if (QString problem = gridfile::memoryProblem(rows.size(), cols); !problem.isEmpty()) {
        *why = problem;
        return false;
    }
    worksheetlayout::applyNewContent(grid);
    grid.beginUpdate();
    grid.setColCount(cols);
    grid.setRowCount(1);
    for (int i = 0; i < titles.size(); ++i)
        grid.setText(i + 1, 0, titles.at(i));
    rows.removeFirst();
    grid.insertRowData(1, rows);
    grid.endUpdate();
    return true;
}

} // namespace

QByteArray toCsvBytes(const DataGrid &grid)
{
    // Encoded a block of records at a time, so that the whole text never
    // exists twice, as UTF-16 and as UTF-8.
    constexpr qsizetype kBlock = 64 * 1024;
    QByteArray bytes;
    QString block;
    block.reserve(kBlock + 1024);
    // Views: the grid does not change while it is written.
    std::vector<QStringView> fields(std::size_t(std::max(grid.colCount() - 1, 0)));
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 1; col < grid.colCount(); ++col)
            fields[std::size_t(col - 1)] = grid.text(col, row);
        csv::appendRecord(block, fields.data(), qsizetype(fields.size()));
        if (block.size() >= kBlock || row + 1 == grid.rowCount()) {
            bytes.append(block.toUtf8());
            block.resize(0);
        }
    }
    return bytes;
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

bool fromText(Worksheet &sheet, QStringView text, QString *error)
{
    QString why;
    try {
        DataGrid fresh;
        if (fill(fresh, text, &why)) {
            sheet.history().clear();
            sheet.grid().assignContents(std::move(fresh));
            sheet.setNumberFormat(sheet.documentInfo().effectiveNumberFormat());
            return true;
        }
    } catch (const std::bad_alloc &) {
        why = QStringLiteral("内存不足");
    }
    if (error)
        *error = why;
    return false;
}

bool load(Worksheet &sheet, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = readError(path, why);
        return false;
    };
    QString why;
    std::optional<QString> text;
    {
        QByteArray bytes;
        if (!inputfile::read(path, kMaxFileBytes, &bytes, &why))
            return fail(why);
        try {
            text = csv::decode(bytes, &why);
        } catch (const std::bad_alloc &) {
            why = QStringLiteral("内存不足");
        }
    }
    if (!text)
        return fail(why);
    if (!fromText(sheet, *text, &why))
        return fail(why);
    return true;
}

bool save(const DataGrid &grid, const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (const QString problem = shapeProblem(grid.rowCount(), grid.colCount() - 1); !problem.isEmpty())
        return fail(problem);
    const QByteArray bytes = toCsvBytes(grid);
    if (bytes.size() > kMaxFileBytes)
        return fail(QStringLiteral("文件太大（超过 %1）").arg(inputfile::sizeText(kMaxFileBytes)));
    return writeFileAtomically(path, bytes, error);
}

} // namespace tarvo::sheetcsv

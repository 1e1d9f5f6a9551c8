#pragma once

#include "excel/excelsheet.h"
#include "excel/xlsreader.h"

#include <QString>

namespace tarvo::excel {

// Workbook files on disk: the format is told by the content when reading
// (compound file: .xls; zip: .xlsx) and by the name when writing (".xlsx",
// any letter case, writes the newer format; anything else .xls).
//
// Errors name the file: "无法读取 Excel 文件“…”：reason".
namespace excelfile {

// Refused before reading: no workbook a take-off needs comes near this.
constexpr qint64 kMaxFileBytes = qint64(256) << 20;

bool isXlsxName(const QString &path);

// Reads sheet `index` (from 0). NoSuchSheet leaves *error empty and fills
// out->sheetNames.
ReadStatus load(const QString &path, int index, LoadedSheet *out, QString *error);
// The same on bytes already read; `path` only names the file in messages.
ReadStatus loadBytes(QByteArrayView bytes, const QString &path, int index, LoadedSheet *out,
                     QString *error);

// Writes the sheet as the only sheet of a new workbook, atomically; on
// failure the previous file is unchanged.
bool save(const ExcelSheet &sheet, const QString &path, QString *error);

} // namespace excelfile
} // namespace tarvo::excel

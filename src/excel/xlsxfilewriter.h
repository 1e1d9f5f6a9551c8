#pragma once

#include "excel/excelsheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvo::excel {

// Writes .xlsx workbooks through libxlsxwriter: per cell the value (text,
// number, boolean; an error value as its text), the look (font, colours,
// alignment, wrapping, thin borders) and number format; column widths and
// hidden columns, row heights and merged areas.
//
// The format holds at most kMaxRows rows, kMaxCols columns and kMaxText
// characters in a cell; beyond that the sheet is refused with the reason in
// *reason and nothing is produced.
class XlsxFileWriter
{
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxCols = 16384;
    static constexpr int kMaxText = 32767;

    static bool toBytes(const QList<const ExcelSheet *> &sheets, QByteArray *file, QString *reason);
};

} // namespace tarvo::excel

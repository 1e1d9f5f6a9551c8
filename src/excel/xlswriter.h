#pragma once

#include "excel/excelsheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvo::excel {

// Writes Excel 97-2003 workbooks: a BIFF8 "Workbook" stream in an OLE2
// compound file. Every cell of each sheet is written with its value (text
// through the shared string table, numbers as NUMBER, booleans and errors as
// BOOLERR), its look (font, colours, alignment, wrapping, thin borders) and
// number format; column widths and hidden columns, row heights and merged
// areas as the sheet holds them.
//
// The format holds at most kMaxRows rows, kMaxCols columns and kMaxText
// characters in a cell; a sheet beyond that is refused (never cut short)
// with the reason in *reason and nothing is produced.
class XlsWriter
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxCols = 256;
    static constexpr int kMaxText = 32767;

    // The file bytes of a workbook holding `sheets` in order.
    static bool toBytes(const QList<const ExcelSheet *> &sheets, QByteArray *file, QString *reason);
    // The bare BIFF8 stream (what the compound file wraps).
    static bool workbookStream(const QList<const ExcelSheet *> &sheets, QByteArray *stream,
                               QString *reason);
};

} // namespace tarvo::excel

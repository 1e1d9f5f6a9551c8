#pragma once

#include "excel/excelsheet.h"

#include <QByteArrayView>
#include <QString>

namespace tarvo::excel {

enum class ReadStatus {
    Ok,
    NoSuchSheet, // the workbook is sound but has no sheet with that index
    Failed,      // not a workbook of this format, or damaged
};

// Reads one sheet of an Excel 97-2003 workbook (BIFF8 "Workbook" stream in
// an OLE2 compound file): shared strings (also split over CONTINUE
// records), LABELSST, LABEL, RSTRING, RK, MULRK, NUMBER, BOOLERR, FORMULA
// with its cached value (number, boolean, error or the following STRING
// record), BLANK/MULBLANK, MERGEDCELLS, COLINFO, DEFCOLWIDTH/STANDARDWIDTH,
// ROW/DEFAULTROWHEIGHT, BOUNDSHEET, DATEMODE and FONT/FORMAT/XF/PALETTE for
// the look and the shown number texts.
//
// The input is untrusted: every length, count and index is checked against
// the data, every loop is bounded by it, and a sheet larger than
// ExcelSheet::kMaxCells is refused. Failures return Failed with the reason
// (without a file name) in *reason; `out` is then unspecified.
class XlsReader
{
public:
    // `index` counts sheets from 0 in tab order.
    static ReadStatus read(QByteArrayView file, int index, LoadedSheet *out, QString *reason);
    // The same on a bare BIFF8 stream (what the compound file holds).
    static ReadStatus readStream(QByteArrayView stream, int index, LoadedSheet *out,
                                 QString *reason);
};

} // namespace tarvo::excel

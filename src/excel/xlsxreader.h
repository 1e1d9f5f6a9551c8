#pragma once

#include "excel/xlsreader.h"

namespace tarvo::excel {

// Reads one sheet of an .xlsx workbook: the zip container through libzip,
// the parts with QXmlStreamReader: sheet names and order (workbook and its
// relationships), shared and inline strings, numbers, booleans, errors,
// cached formula values, merged areas, column widths and hidden columns, row
// heights, and fonts, fills, borders, alignment and number formats of the
// cell styles.
//
// The input is untrusted: the number of zip entries, the unpacked size of
// every part read (counted while unpacking, not taken from the directory)
// and the sheet's cells are limited; every reference and index is checked.
// Failures return Failed with the reason (without a file name) in *reason.
class XlsxReader
{
public:
    static constexpr int kMaxEntries = 10000;
    static constexpr qint64 kMaxPartBytes = 64 << 20;

    // `index` counts sheets from 0 in tab order.
    static ReadStatus read(QByteArrayView file, int index, LoadedSheet *out, QString *reason);
};

} // namespace tarvo::excel

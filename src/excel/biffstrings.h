#pragma once

// Reading BIFF8 strings that may run on over CONTINUE records.

#include <QByteArrayView>
#include <QString>
#include <QVector>

namespace tarvo::excel::biff {

// The data of one record and of the CONTINUE records after it. Numbers and
// bytes read straight across record boundaries; the characters of a string
// do not: each CONTINUE that goes on with them starts with a new flags byte
// (compressed or 16-bit). Every read checks the remaining data and fails
// instead of reading past it.
class Segments
{
public:
    explicit Segments(QVector<QByteArrayView> parts) : mParts(std::move(parts)) {}

    bool atEnd() const;
    bool u8(quint8 *v);
    bool u16(quint16 *v);
    bool u32(quint32 *v);
    bool skip(quint64 count);
    // `count` characters, compressed (one byte each) or 16-bit per `wide`.
    bool chars(quint32 count, bool wide, QString *out);
    // An XLUnicodeString (16-bit count) or a ShortXLUnicodeString (8-bit
    // count); with `richExtended` the rich-text runs and phonetic data of a
    // shared string are skipped.
    bool string(bool shortCount, bool richExtended, QString *out);

private:
    // Moves to the next part when the current one is used up; false at the end.
    bool advance();

    QVector<QByteArrayView> mParts;
    qsizetype mPart = 0;
    qsizetype mOffset = 0;
};

} // namespace tarvo::excel::biff

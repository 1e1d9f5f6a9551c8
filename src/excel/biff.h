/*
 * Holds the BIFF8 record numbers, size limits and little-endian readers and writers shared by the
 * .xls reader and writer. Out builds a record stream: begin() writes the type and a zero length
 * and remembers where the length sits, the put calls append data, and end() patches the length.
 * Because only one length position is remembered, records must be opened and closed one at a time,
 * in order.
 */
#pragma once

// BIFF8 record numbers and byte helpers shared by the .xls reader and writer.

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace tarvo::excel::biff {

enum Record : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    DefColWidth = 0x0055,
    ColInfo = 0x007D,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    StandardWidth = 0x0099,
    MulRk = 0x00BD,
    MulBlank = 0x00BE,
    RString = 0x00D6,
    Xf = 0x00E0,
    MergedCells = 0x00E5,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    ExtSst = 0x00FF,
    DateMode = 0x0022,
    Font = 0x0031,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Row = 0x0208,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Format = 0x041E,
    Bof = 0x0809,
};

// The most data bytes one BIFF8 record may carry; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
constexpr int kBiff8Version = 0x0600;
constexpr int kBofGlobals = 0x0005;
constexpr int kBofWorksheet = 0x0010;

inline quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
inline quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }
// memcpy turns the bits into a double without breaking the aliasing rules.
inline double f64(const char *p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Appends records to a stream; begin() opens one, end() writes its length.
class Out
{
public:
    // Public, so callers can append raw bytes or take the finished stream.
    QByteArray data;

    void begin(quint16 type)
    {
        put16(type);
        mLengthAt = data.size();
        put16(0);
    }
    // Example: begin() at size 10 puts the length field at offset 12; after 5 data bytes the size
    // is 19, so the length written is 19 − 12 − 2 = 5.
    void end() { qToLittleEndian<quint16>(quint16(data.size() - mLengthAt - 2), data.data() + mLengthAt); }
    // The data bytes written since the last begin().
    qsizetype recordSize() const { return data.size() - mLengthAt - 2; }

    void put8(int v) { data.append(char(v & 0xFF)); }
    // Only the low 16 bits of v are kept.
    void put16(int v)
    {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        data.append(b, 2);
    }
    void put32(quint32 v)
    {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        data.append(b, 4);
    }
    void putF64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian<quint64>(bits, b);
        data.append(b, 8);
    }
    // Writes the 16-bit units only, little-endian, with no count or flags byte; the caller writes
    // those.
    void putUtf16(const QString &s)
    {
        for (QChar ch : s)
            put16(ch.unicode());
    }
    // Overwrites four bytes already in the stream, for a value known only after later data is
    // appended.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, data.data() + at); }

private:
    qsizetype mLengthAt = 0;
};

} // namespace tarvo::excel::biff

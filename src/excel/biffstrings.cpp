/*
 * Segments reads a record's data and the CONTINUE records after it as one stream: mPart picks the
 * current part, mOffset the next byte in it, and advance() steps over used-up or empty parts.
 * Integer reads are built from single bytes, so they cross part boundaries freely. chars() instead
 * treats a boundary inside a string as the start of a new flags byte.
 */
#include "excel/biffstrings.h"

namespace tarvo::excel::biff {

bool Segments::atEnd() const
{
    for (qsizetype p = mPart; p < mParts.size(); ++p) {
        // An empty part, or a read position at the end of the current part, is passed over; any
        // byte left anywhere means not at end.
        if ((p == mPart ? mParts[p].size() - mOffset : mParts[p].size()) > 0)
            return false;
    }
    return true;
}

bool Segments::advance()
{
    while (mPart < mParts.size() && mOffset >= mParts[mPart].size()) {
        ++mPart;
        mOffset = 0;
    }
    return mPart < mParts.size();
}

bool Segments::u8(quint8 *v)
{
    if (!advance())
        return false;
    *v = quint8(mParts[mPart][mOffset++]);
    return true;
}

bool Segments::u16(quint16 *v)
{
    // Low byte first; the two bytes may come from different parts.
    quint8 a, b;
    if (!u8(&a) || !u8(&b))
        return false;
    *v = quint16(a | b << 8);
    return true;
}

bool Segments::u32(quint32 *v)
{
    quint16 a, b;
    if (!u16(&a) || !u16(&b))
        return false;
    *v = quint32(a) | quint32(b) << 16;
    return true;
}

bool Segments::skip(quint64 count)
{
    while (count > 0) {
        if (!advance())
            return false;
        // Takes what the current part still holds, then moves on; running out before count reaches
        // 0 fails.
        const quint64 here = quint64(mParts[mPart].size() - mOffset);
        const quint64 n = qMin(here, count);
        mOffset += qsizetype(n);
        count -= n;
    }
    return true;
}

bool Segments::chars(quint32 count, bool wide, QString *out)
{
    out->clear();
    // The reservation is capped, so a false count in the data cannot ask for a huge allocation up
    // front.
    out->reserve(qsizetype(qMin<quint32>(count, 1u << 16)));
    while (count > 0) {
        if (mPart >= mParts.size())
            return false;
        if (mOffset >= mParts[mPart].size()) {
            // The characters go on in the next CONTINUE, which starts with
            // a new flags byte (also when none came before the boundary).
            if (!advance())
                return false;
            // This flags byte sets the width of the characters that follow; bit 0x01 set means
            // 16-bit.
            const quint8 flags = quint8(mParts[mPart][mOffset++]);
            wide = flags & 0x01;
            continue;
        }
        const QByteArrayView part = mParts[mPart];
        const qsizetype width = wide ? 2 : 1;
        // Whole characters only: with wide set and one byte left, available is 0.
        const qsizetype available = (part.size() - mOffset) / width;
        if (available == 0)
            return false; // half a character before the boundary
        const qsizetype n = qMin<qsizetype>(available, count);
        const char *p = part.data() + mOffset;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ch = wide ? char16_t(quint8(p[2 * i]) | quint8(p[2 * i + 1]) << 8)
                                     : char16_t(quint8(p[i]));
            out->append(QChar(ch));
        }
        mOffset += n * width;
        count -= quint32(n);
    }
    return true;
}

bool Segments::string(bool shortCount, bool richExtended, QString *out)
{
    quint32 count = 0;
    if (shortCount) {
        quint8 n;
        if (!u8(&n))
            return false;
        count = n;
    } else {
        quint16 n;
        if (!u16(&n))
            return false;
        count = n;
    }
    quint8 flags;
    if (!u8(&flags))
        return false;
    quint16 runs = 0;
    quint32 extra = 0;
    // When their flag bits are set, the rich-text run count and then the phonetic size come before
    // the characters, in this order.
    if (richExtended && (flags & 0x08) && !u16(&runs))
        return false;
    if (richExtended && (flags & 0x04) && !u32(&extra))
        return false;
    if (!chars(count, flags & 0x01, out))
        return false;
    // Each rich-text run takes 4 bytes, so 2 runs and 10 phonetic bytes skip 18 bytes after the
    // text.
    return skip(quint64(runs) * 4 + extra);
}

} // namespace tarvo::excel::biff

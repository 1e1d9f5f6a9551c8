/*
 * Appends JSON text to the byte buffer mOut: string() encodes UTF-16 text straight into UTF-8 with
 * JSON escapes, and integer() writes decimal digits. string() reserves room for the worst case
 * through reserveTail(), writes through a raw pointer, then truncates mOut to the bytes actually
 * written.
 */
#include "platform/jsonwriter.h"

#include <algorithm>
#include <charconv>

namespace tarvo {

namespace {

char *escapeUnit(char *p, char16_t unit)
{
    static const char hex[] = "0123456789ABCDEF";
    *p++ = '\\';
    *p++ = 'u';
    *p++ = hex[(unit >> 12) & 0xF];
    *p++ = hex[(unit >> 8) & 0xF];
    *p++ = hex[(unit >> 4) & 0xF];
    *p++ = hex[unit & 0xF];
    return p;
}

} // namespace

char *JsonWriter::reserveTail(qsizetype extra)
{
    const qsizetype size = mOut.size();
    // Capacity at least doubles, so repeated small appends rarely copy the buffer; the caller must
    // fill or truncate away the bytes that resize() adds.
    if (mOut.capacity() < size + extra)
        mOut.reserve(std::max(size + extra, mOut.capacity() * 2));
    mOut.resize(size + extra);
    return mOut.data() + size;
}

void JsonWriter::string(QStringView text)
{
    // Worst case: every unit becomes a six-byte "\uXXXX".
    const qsizetype start = mOut.size();
    char *const base = reserveTail(text.size() * 6 + 2);
    char *p = base;
    *p++ = '"';
    const char16_t *u = text.utf16();
    const char16_t *const end = u + text.size();
    while (u < end) {
        const char16_t c = *u++;
        if (c < 0x80) {
            if (c == u'"' || c == u'\\') {
                *p++ = '\\';
                *p++ = char(c);
            } else if (c == u'\n') {
                *p++ = '\\';
                *p++ = 'n';
            } else if (c == u'\r') {
                *p++ = '\\';
                *p++ = 'r';
            } else if (c == u'\t') {
                *p++ = '\\';
                *p++ = 't';
            } else if (c < 0x20 || c == 0x7F) {
                p = escapeUnit(p, c);
            } else {
                *p++ = char(c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && u < end && QChar::isLowSurrogate(*u)) {
            // A valid pair becomes one four-byte sequence, e.g. D83D DE00 gives U+1F600, written
            // as F0 9F 98 80.
            const char32_t cp = QChar::surrogateToUcs4(c, *u++);
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            p = escapeUnit(p, c); // UTF-8 cannot carry a lone surrogate
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    // Drops the unused part of the worst-case reservation.
    mOut.truncate(start + (p - base));
}

void JsonWriter::integer(qint64 value)
{
    // 24 bytes hold the longest value, -9223372036854775808, which is 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    mOut.append(buffer, result.ptr - buffer);
}

} // namespace tarvo

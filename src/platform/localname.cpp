/*
 * Converts file-name bytes to a QString and back so that any byte string survives the round trip.
 * decode first tries a strict UTF-8 decode. Only if that reports an error does it walk the bytes,
 * keeping each valid sequence and turning every other byte into a lone low surrogate based at
 * kEscapeBase. encode reverses this: a name without escapes goes straight to QFile::encodeName,
 * and any other name is rebuilt run by run.
 */
#include "platform/localname.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace tarvo::localname {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    // sequenceLength returns 1 for every byte below 0x80, so only bytes 0x80 to 0xFF are ever
    // escaped and only U+DC80..U+DCFF count as escapes.
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// Length of the valid UTF-8 sequence at p (shortest form, no surrogates, at
// most U+10FFFF), or 0 when the byte at p does not start one.
int sequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char b = p[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so two-byte leads start at 0xC2.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms; after
        // 0xED it must be at most 0x9F, which rules out encoded surrogates.
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        // Likewise, 0xF0 needs a second byte from 0x90 (no overlong form), and 0xF4 one up to 0x8F
        // (nothing above U+10FFFF).
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by end is invalid too. Its lead byte is escaped, and the bytes after it
    // are examined again on their own.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    name.clear();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const int length = sequenceLength(p, end);
        if (length == 0) {
            // Example: byte 0xE9 followed by 'x' has a bad continuation byte, so it becomes U+DCE9
            // and 'x' then decodes as itself.
            name.append(QChar(char16_t(kEscapeBase + *p)));
            ++p;
            continue;
        }
        name.append(QString::fromUtf8(reinterpret_cast<const char *>(p), length));
        p += length;
    }
    return name;
}

QByteArray encode(const QString &name)
{
    const auto escaped = [](QChar c) { return isEscape(c.unicode()); };
    // A name with no escapes is ordinary text and is encoded as QFile encodes any file name.
    if (std::none_of(name.cbegin(), name.cend(), escaped))
        return QFile::encodeName(name);
    QByteArray bytes;
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = name.at(i);
        // A lone low surrogate is an escaped byte; one after a high surrogate
        // is half of a real character.
        if (isEscape(c.unicode()) && (i == 0 || !name.at(i - 1).isHighSurrogate())) {
            bytes.append(char(c.unicode() - kEscapeBase));
            continue;
        }
        qsizetype j = i + 1;
        // The run of ordinary text ends just before the next lone escape. It is converted to UTF-8
        // in one piece, so surrogate pairs inside it stay together.
        while (j < size && !(isEscape(name.at(j).unicode()) && !name.at(j - 1).isHighSurrogate()))
            ++j;
        bytes.append(QStringView(name).sliced(i, j - i).toUtf8());
        // Steps back one because the loop's ++i then lands on j, the escape that ended the run.
        i = j - 1;
    }
    return bytes;
}

} // namespace tarvo::localname

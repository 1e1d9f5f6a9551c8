/*
 * Implements the pull reader over a borrowed byte range: mPos walks mData forward, and each read
 * method skips whitespace, checks the bytes it expects and advances. The first mismatch throws
 * Error through failAt(). Strings take a fast path that decodes the raw bytes in one step and
 * switch to slowString() at the first backslash; both paths check UTF-8 with validateUtf8(). The
 * constructor stores only the view's pointer and size, so the caller must keep the bytes alive
 * while the reader is used.
 */
#include "platform/jsonreader.h"

#include <cstring>

namespace tarvo {

namespace {

// Quotes one byte for an error message, e.g. ']' becomes "']'".
QString shown(char c)
{
    return QStringLiteral("'%1'").arg(QLatin1Char(c));
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// QString::fromUtf8() drops a byte order mark at the start; inside a text it
// is a character like any other and must come back.
QString decodeUtf8(const char *data, qsizetype size)
{
    qsizetype marks = 0;
    // Counts consecutive marks at the very start, e.g. the six bytes EF BB BF EF BB BF give marks
    // = 2. Each mark becomes one U+FEFF ahead of the rest, so fromUtf8() never sees a leading mark
    // to drop.
    while (size - 3 * marks >= 3 && std::memcmp(data + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(data, size);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(data + 3 * marks, size - 3 * marks);
}

} // namespace

JsonReader::JsonReader(QByteArrayView utf8) : mData(utf8.data()), mSize(utf8.size())
{
    // Only a mark at the very start of the document is skipped; a mark inside a string is kept by
    // decodeUtf8().
    if (mSize >= 3 && std::memcmp(mData, "\xEF\xBB\xBF", 3) == 0)
        mPos = 3;
}

void JsonReader::failAt(qsizetype offset, const QString &message) const
{
    // truncated is set when the offset lies at or past the end, so a caller can tell cut-off input
    // from wrong input.
    throw Error{offset, message, offset >= mSize};
}

void JsonReader::fail(const QString &message) const
{
    failAt(mPos, message);
}

void JsonReader::skipSpace()
{
    while (mPos < mSize) {
        const char c = mData[mPos];
        // Only the four JSON whitespace bytes count; any other byte, a form feed included, ends
        // the skip.
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++mPos;
    }
}

char JsonReader::next(const char *expected)
{
    skipSpace();
    // Running out of input throws at mSize, which marks the error as truncated.
    if (mPos >= mSize)
        fail(QStringLiteral("应为 %1").arg(QLatin1String(expected)));
    return mData[mPos++];
}

JsonReader::Kind JsonReader::peek()
{
    skipSpace();
    if (mPos >= mSize)
        return Kind::End;
    // Only the first byte is looked at; boolean() checks whether a 't' really starts "true" when
    // the value is read.
    switch (mData[mPos]) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Bool;
    case 'n':
        return Kind::Null;
    default:
        break;
    }
    const char c = mData[mPos];
    return (c == '-' || (c >= '0' && c <= '9')) ? Kind::Number : Kind::Invalid;
}

void JsonReader::enter(char open)
{
    // The position is taken after the whitespace but before next() consumes the byte, so a wrong
    // byte is reported where it stands.
    const qsizetype at = (skipSpace(), mPos);
    const char expected[2] = {open, 0};
    if (next(expected) != open)
        failAt(at, QStringLiteral("应为 %1").arg(shown(open)));
}

bool JsonReader::leaveIfEmpty(char close)
{
    skipSpace();
    if (mPos < mSize && mData[mPos] == close) {
        ++mPos;
        return true;
    }
    return false;
}

bool JsonReader::more(char close)
{
    const qsizetype at = (skipSpace(), mPos);
    // At the end of the input, next() throws with a message naming both accepted bytes.
    const char c = next(close == ']' ? "',' 或 ']'" : "',' 或 '}'");
    if (c == ',')
        return true;
    if (c == close)
        return false;
    failAt(at, QStringLiteral("应为 ',' 或 %1").arg(shown(close)));
}

QString JsonReader::key()
{
    QString name = string();
    const qsizetype at = (skipSpace(), mPos);
    if (next("':'") != ':')
        failAt(at, QStringLiteral("应为 ':'"));
    return name;
}

// Length of the UTF-8 sequence starting at `at` (a byte >= 0x80); refuses
// overlong forms, surrogates and code points above U+10FFFF (RFC 3629).
qsizetype JsonReader::validateUtf8(qsizetype at) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(mData);
    const unsigned char lead = p[at];
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // low and high narrow the range of the second byte only. E0 needs A0..BF and F0 needs 90..BF,
    // which refuses overlong forms; ED stops at 9F to refuse surrogates, and F4 stops at 8F to
    // stay at or below U+10FFFF. C0, C1, F5 and above, and stray continuation bytes fail as leads.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        failAt(at, QStringLiteral("不是有效的 UTF-8 文本"));
    }
    for (qsizetype i = 1; i < length; ++i) {
        // A sequence cut off by the end of input is reported at mSize, so it counts as truncated.
        if (at + i >= mSize)
            failAt(mSize, QStringLiteral("字符串没有结束"));
        const unsigned char c = p[at + i];
        const bool ok = i == 1 ? (c >= low && c <= high) : isContinuation(c);
        if (!ok)
            failAt(at, QStringLiteral("不是有效的 UTF-8 文本"));
    }
    return length;
}

// string = '"' { unescaped | '\' escape } '"'
// Most texts have no escapes: they become one fromUtf8() call on the bytes.
QString JsonReader::string()
{
    return string(nullptr, 0);
}

QString JsonReader::string(TextPool &pool, int poolColumn)
{
    return string(&pool, poolColumn);
}

QString JsonReader::string(TextPool *pool, int poolColumn)
{
    // Scans unescaped text while checking it. At the closing quote, the raw bytes between the
    // quotes go to the pool together with a decoder, or are decoded directly.
    const qsizetype at = (skipSpace(), mPos);
    if (next("字符串") != '"')
        failAt(at, QStringLiteral("应为字符串"));
    const qsizetype begin = mPos;
    while (mPos < mSize) {
        const auto c = static_cast<unsigned char>(mData[mPos]);
        if (c == '"') {
            const QByteArrayView raw(mData + begin, mPos - begin);
            ++mPos;
            if (pool)
                return pool->take(poolColumn, raw, [](QByteArrayView b) { return decodeUtf8(b.data(), b.size()); });
            return decodeUtf8(raw.data(), raw.size());
        }
        // At the first backslash, slowString() takes over from this byte; the bytes from begin
        // have already been checked and are decoded there as the first run.
        if (c == '\\')
            return slowString(begin);
        if (c < 0x20)
            fail(QStringLiteral("字符串中有控制字符"));
        // Bytes from 0x80 up are skipped by the length of their checked sequence, e.g. 3 for E4 B8
        // AD.
        mPos += c < 0x80 ? 1 : validateUtf8(mPos);
    }
    fail(QStringLiteral("字符串没有结束"));
}

// escape = '"' | '\' | '/' | 'b' | 'f' | 'n' | 'r' | 't' | 'u' hex hex hex hex
QString JsonReader::slowString(qsizetype begin)
{
    QString text;
    // run is the start of the unescaped bytes not yet added to text. flush() decodes run..mPos
    // through decodeUtf8(), so a U+FEFF right after an escape is kept.
    qsizetype run = begin;
    auto flush = [&] {
        text += decodeUtf8(mData + run, mPos - run);
    };
    while (mPos < mSize) {
        const auto c = static_cast<unsigned char>(mData[mPos]);
        if (c == '"') {
            flush();
            ++mPos;
            return text;
        }
        if (c < 0x20)
            fail(QStringLiteral("字符串中有控制字符"));
        if (c >= 0x80) {
            mPos += validateUtf8(mPos);
            continue;
        }
        if (c != '\\') {
            ++mPos;
            continue;
        }
        flush();
        // A backslash as the last byte leaves the loop and is reported as an unended string.
        if (++mPos >= mSize)
            break;
        const char e = mData[mPos++];
        switch (e) {
        case '"': text += u'"'; break;
        case '\\': text += u'\\'; break;
        case '/': text += u'/'; break;
        case 'b': text += u'\b'; break;
        case 'f': text += u'\f'; break;
        case 'n': text += u'\n'; break;
        case 'r': text += u'\r'; break;
        case 't': text += u'\t'; break;
        case 'u': text += QChar(char16_t(hexEscape())); break;
        default:
            failAt(mPos - 1, QStringLiteral("无效的转义字符"));
        }
        run = mPos;
    }
    fail(QStringLiteral("字符串没有结束"));
}

char32_t JsonReader::hexEscape()
{
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (mPos >= mSize)
            fail(QStringLiteral("字符串没有结束"));
        const char h = mData[mPos];
        int digit = -1;
        if (h >= '0' && h <= '9')
            digit = h - '0';
        else if (h >= 'a' && h <= 'f')
            digit = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            digit = h - 'A' + 10;
        if (digit < 0)
            fail(QStringLiteral("无效的 \\u 转义"));
        // Takes exactly four hex digits in either case, e.g. "00e9" gives 0xE9, so the result
        // never exceeds 0xFFFF.
        value = value * 16 + char32_t(digit);
        ++mPos;
    }
    return value;
}

// integer = [ '-' ] ( '0' | digit19 { digit } )
qint64 JsonReader::integer(qint64 min, qint64 max, const char *what)
{
    skipSpace();
    const qsizetype at = mPos;
    const QString name = QString::fromUtf8(what);
    if (peek() != Kind::Number) {
        if (mPos >= mSize)
            fail(QStringLiteral("应为%1").arg(name));
        fail(QStringLiteral("%1应为整数").arg(name));
    }
    const bool negative = mData[mPos] == '-';
    if (negative)
        ++mPos;
    qsizetype digits = 0;
    qint64 value = 0;
    while (mPos < mSize && mData[mPos] >= '0' && mData[mPos] <= '9') {
        // A second digit after a leading 0 is refused, so "0" and "-0" pass but "01" fails.
        if (digits == 1 && value == 0)
            failAt(at, QStringLiteral("%1不能以 0 开头").arg(name));
        // 18 digits always fit in qint64; more are out of any range we accept.
        if (++digits > 18)
            failAt(at, QStringLiteral("%1超出范围").arg(name));
        value = value * 10 + (mData[mPos] - '0');
        ++mPos;
    }
    if (digits == 0) {
        if (mPos >= mSize)
            fail(QStringLiteral("应为%1").arg(name));
        failAt(at, QStringLiteral("%1应为整数").arg(name));
    }
    // No document ends in a number: one that reaches the end was cut off,
    // and its digits are not to be judged.
    if (mPos >= mSize)
        fail(QStringLiteral("%1没有结束").arg(name));
    // A fraction or exponent makes the whole number refused, rather than reading it up to the dot.
    if (mData[mPos] == '.' || mData[mPos] == 'e' || mData[mPos] == 'E')
        failAt(at, QStringLiteral("%1应为整数").arg(name));
    if (negative)
        value = -value;
    // The sign is applied before the range check, e.g. "-5" with min 0 fails and the message shows
    // -5.
    if (value < min || value > max)
        failAt(at, QStringLiteral("%1超出范围 (%2 - %3): %4").arg(name).arg(min).arg(max).arg(value));
    return value;
}

void JsonReader::expectWord(const char *word)
{
    const qsizetype at = mPos;
    // The word is compared byte by byte and a mismatch is reported at its first byte; whatever
    // follows the word is left to the next read.
    for (const char *w = word; *w; ++w) {
        if (mPos >= mSize)
            fail(QStringLiteral("应为 %1").arg(QLatin1String(word)));
        if (mData[mPos] != *w)
            failAt(at, QStringLiteral("应为 %1").arg(QLatin1String(word)));
        ++mPos;
    }
}

bool JsonReader::boolean()
{
    skipSpace();
    if (mPos < mSize && mData[mPos] == 't') {
        expectWord("true");
        return true;
    }
    if (mPos < mSize && mData[mPos] == 'f') {
        expectWord("false");
        return false;
    }
    fail(QStringLiteral("应为 true 或 false"));
}

bool JsonReader::nullValue()
{
    skipSpace();
    // Any byte other than 'n' leaves the position after the skipped whitespace, so the caller can
    // read another kind.
    if (mPos >= mSize || mData[mPos] != 'n')
        return false;
    expectWord("null");
    return true;
}

void JsonReader::end()
{
    skipSpace();
    // Trailing whitespace is allowed; any other byte is an error.
    if (mPos < mSize)
        fail(QStringLiteral("数据结束后还有多余的内容"));
}

} // namespace tarvo

/*
 * Reads, decodes and writes CSV text. Reader walks the UTF-16 buffer with raw pointers, handing
 * each field to a sink and counting lines for its error messages; parse() gathers the records into
 * a Table. decode() chooses the encoding from a byte-order mark, or else tries UTF-8 and then GBK.
 * appendFields() measures each record before writing it into the output in place, and write()
 * joins the records and converts them to UTF-8.
 */
#include "platform/csv.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>

namespace tarvo::csv {

Reader::Reader(QStringView text)
    : mP(reinterpret_cast<const char16_t *>(text.utf16())), mEnd(mP + text.size())
{
}

bool Reader::next(QStringList &fields)
{
    fields.clear();
    const bool read = next([&](qsizetype, QStringView field) {
        // An empty field is stored as a null QString instead of allocating an empty copy.
        fields.append(field.isEmpty() ? QString() : field.toString());
    });
    // The list is cleared on failure, so a caller never sees a partial record.
    if (!read)
        fields.clear();
    return read;
}

bool Reader::next(const FieldSink &take)
{
    // Once an error is set, every later call returns false, even if text remains.
    if (mP == mEnd || failed())
        return false;
    // Set before any field is read, so a record whose quoted fields span several lines reports the
    // line it starts on.
    mRecordLine = mLine;
    const char16_t *const end = mEnd;
    const char16_t *p = mP;
    qsizetype count = 0;
    while (true) {
        // One field; p is at its first character.
        if (p < end && *p == u'"') {
            // Kept so the unclosed-quote message names the line where the quote opened, not where
            // the text ended.
            const int quoteLine = mLine;
            mQuoted.clear();
            ++p;
            while (true) {
                const char16_t *q = p;
                // Line breaks inside quotes are part of the field but still advance mLine, so
                // later line numbers stay right.
                while (q < end && *q != u'"') {
                    if (*q == u'\n')
                        ++mLine;
                    ++q;
                }
                if (q == end) {
                    mError = QStringLiteral("第 %1 行的引号没有结束").arg(quoteLine);
                    // Moving to the end stops any further reading.
                    mP = end;
                    return false;
                }
                mQuoted.append(QStringView(p, q));
                p = q + 1;
                // The text "a""b" yields a, then the doubled quote adds one quote, and the loop
                // continues with b, giving a"b.
                if (p < end && *p == u'"') { // a doubled quote stands for one
                    mQuoted.append(u'"');
                    ++p;
                    continue;
                }
                break;
            }
            // Anything between the closing quote and the separator is kept.
            const char16_t *q = p;
            // The text "ab"cd, yields the field abcd.
            while (q < end && *q != u',' && *q != u'\n' && *q != u'\r')
                ++q;
            if (q != p)
                mQuoted.append(QStringView(p, q));
            p = q;
            // The sink sees mQuoted, which the next quoted field overwrites; this is why a view
            // lives only for the call.
            take(count++, mQuoted);
        } else {
            const char16_t *q = p;
            while (q < end && *q != u',' && *q != u'\n' && *q != u'\r')
                ++q;
            // An unquoted field is a view straight into the source text, with no copy. Any quote
            // inside it stays literal.
            take(count++, QStringView(p, q));
            p = q;
        }
        if (p == end)
            break;
        if (*p == u',') {
            ++p;
            // The limit is checked right after a comma. With a maximum of 3, "a,b,c,d" fails at
            // the third comma before d is read. "a,b,c," fails too, because the empty fourth field
            // counts.
            if (mMaxFields >= 0 && count >= mMaxFields) {
                mError = QStringLiteral("第 %1 行的字段太多（最多 %2 个）").arg(mRecordLine).arg(mMaxFields);
                mP = end;
                return false;
            }
            continue;
        }
        // A line break ends the record; one at the very end starts nothing.
        if (*p == u'\r' && p + 1 < end && p[1] == u'\n')
            ++p;
        ++p;
        ++mLine;
        break;
    }
    mP = p;
    return true;
}

std::optional<Table> parse(QStringView text, QString *error)
{
    Table table;
    Reader reader(text);
    QStringList record;
    // An empty text gives an empty table. The text "\n" gives one record holding one empty field.
    while (reader.next(record))
        table.append(record);
    if (reader.failed()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return table;
}

namespace {

// GBK: ASCII, or a lead byte 0x81-0xFE with a trail byte 0x40-0xFE other
// than 0x7F.
bool isGbk(QByteArrayView data)
{
    // Only checks byte structure: lead bytes 0x81 to 0xFE, each followed by a trail byte. A lone
    // lead byte at the end fails.
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    const auto *end = p + data.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        if (*p == 0x80 || *p == 0xFF || end - p < 2 || p[1] < 0x40 || p[1] == 0x7F || p[1] == 0xFF)
            return false;
        p += 2;
    }
    return true;
}

std::optional<QString> refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

std::optional<QString> decodeUtf(QByteArrayView data, QStringConverter::Encoding encoding, int unit,
                                 const char *name, QString *error)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    // Also refuses a body whose length is not a multiple of the code unit (an odd-length UTF-16
    // body) and decoded text with unpaired surrogates.
    if (data.size() % unit != 0 || decoder.hasError() || !QStringView(text).isValidUtf16())
        return refuse(error, QStringLiteral("文件以 %1 的字节顺序标记开头，内容却不是有效的 %1 文本")
                                 .arg(QLatin1String(name)));
    return text;
}

} // namespace

std::optional<QString> decode(const QByteArray &bytes, QString *error)
{
    const QByteArrayView data(bytes);
    using E = QStringConverter::Encoding;
    // The mark is sliced off before decoding, so it never appears in the text.
    if (data.startsWith("\xEF\xBB\xBF"))
        return decodeUtf(data.sliced(3), E::Utf8, 1, "UTF-8", error);
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so it must be tested
    // first. The explicit length of 4 keeps the zero bytes, which a plain literal would end at.
    if (data.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return decodeUtf(data.sliced(4), E::Utf32LE, 4, "UTF-32", error);
    if (data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return decodeUtf(data.sliced(4), E::Utf32BE, 4, "UTF-32", error);
    if (data.startsWith("\xFF\xFE"))
        return decodeUtf(data.sliced(2), E::Utf16LE, 2, "UTF-16", error);
    if (data.startsWith("\xFE\xFF"))
        return decodeUtf(data.sliced(2), E::Utf16BE, 2, "UTF-16", error);
    QStringDecoder utf8(E::Utf8, QStringDecoder::Flag::Stateless);
    // Pure ASCII is valid UTF-8, so it never reaches the GBK attempt.
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    // A platform converter without GBK yields an invalid decoder, and the bytes are then refused.
    if (gbk.isValid() && isGbk(data)) {
        text = gbk.decode(data);
        // Rejects bytes that are well formed but that the codec could not map.
        if (!gbk.hasError() && !text.contains(QChar::ReplacementCharacter))
            return text;
    }
    return refuse(error, QStringLiteral("文件的编码无法识别：既不是 UTF-8 文本，也不是 GBK 文本"));
}

namespace {

// The quotes a field holds when it must be quoted (it holds a comma, a
// quote, CR or LF), -1 when it goes as it is.
qsizetype quotesToDouble(QStringView field)
{
    qsizetype quotes = 0;
    bool quoted = false;
    for (QChar c : field) {
        // Comma is U+002C, and the quote, CR and LF all lie below it, so higher characters are
        // skipped with one comparison.
        if (c.unicode() > u',')
            continue; // every character that needs quoting lies below
        if (c == u'"') {
            ++quotes;
            quoted = true;
        } else if (c == u',' || c == u'\r' || c == u'\n') {
            quoted = true;
        }
    }
    // The field say "hi" gives 2, so it grows by 2 doubled quotes plus 2 enclosing ones. The field
    // a,b gives 0, and abc gives -1.
    return quoted ? quotes : -1;
}

// Measures the record first and writes it into the text in place: a writer
// of a hundred thousand records would otherwise spend more on appending
// than on its fields.
template <typename Field>
void appendFields(QString &out, const Field *fields, qsizetype count)
{
    QVarLengthArray<qsizetype, 32> quotes(count);
    // The fields a and b,c give 2 + 1 + 1 + (3 + 2) = 9, which is exactly the length of a,"b,c"
    // followed by CRLF. A record of no fields is just CRLF.
    qsizetype size = 2 + (count > 0 ? count - 1 : 0); // CRLF and the commas
    for (qsizetype i = 0; i < count; ++i) {
        quotes[i] = quotesToDouble(fields[i]);
        size += fields[i].size() + (quotes[i] < 0 ? 0 : quotes[i] + 2);
    }
    const qsizetype at = out.size();
    // One resize per record; the rest writes through a pointer into the reserved space.
    out.resize(at + size);
    QChar *o = out.data() + at;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            *o++ = u',';
        const QStringView field(fields[i]);
        if (quotes[i] < 0) {
            o = std::copy(field.begin(), field.end(), o);
            continue;
        }
        *o++ = u'"';
        for (QChar c : field) {
            if (c == u'"')
                *o++ = u'"';
            *o++ = c;
        }
        *o++ = u'"';
    }
    *o++ = u'\r';
    *o = u'\n';
}

} // namespace

void appendRecord(QString &out, const QString *fields, qsizetype count)
{
    appendFields(out, fields, count);
}

void appendRecord(QString &out, const QStringView *fields, qsizetype count)
{
    appendFields(out, fields, count);
}

QByteArray write(const Table &table)
{
    QString out;
    for (const QStringList &record : table)
        appendRecord(out, record.constData(), record.size());
    // Converted once at the end, with no byte-order mark.
    return out.toUtf8();
}

} // namespace tarvo::csv

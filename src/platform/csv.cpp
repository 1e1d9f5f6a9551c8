#include "platform/csv.h"

#include <QStringDecoder>

namespace tarvo::csv {

std::optional<Table> parse(QStringView text, QString *error)
{
    Table table;
    QStringList record;
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = begin + text.size();
    const char16_t *p = begin;
    int line = 1;
    if (p == end)
        return table;
    while (true) {
        // One field; p is at its first character.
        if (p < end && *p == u'"') {
            const int quoteLine = line;
            QString field;
            ++p;
            while (true) {
                const char16_t *q = p;
                while (q < end && *q != u'"') {
                    if (*q == u'\n')
                        ++line;
                    ++q;
                }
                if (q == end) {
                    if (error)
                        *error = QStringLiteral("第 %1 行的引号没有结束").arg(quoteLine);
                    return std::nullopt;
                }
                field.append(QStringView(p, q));
                p = q + 1;
                if (p < end && *p == u'"') { // a doubled quote stands for one
                    field.append(u'"');
                    ++p;
                    continue;
                }
                break;
            }
            // Anything between the closing quote and the separator is kept.
            const char16_t *q = p;
            while (q < end && *q != u',' && *q != u'\n' && *q != u'\r')
                ++q;
            if (q != p)
                field.append(QStringView(p, q));
            p = q;
            record.append(field);
        } else {
            const char16_t *q = p;
            while (q < end && *q != u',' && *q != u'\n' && *q != u'\r')
                ++q;
            record.append(q == p ? QString() : QString(reinterpret_cast<const QChar *>(p), q - p));
            p = q;
        }
        if (p == end) {
            table.append(record);
            break;
        }
        if (*p == u',') {
            ++p;
            continue;
        }
        // A line break ends the record; one at the very end starts nothing.
        if (*p == u'\r' && p + 1 < end && p[1] == u'\n')
            ++p;
        ++p;
        ++line;
        table.append(record);
        record.clear();
        if (p == end)
            break;
    }
    return table;
}

QString decode(const QByteArray &bytes)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    if (gbk.isValid())
        return gbk.decode(data);
    return text;
}

namespace {

bool needsQuotes(const QString &field)
{
    for (QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

void appendRecord(QString &out, const QString *fields, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            out.append(u',');
        const QString &field = fields[i];
        if (!needsQuotes(field)) {
            out.append(field);
            continue;
        }
        out.append(u'"');
        for (QChar c : field) {
            if (c == u'"')
                out.append(u'"');
            out.append(c);
        }
        out.append(u'"');
    }
    out.append(QLatin1StringView("\r\n"));
}

QByteArray write(const Table &table)
{
    QString out;
    for (const QStringList &record : table)
        appendRecord(out, record.constData(), record.size());
    return out.toUtf8();
}

} // namespace tarvo::csv

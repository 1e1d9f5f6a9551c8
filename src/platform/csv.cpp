#include "platform/csv.h"

#include <QStringDecoder>

namespace tarvo::csv {

std::optional<Table> parse(QStringView text, QString *error)
{
    Table table;
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool fieldStarted = false; // the current record has content
    int line = 1;
    int quoteLine = 0;
    const qsizetype n = text.size();
    auto endField = [&] {
        record.append(field);
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        table.append(record);
        record.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field.append(c);
            }
            continue;
        }
        switch (c.unicode()) {
        case u'"':
            if (field.isEmpty()) {
                quoted = true;
                quoteLine = line;
            } else {
                field.append(c);
            }
            fieldStarted = true;
            break;
        case u',':
            endField();
            fieldStarted = true;
            break;
        case u'\r':
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRecord();
            ++line;
            break;
        case u'\n':
            endRecord();
            ++line;
            break;
        default:
            field.append(c);
            fieldStarted = true;
        }
    }
    if (quoted) {
        if (error)
            *error = QStringLiteral("第 %1 行的引号没有结束").arg(quoteLine);
        return std::nullopt;
    }
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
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

QByteArray write(const Table &table)
{
    QString out;
    for (const QStringList &record : table) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                out.append(u',');
            const QString &field = record.at(i);
            if (needsQuotes(field)) {
                out.append(u'"');
                QString escaped = field;
                escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
                out.append(escaped);
                out.append(u'"');
            } else {
                out.append(field);
            }
        }
        out.append(QLatin1String("\r\n"));
    }
    return out.toUtf8();
}

} // namespace tarvo::csv

/*
 * Builds the handbook command's bytes: topic names as one UTF-8 line each, or one topic's header
 * grid followed by its data rows through csv::write. An unknown topic gives nullopt.
 */
#include "cli/handbookcsv.h"

#include "platform/csv.h"
#include "tools/handbook.h"

namespace tarvo::handbookcsv {

QByteArray topicList()
{
    QByteArray out;
    for (const QString &topic : handbook::topics())
        out += topic.toUtf8() + '\n';
    return out;
}

std::optional<QByteArray> topicTable(QStringView topic)
{
    const auto table = handbook::table(topic);
    if (!table)
        return std::nullopt;
    csv::Table records = table->headerGrid();
    records += table->rows;
    return csv::write(records);
}

} // namespace tarvo::handbookcsv

#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace tarvo::handbookcsv {

// The handbook's topic names, one a line in tree order (UTF-8, LF).
QByteArray topicList();

// One topic's table as CSV: its header row or rows (a cell spanned over by
// a header is empty), then the data rows; columns from 1, without the
// row-number column. nullopt when the name is not a topic.
std::optional<QByteArray> topicTable(QStringView topic);

} // namespace tarvo::handbookcsv

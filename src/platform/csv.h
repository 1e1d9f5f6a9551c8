#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace tarvo::csv {

using Table = QVector<QStringList>;

// Parses CSV text (RFC 4180): fields separated by ",", a field in double
// quotes may hold commas, line breaks and doubled quotes; records end with
// CRLF or LF. A final line break does not start another record. A quote
// inside an unquoted field is taken literally. Returns nothing, with the
// reason in *error, when a quoted field is not closed.
std::optional<Table> parse(QStringView text, QString *error = nullptr);

// Decodes file bytes: a UTF-8 byte-order mark is skipped; text that is not
// valid UTF-8 is read as GBK, as spreadsheets on Chinese systems write it.
QString decode(const QByteArray &bytes);

// Writes records as RFC 4180 text in UTF-8 without a byte-order mark: CRLF
// after every record, fields quoted when they hold a comma, a quote, CR or LF.
QByteArray write(const Table &table);

// Appends one record (with its CRLF) to text being built, for writers that
// stream their records instead of building a Table.
void appendRecord(QString &out, const QString *fields, qsizetype count);

} // namespace tarvo::csv

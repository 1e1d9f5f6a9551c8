#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace tarvo::csv {

using Table = QVector<QStringList>;

// Reads CSV text (RFC 4180) one record at a time, so that a reader of
// outside input can check its limits as records arrive instead of after a
// whole table is built: fields separated by ",", a field in double quotes may
// hold commas, line breaks and doubled quotes; records end with CRLF or LF. A
// final line break does not start another record. A quote inside an unquoted
// field is taken literally. A quoted field that is not closed is an error.
class Reader
{
public:
    // The text must outlive the reader.
    explicit Reader(QStringView text);

    // Replaces *fields with the next record. Returns false at the end of the
    // text or on an error (error() then says which).
    bool next(QStringList &fields);
    // The same, handing each field with its index to `take` as it is read,
    // without building a list. The view lives only for the call. On an error
    // some fields of the record may have been handed over already.
    using FieldSink = std::function<void(qsizetype index, QStringView field)>;
    bool next(const FieldSink &take);
    // A record with more fields is an error, caught while it is read: one
    // line of commas cannot fill memory. No limit by default.
    void setMaxFields(qsizetype maxFields) { mMaxFields = maxFields; }
    bool failed() const { return !mError.isEmpty(); }
    const QString &error() const { return mError; }
    // The line (from 1) on which the record last returned starts.
    int recordLine() const { return mRecordLine; }

private:
    const char16_t *mP;
    const char16_t *mEnd;
    int mLine = 1;
    int mRecordLine = 0;
    qsizetype mMaxFields = -1;
    QString mError;
    QString mQuoted; // the field being unquoted, reused from field to field
};

// The whole text as a table; nothing, with the reason in *error, on an error.
std::optional<Table> parse(QStringView text, QString *error = nullptr);

// Decodes file bytes. A byte-order mark names the encoding: UTF-8, UTF-16 or
// UTF-32, either byte order. Without one, the text is UTF-8 when it is valid
// UTF-8, else GBK, as spreadsheets on Chinese systems write it. Bytes that
// are not valid in the encoding taken are refused: nothing, with the reason
// in *error.
std::optional<QString> decode(const QByteArray &bytes, QString *error = nullptr);

// Writes records as RFC 4180 text in UTF-8 without a byte-order mark: CRLF
// after every record, fields quoted when they hold a comma, a quote, CR or LF.
QByteArray write(const Table &table);

// Appends one record (with its CRLF) to text being built, for writers that
// stream their records instead of building a Table.
void appendRecord(QString &out, const QString *fields, qsizetype count);
void appendRecord(QString &out, const QStringView *fields, qsizetype count);

} // namespace tarvo::csv

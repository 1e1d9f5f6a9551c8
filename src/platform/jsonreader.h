#pragma once

#include <QByteArrayView>
#include <QString>

#include "platform/textpool.h"

namespace tarvo {

// A strict pull reader for JSON text in UTF-8 (RFC 8259), driven by the
// caller's schema: the caller asks for the value it expects next and the
// reader either delivers it or throws JsonReader::Error. It builds no tree,
// so memory stays proportional to what the caller keeps.
//
// Strict means: no comments, no trailing commas, no leading zeros, no raw
// control characters or invalid UTF-8 in strings. A UTF-8 byte order mark at
// the start is skipped. Numbers are integers only (the callers store no
// fractions); "\uXXXX" escapes may give lone surrogates, as a QString can hold
// them and the writer produces them for such text.
//
// Objects and arrays are walked like this:
//     reader.enter('[');
//     if (!reader.leaveIfEmpty(']'))
//         do { ... one value ... } while (reader.more(']'));
class JsonReader
{
public:
    enum class Kind { Object, Array, String, Number, Bool, Null, End, Invalid };

    // Thrown on any mismatch; offset is the byte where it was found.
    struct Error {
        qsizetype offset;
        QString message;
        bool truncated; // the text ended before the value was complete
    };

    explicit JsonReader(QByteArrayView utf8);

    // The kind of the next value, without consuming it.
    Kind peek();
    qsizetype offset() const { return mPos; }

    // Consumes the opening bracket '{' or '['.
    void enter(char open);
    // Consumes the closing bracket when the object or array is empty.
    bool leaveIfEmpty(char close);
    // After a value: true after a ',', false after the closing bracket.
    bool more(char close);
    // An object key and its ':'.
    QString key();

    QString string();
    // The same, taking the text from the pool when it has it (texts of
    // the column `poolColumn` of a table).
    QString string(TextPool &pool, int poolColumn);
    qint64 integer(qint64 min, qint64 max, const char *what);
    bool boolean();
    // Consumes a null and returns true, or returns false leaving the input.
    bool nullValue();
    // Only whitespace may follow.
    void end();

    [[noreturn]] void fail(const QString &message) const;

private:
    void skipSpace();
    char next(const char *expected); // the next byte, or a truncation error
    [[noreturn]] void failAt(qsizetype offset, const QString &message) const;
    void expectWord(const char *word);
    QString string(TextPool *pool, int poolColumn);
    QString slowString(qsizetype begin);
    qsizetype validateUtf8(qsizetype at) const; // length of the sequence at `at`
    char32_t hexEscape();

    const char *mData;
    qsizetype mSize;
    qsizetype mPos = 0;
};

} // namespace tarvo

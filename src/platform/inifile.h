#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvo {

// An initialisation file as Windows programs write them: "[Section]" lines
// and "Key=Value" lines. Section and key names are matched without regard to
// case; reads take the first matching section and in it the first matching
// key. Every line that is not touched by a write (comments, blank lines,
// unknown sections, lines without "=") is written back unchanged.
//
// Reading: a UTF-8 byte order mark is skipped; UTF-16 files with a byte order
// mark are read as UTF-16; otherwise the bytes are UTF-8 when they are valid
// UTF-8 and GBK when they are not (files written on a Chinese Windows).
// Writing: always UTF-8 without byte order mark, keeping the line ending the
// file was read with ("\n" for a new file), through a temporary file that
// replaces the old one only when every byte was written.
//
// Values are trimmed of blanks and tabs, and one pair of enclosing double or
// single quotes is removed, as the Windows reader does; the writer quotes a
// value that would otherwise not read back unchanged.
//
// The file is outside input: nothing in it makes the class fail other than
// being unreadable or larger than kMaxFileSize, and every failure is reported
// by a false result and errorString(), which names the file.
class IniFile
{
public:
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    IniFile() = default;

    // Replaces the contents with the file at path; on failure the contents are
    // empty. A missing file is an error too; callers that treat it as empty
    // check for existence first.
    bool load(const QString &path);
    // Replaces the contents with the given bytes (decoded as for a file).
    void loadFromData(const QByteArray &data);
    // Writes the contents to path (UTF-8). On failure the old file stays.
    bool save(const QString &path) const;
    QByteArray toUtf8() const;

    // The reason of the last failed load() or save(); names the file.
    QString errorString() const { return mError; }
    // True when the last loaded bytes were not UTF-8 and were read as GBK.
    bool wasReadAsGbk() const { return mReadAsGbk; }

    bool contains(const QString &section, const QString &key) const;
    bool containsSection(const QString &section) const;
    // The value, or defaultValue when the key is missing. A key that is present
    // with an empty value gives an empty text, not the default.
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // A decimal integer, or hexadecimal after "$" or "0x"; an optional sign.
    // A missing key, an empty or non-numeric value or one out of the int
    // range gives defaultValue.
    int integer(const QString &section, const QString &key, int defaultValue) const;

    // Section names in file order (first spelling, no duplicates) and the keys
    // of the first matching section in file order.
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Changes the first matching key, or appends the key to the first matching
    // section, or appends a new section at the end. Line breaks in the value
    // become blanks, so a value can never add lines. Returns false (and
    // changes nothing) for names that cannot be written as one line: an empty
    // key, a key with "=", a key or section beginning with "[" or ";", or one
    // with a line break or "]" in a section name.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool setInteger(const QString &section, const QString &key, int value);
    // Removes every line of the key in the first matching section.
    void removeKey(const QString &section, const QString &key);
    // Removes the first matching section with all its lines.
    void removeSection(const QString &section);

    // Parses the integer forms accepted by integer().
    static bool parseInteger(QStringView text, int *result);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        QString raw;   // the line as read, or as rebuilt after a write
        QString name;  // section name or key
        QString value; // the value as read (entries only)
    };

    void parse(const QString &text);
    // Index of the first line of the first matching section, or -1; the lines
    // before the first section header form no section.
    int sectionLine(const QString &section) const;
    // One past the last line of the section that starts at index.
    int sectionEnd(int index) const;
    int entryLine(const QString &section, const QString &key) const;

    QVector<Line> mLines;
    QString mEol = QStringLiteral("\n");
    mutable QString mError;
    bool mReadAsGbk = false;
};

} // namespace tarvo

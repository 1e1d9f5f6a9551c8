/*
 * Keeps an INI file as a list of lines. Each line holds its raw text and, for section headers and
 * key=value entries, the parsed name and value, so saving writes back comments, blank lines and
 * unrecognised lines unchanged. load reads the file through inputfile::read, capped at
 * kMaxFileSize. loadFromData decodes the bytes (byte order mark, UTF-8, else GBK), and parse
 * splits them into lines. Lookups ignore case and search only the first section with a matching
 * name. setValue rewrites or inserts a single line, and save always writes UTF-8 with the line
 * ending found at load.
 */
#include "platform/inifile.h"

#include "platform/inputfile.h"
#include "platform/safefile.h"

#include <QDir>
#include <QStringDecoder>

#include <limits>

namespace tarvo {

namespace {

QString shownName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The Windows reader drops one pair of matching quotes around a value.
QString unquote(const QString &value)
{
    // Example: 'abc' and "abc" become abc. "abc' stays unchanged, and so does a lone quote, which
    // is shorter than two characters.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A value can never add lines to the file.
QString oneLine(QString value)
{
    // \r\n is replaced first, so a Windows line break becomes one space rather than two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// The line text of a one-line value, so that reading gives it back unchanged.
QString encodeValue(const QString &value)
{
    // A value is quoted when it starts or ends with white space, which parse would trim, or when
    // unquote would strip it. Example: 'x' is written as "'x'", which parse reads back as 'x'.
    const bool padded = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (padded || unquote(value) != value)
        return u'"' + value + u'"';
    return value;
}

// Tried in order: UTF-8 byte order mark, UTF-16 byte order mark in either byte order, UTF-8
// without a mark, then GBK. readAsGbk is set only in the last case.
QString decode(const QByteArray &data, bool *readAsGbk)
{
    *readAsGbk = false;
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                         : QStringConverter::Utf16BE);
        return utf16(QByteArrayView(data).sliced(2));
    }

    // Stateless makes an incomplete sequence at the end an error too, so truncated UTF-8 also
    // falls through to GBK.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;

    // Not UTF-8: a file written by the Windows program on a Chinese system.
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        return text; // no GBK support in this Qt build; keep the replacement characters
    *readAsGbk = true;
    return gbk(data);
}

bool badName(const QString &name)
{
    // Rejects names that parse could not read back: empty names, names holding a line break, names
    // starting like a section or a comment, and names with white space at either end, which parse
    // trims.
    return name.isEmpty() || name.contains(u'\n') || name.contains(u'\r')
        || name.startsWith(u'[') || name.startsWith(u';') || name.startsWith(u'#')
        || name != name.trimmed();
}

} // namespace

bool IniFile::load(const QString &path)
{
    // All state is reset first, so a failed read leaves an empty file and mError set.
    mLines.clear();
    mEol = QStringLiteral("\n");
    mReadAsGbk = false;
    mError.clear();

    // A regular file only, read to its size: a FIFO in its place cannot
    // stall start-up.
    QByteArray data;
    QString why;
    if (!inputfile::read(path, kMaxFileSize, &data, &why)) {
        mError = QStringLiteral("无法读取文件“%1”：%2").arg(shownName(path), why);
        return false;
    }
    loadFromData(data);
    return true;
}

void IniFile::loadFromData(const QByteArray &data)
{
    mLines.clear();
    mEol = QStringLiteral("\n");
    QString text = decode(data, &mReadAsGbk);
    // Further byte order marks would hide the first line from the parser and
    // come back as a mark in the UTF-8 written.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    parse(text);
}

// Only the first line break decides mEol. Lines end at \n, \r or \r\n, and a final break adds no
// empty line: "a\n" gives one line. A trimmed line that starts with [ and has a later ] is a
// section named by the text up to the last ]. A line with a name before its first = is an entry.
// Every other line keeps only its raw text.
void IniFile::parse(const QString &text)
{
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak > 0 && text.at(firstBreak - 1) == u'\r')
        mEol = QStringLiteral("\r\n");

    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        Line line;
        line.raw = text.mid(pos, end - pos);
        pos = end + 1;
        // \r\n counts as one break, but \n\r counts as two and gives an empty line between.
        if (end < n && text.at(end) == u'\r' && pos < n && text.at(pos) == u'\n')
            ++pos;

        const QString trimmed = line.raw.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.lastIndexOf(u']');
            if (close > 0) {
                line.kind = Kind::Section;
                line.name = trimmed.mid(1, close - 1).trimmed();
            }
        } else if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            const qsizetype eq = trimmed.indexOf(u'=');
            if (eq > 0) {
                line.name = trimmed.left(eq).trimmed();
                if (!line.name.isEmpty()) {
                    line.kind = Kind::Entry;
                    line.value = unquote(trimmed.mid(eq + 1).trimmed());
                }
            }
        }
        mLines.append(std::move(line));
    }
}

QByteArray IniFile::toUtf8() const
{
    QString text;
    for (const Line &line : mLines) {
        // Every line is followed by mEol, so the output ends with a line break even when the input
        // did not.
        text += line.raw;
        text += mEol;
    }
    return text.toUtf8();
}

bool IniFile::save(const QString &path) const
{
    mError.clear();
    return writeFileAtomically(path, toUtf8(), &mError);
}

int IniFile::sectionLine(const QString &section) const
{
    for (int i = 0; i < mLines.size(); ++i) {
        if (mLines[i].kind == Kind::Section && sameName(mLines[i].name, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int index) const
{
    // Returns the index of the next section header, or the line count when the section runs to the
    // end of the file.
    int i = index + 1;
    while (i < mLines.size() && mLines[i].kind != Kind::Section)
        ++i;
    return i;
}

int IniFile::entryLine(const QString &section, const QString &key) const
{
    const int start = sectionLine(section);
    if (start < 0)
        return -1;
    const int end = sectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        if (mLines[i].kind == Kind::Entry && sameName(mLines[i].name, key))
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return entryLine(section, key) >= 0;
}

bool IniFile::containsSection(const QString &section) const
{
    return sectionLine(section) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int i = entryLine(section, key);
    return i < 0 ? defaultValue : mLines[i].value;
}

int IniFile::integer(const QString &section, const QString &key, int defaultValue) const
{
    const int i = entryLine(section, key);
    int result = 0;
    // The default is returned both when the key is missing and when its value is not a valid
    // integer.
    if (i < 0 || !parseInteger(mLines[i].value, &result))
        return defaultValue;
    return result;
}

// Accepts an optional sign, then decimal digits, or hex digits after $ or 0x in any case. The
// running magnitude stops at INT_MAX + 1, so the qint64 never overflows and -2147483648 still
// parses; the final check rejects +2147483648. Example: "-$10" gives -16, and "0x" fails for lack
// of digits.
bool IniFile::parseInteger(QStringView text, int *result)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return false;

    qint64 magnitude = 0;
    for (QChar c : text) {
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
            digit = c.toLower().unicode() - u'a' + 10;
        else
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return false;
    *result = int(value);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : mLines) {
        // Duplicate sections are listed once, in the spelling of their first occurrence.
        if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const int start = sectionLine(section);
    if (start < 0)
        return names;
    const int end = sectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        if (mLines[i].kind == Kind::Entry && !names.contains(mLines[i].name, Qt::CaseInsensitive))
            names.append(mLines[i].name);
    }
    return names;
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // Returns false and changes nothing when either name could not be read back, when the key
    // holds =, or when the section holds ].
    if (badName(key) || key.contains(u'=') || badName(section) || section.contains(u']'))
        return false;

    Line entry;
    entry.kind = Kind::Entry;
    entry.name = key;
    entry.value = oneLine(value);

    const int existing = entryLine(section, key);
    // Only the first matching entry of the first matching section is replaced, in place; any later
    // duplicates stay.
    if (existing >= 0) {
        // Keep the key as the file spells it.
        entry.name = mLines[existing].name;
        entry.raw = entry.name + u'=' + encodeValue(entry.value);
        mLines[existing] = std::move(entry);
        return true;
    }
    entry.raw = entry.name + u'=' + encodeValue(entry.value);

    const int start = sectionLine(section);
    if (start >= 0) {
        // After the section's last entry, so comments and blank lines that
        // precede the next section stay in front of it.
        int at = start + 1;
        const int end = sectionEnd(start);
        for (int i = start + 1; i < end; ++i) {
            if (mLines[i].kind == Kind::Entry)
                at = i + 1;
        }
        mLines.insert(at, std::move(entry));
        return true;
    }

    // A blank line separates the new section unless the file is empty or already ends with a blank
    // line.
    if (!mLines.isEmpty() && !mLines.back().raw.trimmed().isEmpty())
        mLines.append(Line{});
    Line header;
    header.kind = Kind::Section;
    header.name = section;
    header.raw = u'[' + section + u']';
    mLines.append(std::move(header));
    mLines.append(std::move(entry));
    return true;
}

bool IniFile::setInteger(const QString &section, const QString &key, int value)
{
    return setValue(section, key, QString::number(value));
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    const int start = sectionLine(section);
    if (start < 0)
        return;
    // Walks backward so removals do not shift lines yet to be checked. Every duplicate of the key
    // in the first matching section is removed.
    for (int i = sectionEnd(start) - 1; i > start; --i) {
        if (mLines[i].kind == Kind::Entry && sameName(mLines[i].name, key))
            mLines.remove(i);
    }
}

void IniFile::removeSection(const QString &section)
{
    const int start = sectionLine(section);
    // Removes the header and every line up to the next header, including comments and blank lines
    // in front of it. Only the first matching section goes.
    if (start >= 0)
        mLines.remove(start, sectionEnd(start) - start);
}

} // namespace tarvo

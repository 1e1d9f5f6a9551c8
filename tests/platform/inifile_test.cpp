/*
 * Checks IniFile, which reads and edits INI text. Parameterized cases fix the lookup rules: names
 * match without case, blanks are trimmed, outer quotes are dropped, and the first match wins. They
 * also cover comments, every line-end style, byte order marks, UTF-16 and GBK input. Integers may
 * be decimal or $ or 0x hex, and anything else gives the default. Other tests require edits to
 * touch only their own lines and save as UTF-8, and setValue() to refuse names that would not stay
 * on one line. Failed loads and saves must name the file.
 */
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <ostream>

using namespace tarvo;

namespace {

IniFile iniFrom(const QByteArray &bytes)
{
    IniFile ini;
    ini.loadFromData(bytes);
    return ini;
}

// True only when every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

struct ValueCase {
    const char *what;
    QByteArray file;
    const char *section;
    const char *key;
    QString expected; // "<default>" when the default comes back
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.what;
}

class IniValue : public testing::TestWithParam<ValueCase> {};

// Passing "<default>" as the default lets a missing key be told apart from a key with an empty
// value.
TEST_P(IniValue, ReadsAsWindowsDoes)
{
    const ValueCase &c = GetParam();
    const IniFile ini = iniFrom(c.file);
    EXPECT_EQ(ini.value(c.section, c.key, "<default>"), c.expected) << c.what;
}

// Notable cases: a later "[s]" is the same section as [S], so its K is never seen. "[broken" with
// no closing bracket does not end the section, so K is still found under S. A lone CR ends a line.
// Any number of leading UTF-8 byte order marks are skipped. The UTF-16 case is 16 bytes, with
// explicit NULs. NUL bytes inside a value are kept as characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniValue,
    testing::Values(
        ValueCase{"plain", "[System]\nDEK=a.DEK\n", "System", "DEK", "a.DEK"},
        ValueCase{"names without case", "[sYsTeM]\nfontNAME=黑体\n", "System", "FontName", "黑体"},
        ValueCase{"blanks around", "  [ System ]  \n  Key \t=  v 1  \n", "System", "Key", "v 1"},
        ValueCase{"empty value is not the default", "[S]\nK=\n", "S", "K", ""},
        ValueCase{"missing key", "[S]\nK=1\n", "S", "Other", "<default>"},
        ValueCase{"missing section", "[S]\nK=1\n", "T", "K", "<default>"},
        ValueCase{"key of another section", "[S]\n[T]\nK=1\n", "S", "K", "<default>"},
        ValueCase{"double quotes dropped", "[S]\nK=\" a \"\n", "S", "K", " a "},
        ValueCase{"single quotes dropped", "[S]\nK='x'\n", "S", "K", "x"},
        ValueCase{"unmatched quote kept", "[S]\nK=\"x\n", "S", "K", "\"x"},
        ValueCase{"equals in value", "[S]\nK=a=b\n", "S", "K", "a=b"},
        ValueCase{"first key wins", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        ValueCase{"first section wins", "[S]\nA=1\n[s]\nK=2\n", "S", "K", "<default>"},
        ValueCase{"comment line", "[S]\n;K=1\n#K=2\n", "S", "K", "<default>"},
        ValueCase{"key before any section", "K=1\n[S]\n", "S", "K", "<default>"},
        ValueCase{"broken header keeps section", "[S]\n[broken\nK=1\n", "S", "K", "1"},
        ValueCase{"CRLF", "[S]\r\nK=1\r\nL=2\r\n", "S", "L", "2"},
        ValueCase{"CR alone", "[S]\rK=1\rL=2", "S", "L", "2"},
        ValueCase{"UTF-8 BOM", "\xEF\xBB\xBF[S]\nK=宋体\n", "S", "K", "宋体"},
        ValueCase{"repeated BOM", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "1"},
        ValueCase{"UTF-16 LE BOM", QByteArray("\xFF\xFE[\0S\0]\0\n\0K\0=\0" "1\0", 16), "S", "K", "1"},
        ValueCase{"GBK bytes", "[S]\nK=\xBA\xDA\xCC\xE5\n", "S", "K", "黑体"},
        ValueCase{"NUL bytes", QByteArray("[S]\nK=a\0b\n", 10), "S", "K", QString(QChar(u'a')) + QChar(0) + u'b'}),
    [](const testing::TestParamInfo<ValueCase> &info) {
        // Test names may hold only letters, digits and underscores, so other characters become
        // '_'. The appended index keeps names unique even if two descriptions map to the same
        // string.
        std::string name = info.param.what;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name + "_" + std::to_string(info.index);
    });

struct IntegerCase {
    QByteArray value;
    int expected;
};

void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << '"' << c.value.toStdString() << '"';
}

class IniInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, NonNumericGivesTheDefault)
{
    // -7 is the default passed in, so any case expecting -7 is one where parsing must fail.
    const IniFile ini = iniFrom("[S]\nK=" + GetParam().value + "\n");
    EXPECT_EQ(ini.integer("S", "K", -7), GetParam().expected) << GetParam().value.constData();
}

// The range is exactly a 32-bit int: 2147483647 and -2147483648 parse, and 2147483648 falls back
// to -7. "$1F" is hex 31 and "0x10" is 16. Blanks around the number are allowed. A trailing
// suffix, a decimal point, a bare "$" or sign, an empty value and full-width digits all give the
// default.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    testing::Values(IntegerCase{"12", 12}, IntegerCase{" -3 ", -3}, IntegerCase{"+4", 4},
                    IntegerCase{"$1F", 31}, IntegerCase{"0x10", 16}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", std::numeric_limits<int>::min()},
                    IntegerCase{"2147483648", -7}, IntegerCase{"99999999999999999999", -7},
                    IntegerCase{"", -7}, IntegerCase{"abc", -7}, IntegerCase{"12abc", -7},
                    IntegerCase{"1.5", -7}, IntegerCase{"$", -7}, IntegerCase{"-", -7},
                    IntegerCase{"\xEF\xBC\x91\xEF\xBC\x92", -7} /* full-width 12 */));

TEST(IniFile, MissingIntegerKeyGivesTheDefault)
{
    EXPECT_EQ(iniFrom("[S]\n").integer("S", "K", 19), 19);
}

TEST(IniFile, WritingKeepsEveryLineItDoesNotChange)
{
    const QByteArray original =
        "; written by hand\r\n"
        "[File]\r\n"
        "1=1 D:\\a.Fac\r\n"
        "\r\n"
        "[System]\r\n"
        "FontName=宋体\r\n"
        "odd line without equals\r\n"
        "RowHigh = 19\r\n"
        "\r\n"
        "; before PageInfo\r\n"
        "[PageInfo]\r\n"
        "Top=10\r\n";
    // The file uses CRLF line ends, and the edited output keeps them.
    IniFile ini = iniFrom(original);

    // The key matches without case, so the existing RowHigh line is rewritten in place. It keeps
    // its file spelling but loses the blanks around '='.
    EXPECT_TRUE(ini.setValue("system", "ROWHIGH", "22"));     // existing key, other spelling
    // The new key goes right after the section's last key line, before its trailing blank line.
    EXPECT_TRUE(ini.setInteger("SYSTEM", "SaveTime", 5));      // new key in an existing section
    // A new section is appended at the end after a blank line.
    EXPECT_TRUE(ini.setValue("Color", "SUN", "$0066CCFF"));    // new section
    // Removing Top leaves an empty [PageInfo] header in place.
    ini.removeKey("PageInfo", "top");

    const QByteArray expected =
        "; written by hand\r\n"
        "[File]\r\n"
        "1=1 D:\\a.Fac\r\n"
        "\r\n"
        "[System]\r\n"
        "FontName=宋体\r\n"
        "odd line without equals\r\n"
        "RowHigh=22\r\n"
        "SaveTime=5\r\n"
        "\r\n"
        "; before PageInfo\r\n"
        "[PageInfo]\r\n"
        "\r\n"
        "[Color]\r\n"
        "SUN=$0066CCFF\r\n";
    EXPECT_EQ(ini.toUtf8(), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("BrindoConfig.ini");
    ASSERT_TRUE(ini.save(path)) << ini.errorString().toStdString();
    EXPECT_EQ(readFile(path), expected);

    IniFile again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.integer("System", "RowHigh", 0), 22);
    EXPECT_EQ(again.integer("System", "SaveTime", 0), 5);
    EXPECT_EQ(again.value("File", "1"), "1 D:\\a.Fac");
    EXPECT_FALSE(again.contains("PageInfo", "Top"));
    // sections() and keys() return file order and file spelling, whatever spelling the query used.
    EXPECT_EQ(again.sections(), QStringList({"File", "System", "PageInfo", "Color"}));
    EXPECT_EQ(again.keys("system"), QStringList({"FontName", "RowHigh", "SaveTime"}));

    // removeSection() drops the header, its keys and the blank line after them, but keeps the
    // comment above.
    again.removeSection("file");
    EXPECT_FALSE(again.containsSection("File"));
    EXPECT_TRUE(again.toUtf8().startsWith("; written by hand\r\n[System]\r\n"));
}

TEST(IniFile, ValuesReadBackAsWritten)
{
    // Values with outer blanks or outer quotes must read back unchanged, so the writer has to keep
    // them from the reader's trimming and quote dropping.
    const QStringList values = {"", "普通", " padded ", "\"quoted\"", "'single'", "\"", "a=b", "1 D:\\x y.Fac"};
    IniFile ini;
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(ini.setValue("S", QString("K%1").arg(i), values[i]));
    ASSERT_TRUE(ini.setValue("S", "Lines", "a\r\nb\nc\rd"));
    ASSERT_TRUE(ini.setValue("S", "Inject", "x\n[System]\nRecalc=0"));

    const IniFile back = iniFrom(ini.toUtf8());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.value("S", QString("K%1").arg(i), "<missing>"), values[i]) << i;
    // A value cannot span lines: each CR, LF or CRLF reads back as one space. So an injected
    // "[System]" stays inside the value and creates no section.
    EXPECT_EQ(back.value("S", "Lines"), "a b c d");
    EXPECT_EQ(back.value("S", "Inject"), "x [System] Recalc=0");
    EXPECT_FALSE(back.containsSection("System"));
}

TEST(IniFile, RefusesNamesThatCannotBeOneLine)
{
    IniFile ini = iniFrom("[S]\nK=1\n");
    const QByteArray before = ini.toUtf8();
    // Refused keys: empty, containing '=', starting with '[' or ';' or a blank, or containing a
    // line break. Refused section names: empty, containing ']', or containing a line break. None
    // of the refused calls may change the text.
    for (const QString &key : {QString(), QString("a=b"), QString("[x"), QString(";x"), QString("a\nb"), QString(" k")})
        EXPECT_FALSE(ini.setValue("S", key, "v")) << key.toStdString();
    for (const QString &section : {QString(), QString("a]b"), QString("a\nb")})
        EXPECT_FALSE(ini.setValue(section, "K", "v")) << section.toStdString();
    EXPECT_EQ(ini.toUtf8(), before);
}

TEST(IniFile, GbkFileIsReadAndWrittenBackAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("BrindoConfig.ini");
    // "宋体", "D:\定额\土建.DEK" and a comment "；注释" in GBK, with Windows line ends.
    ASSERT_TRUE(writeFile(path, "\xA3\xBB\xD7\xA2\xCA\xCD\r\n[System]\r\nFontName=\xCB\xCE\xCC\xE5\r\n"
                                "DEK=D:\\\xB6\xA8\xB6\xEE\\\xCD\xC1\xBD\xA8.DEK\r\n"));
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // True for these bytes, and false once the file has been saved. The expected bytes show that
    // save writes UTF-8.
    EXPECT_TRUE(ini.wasReadAsGbk());
    EXPECT_EQ(ini.value("System", "FontName"), "宋体");
    EXPECT_EQ(ini.value("System", "DEK"), "D:\\定额\\土建.DEK");

    ASSERT_TRUE(ini.save(path));
    EXPECT_EQ(readFile(path), QByteArray("；注释\r\n[System]\r\nFontName=宋体\r\nDEK=D:\\定额\\土建.DEK\r\n"));
    IniFile again;
    ASSERT_TRUE(again.load(path));
    EXPECT_FALSE(again.wasReadAsGbk());
    EXPECT_EQ(again.value("System", "FontName"), "宋体");
}

TEST(IniFile, UnreadableFilesAreReportedByName)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("缺少.ini");
    const QString folder = dir.filePath("folder.ini");
    const QString huge = dir.filePath("huge.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over kMaxFileSize.
        ASSERT_TRUE(f.resize(IniFile::kMaxFileSize + 1));
    }
    // A FIFO in the file's place is refused at once instead of blocking.
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Each case starts from loaded content. A failed load must name the path in the error and drop
    // that earlier content.
    for (const QString &path : {missing, folder, huge, fifo}) {
        IniFile ini = iniFrom("[S]\nK=1\n");
        EXPECT_FALSE(ini.load(path));
        EXPECT_TRUE(ini.errorString().contains(QDir::toNativeSeparators(path))) << ini.errorString().toStdString();
        EXPECT_FALSE(ini.contains("S", "K"));
    }
}

TEST(IniFile, FailedSaveNamesTheFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString intoMissingFolder = dir.filePath("no/such/folder/a.ini");
    IniFile ini = iniFrom("[S]\nK=1\n");
    // Saving into folders that do not exist fails, and the error names the path.
    EXPECT_FALSE(ini.save(intoMissingFolder));
    EXPECT_TRUE(ini.errorString().contains(QDir::toNativeSeparators(intoMissingFolder)));

    // A folder in the way of the file: the save fails and the folder survives.
    const QString blocked = dir.filePath("blocked.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.ini"));
    EXPECT_FALSE(ini.save(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

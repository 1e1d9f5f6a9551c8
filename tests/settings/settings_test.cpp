/*
 * Checks loadSettings and readSettings against INI files written into a temporary program folder.
 * It covers defaults when the file or a key is missing, how each System key and each Color entry
 * is parsed, how FilePath is resolved, and the process-wide record filled at start-up. The
 * table-driven cases name a field through fields(), which turns every Settings member into text,
 * so one parameterised test covers them all.
 */
#include "settings/settings.h"

#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

using namespace tarvo;

namespace {

// Each field of the record as text, so one table covers them all.
const std::map<std::string, std::function<QString(const Settings &)>> &fields()
{
    // This function-local static is built on first call. Its keys are the names Case::field uses,
    // and booleans map to words so a failure reads plainly.
    static const std::map<std::string, std::function<QString(const Settings &)>> map = {
        {"saveTime", [](const Settings &s) { return QString::number(s.saveTime); }},
        {"saveHint", [](const Settings &s) { return QString::number(s.saveHint); }},
        {"dek", [](const Settings &s) { return s.dek; }},
        {"rowHigh", [](const Settings &s) { return QString::number(s.rowHigh); }},
        {"fontName", [](const Settings &s) { return s.fontName; }},
        {"fontSize", [](const Settings &s) { return QString::number(s.fontSize); }},
        {"toolbar", [](const Settings &s) { return QString(s.symbolToolbarVisible() ? "shown" : "hidden"); }},
        {"printColor", [](const Settings &s) { return QString(s.printRowColors() ? "on" : "off"); }},
        {"recalc", [](const Settings &s) { return QString(s.recalcBeforePrint() ? "on" : "off"); }},
        {"createBak", [](const Settings &s) { return QString::number(s.createBak); }},
        {"printRep", [](const Settings &s) { return QString::number(s.printRep); }},
        {"printDeh", [](const Settings &s) { return QString::number(s.printDeh); }},
        {"feedbackUrl", [](const Settings &s) { return s.feedbackUrl; }},
        {"variable", [](const Settings &s) { return s.variable.text(); }},
        {"amount", [](const Settings &s) { return s.amount.text(); }},
        {"chapter", [](const Settings &s) { return s.chapter.text(); }},
        {"sub", [](const Settings &s) { return s.sub.text(); }},
        {"suj", [](const Settings &s) { return s.suj.text(); }},
        {"sun", [](const Settings &s) { return s.sun.text(); }},
    };
    return map;
}

class SettingsFile : public testing::Test
{
protected:
    // The program folder is the temporary directory, and the default dialog folder is that path
    // with a trailing "/".
    QString programPath() const { return mDir.path() + "/"; }
    ProgramFolder folder() const { return ProgramFolder(mDir.path()); }
    QString configPath() const { return folder().configFile(); }

    // Replaces the config file with the given bytes. An ASSERT inside a void helper returns only
    // from the helper, not from the calling test.
    void write(const QByteArray &bytes)
    {
        QFile f(configPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // loadSettings returns an empty string on success or a message describing the problem. The
    // helper hands that message out only when asked.
    Settings load(QString *problem = nullptr)
    {
        Settings s;
        const QString p = loadSettings(configPath(), folder(), &s);
        if (problem)
            *problem = p;
        return s;
    }

    QTemporaryDir mDir;
};

struct Case {
    const char *what;
    // A default-constructed, null array means no file. QByteArray("") is empty but not null, so it
    // writes an empty file.
    QByteArray ini; // nullptr: no file at all
    const char *field;
    QString expected;
};

// gtest prints each parameter through this overload, so a failing case names its label, field and
// file contents.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.what << " / " << c.field << " <- " << (c.ini.isNull() ? "(no file)" : c.ini.toStdString());
}

class SettingsTable : public SettingsFile, public testing::WithParamInterface<Case> {};

TEST_P(SettingsTable, ReadsTheField)
{
    const Case &c = GetParam();
    if (!c.ini.isNull())
        write(c.ini);
    ASSERT_TRUE(fields().count(c.field)) << c.field;
    EXPECT_EQ(fields().at(c.field)(load()), c.expected) << c.what;
}

// Default-constructed and therefore null, so cases using it write no file.
const QByteArray kNoFile;

// Wraps a line in a section header with Windows line ends. It relies on string literal
// concatenation, so the argument must be a literal.
#define SYS(text) QByteArray("[System]\r\n" text "\r\n")
#define COLOR(text) QByteArray("[Color]\r\n" text "\r\n")

// A missing file, an empty file or a section without the key all give the built-in defaults.
INSTANTIATE_TEST_SUITE_P(
    Defaults, SettingsTable,
    testing::Values(
        Case{"no file", kNoFile, "fontName", "宋体"},
        Case{"no file", kNoFile, "fontSize", "9"},
        Case{"no file", kNoFile, "rowHigh", "19"},
        Case{"no file", kNoFile, "toolbar", "shown"},
        Case{"no file", kNoFile, "recalc", "on"},
        Case{"no file", kNoFile, "printColor", "off"},
        Case{"no file", kNoFile, "saveTime", "0"},
        Case{"no file", kNoFile, "dek", ""},
        Case{"no file", kNoFile, "feedbackUrl", ""},
        Case{"no file", kNoFile, "variable", "$0000FF00"},
        Case{"no file", kNoFile, "amount", "$0000FFFF"},
        Case{"no file", kNoFile, "chapter", "$00FFFF00"},
        Case{"no file", kNoFile, "sub", "$0000FF00"},
        Case{"no file", kNoFile, "suj", "$FF000018"},
        Case{"no file", kNoFile, "sun", "$0066CCFF"},
        Case{"empty file", "", "fontName", "宋体"},
        Case{"other keys only", SYS("SaveTime=5"), "rowHigh", "19"},
        Case{"other keys only", SYS("SaveTime=5"), "suj", "$FF000018"}));

// Numeric keys fall back to their defaults on any text that is not a number, and text values are
// trimmed. ToolBarSign hides the toolbar only for a trimmed "0", so "00" and an empty value still
// show it. PrintColor is on for anything but "0", while Recalc is on only for "1". As a result, an
// empty Recalc turns it off even though a missing key leaves it on. Section and key names ignore
// case, and a GBK-encoded file is read too.
INSTANTIATE_TEST_SUITE_P(
    System, SettingsTable,
    testing::Values(
        Case{"read", SYS("SaveTime=10"), "saveTime", "10"},
        Case{"read", SYS("SaveHint=1"), "saveHint", "1"},
        Case{"read", SYS("DEK=D:\\定额\\2008.DEK"), "dek", "D:\\定额\\2008.DEK"},
        Case{"read", SYS("RowHigh=25"), "rowHigh", "25"},
        Case{"read", SYS("FontName=黑体"), "fontName", "黑体"},
        Case{"read", SYS("FontSize=12"), "fontSize", "12"},
        Case{"read", SYS("CreateBak=1"), "createBak", "1"},
        Case{"read", SYS("PrintRep=1"), "printRep", "1"},
        Case{"read", SYS("PrintDeh=1"), "printDeh", "1"},
        Case{"read", SYS("FeedbackUrl= https://a.cn/Advice/Message.asp "), "feedbackUrl",
             "https://a.cn/Advice/Message.asp"},
        Case{"dialog writes empty when off", SYS("SaveTime="), "saveTime", "0"},
        Case{"non-numeric", SYS("RowHigh=abc"), "rowHigh", "19"},
        Case{"non-numeric", SYS("FontSize=9pt"), "fontSize", "9"},
        Case{"non-numeric", SYS("SaveTime=五"), "saveTime", "0"},
        Case{"non-numeric", SYS("CreateBak=yes"), "createBak", "0"},
        Case{"toolbar 0", SYS("ToolBarSign=0"), "toolbar", "hidden"},
        Case{"toolbar 1", SYS("ToolBarSign=1"), "toolbar", "shown"},
        Case{"toolbar empty", SYS("ToolBarSign="), "toolbar", "shown"},
        Case{"toolbar other", SYS("ToolBarSign=no"), "toolbar", "shown"},
        Case{"toolbar 00", SYS("ToolBarSign=00"), "toolbar", "shown"},
        Case{"toolbar blanks trimmed", SYS("ToolBarSign = 0 "), "toolbar", "hidden"},
        Case{"only 0 is off", SYS("PrintColor=yes"), "printColor", "on"},
        Case{"only 0 is off", SYS("PrintColor=0"), "printColor", "off"},
        Case{"only 0 is off", SYS("PrintColor="), "printColor", "on"},
        Case{"only 1 is on", SYS("Recalc=yes"), "recalc", "off"},
        Case{"only 1 is on", SYS("Recalc=1"), "recalc", "on"},
        Case{"only 1 is on", SYS("Recalc="), "recalc", "off"},
        Case{"names without case", "[SYSTEM]\nfontname=黑体\n", "fontName", "黑体"},
        Case{"names without case", "[system]\nROWHIGH=30\n", "rowHigh", "30"},
        Case{"GBK file", "[System]\r\nFontName=\xBA\xDA\xCC\xE5\r\n", "fontName", "黑体"},
        Case{"GBK file", "[System]\r\nDEK=D:\\\xB6\xA8\xB6\xEE.DEK\r\nRowHigh=21\r\n", "dek", "D:\\定额.DEK"}));

// Every accepted form is stored and shown as "$" plus eight upper-case digits: $-hex in any case
// with up to eight digits, 0x hex, decimal, or a cl identifier. Red is $000000FF because the low
// byte is red. A negative decimal is taken as 32 bits: -16777192 plus 2^32 is 4278190104, which is
// $FF000018. Anything that fails to parse, exceeds 32 bits, has an unaccepted top byte or names an
// unknown system index keeps the default. A bad entry does not stop later keys from being read.
INSTANTIATE_TEST_SUITE_P(
    Colors, SettingsTable,
    testing::Values(
        Case{"dialog form", COLOR("Variable=$000000FF"), "variable", "$000000FF"},
        Case{"lower-case hex", COLOR("Amount=$00ff00ff"), "amount", "$00FF00FF"},
        Case{"short hex", COLOR("Amount=$FF"), "amount", "$000000FF"},
        Case{"0x hex", COLOR("Amount=0x00FF0000"), "amount", "$00FF0000"},
        Case{"decimal red", COLOR("Chapter=255"), "chapter", "$000000FF"},
        Case{"identifier red", COLOR("Chapter=clRed"), "chapter", "$000000FF"},
        Case{"identifier any case", COLOR("SUB=CLLIME"), "sub", "$0000FF00"},
        Case{"identifier", COLOR("SUB=clMoneyGreen"), "sub", "$00C0DCC0"},
        Case{"system identifier", COLOR("SUN=clInfoBk"), "sun", "$FF000018"},
        Case{"system identifier", COLOR("SUN=clBtnFace"), "sun", "$FF00000F"},
        Case{"system number", COLOR("SUN=$FF000005"), "sun", "$FF000005"},
        Case{"older system number", COLOR("SUN=$80000018"), "sun", "$80000018"},
        Case{"negative decimal", COLOR("SUN=-16777192"), "sun", "$FF000018"},
        Case{"names without case", "[color]\nvariable=clAqua\n", "variable", "$00FFFF00"},
        Case{"empty keeps default", COLOR("Variable="), "variable", "$0000FF00"},
        Case{"garbage keeps default", COLOR("Amount=黄色"), "amount", "$0000FFFF"},
        Case{"unknown identifier", COLOR("Amount=clNone"), "amount", "$0000FFFF"},
        Case{"too long", COLOR("Amount=$100000000"), "amount", "$0000FFFF"},
        Case{"too big", COLOR("Amount=4294967296"), "amount", "$0000FFFF"},
        Case{"bad top byte", COLOR("Amount=$1FFFFFFF"), "amount", "$0000FFFF"},
        Case{"unknown system index", COLOR("Amount=$FF000019"), "amount", "$0000FFFF"},
        Case{"later colours still read", COLOR("Variable=zzz\r\nSUN=clBlue"), "sun", "$00FF0000"}));

// A missing file is not an error: it gives an empty problem message and is not written out. The
// dialog folder then defaults to the program folder.
TEST_F(SettingsFile, MissingFileIsNotCreatedAndTheDialogsStartInTheProgramFolder)
{
    QString problem;
    const Settings s = load(&problem);
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(s.filePath, programPath());
    EXPECT_FALSE(QFile::exists(configPath()));
}

// A FilePath naming an existing folder is kept as written. A Windows-style path, an empty value, a
// missing folder or the config file itself all fall back to the program folder. The last bad entry
// is a whole file and is written as it stands because it starts with "[".
TEST_F(SettingsFile, FilePathMustNameAnExistingFolder)
{
    const QString existing = mDir.path() + "/工程";
    ASSERT_TRUE(QDir().mkdir(existing));
    write(("[System]\nFilePath=" + existing + "\n").toUtf8());
    EXPECT_EQ(load().filePath, existing);

    for (const QByteArray &bad : {QByteArray("D:\\工程\\"), QByteArray(""), QByteArray("/no/such/folder"),
                                  ("[System]\nFilePath=" + configPath()).toUtf8()}) {
        write(bad.startsWith('[') ? bad : "[System]\nFilePath=" + bad + "\n");
        EXPECT_EQ(load().filePath, programPath()) << bad.constData();
    }
}

TEST_F(SettingsFile, UnreadableFileGivesDefaultsAndAMessageNamingIt)
{
    // Putting a directory at the config path makes the file unreadable. Defaults still load, and
    // the message names the path with native separators.
    ASSERT_TRUE(QDir().mkdir(configPath()));
    QString problem;
    const Settings s = load(&problem);
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(configPath()))) << problem.toStdString();
    EXPECT_EQ(s.fontName, "宋体");
    EXPECT_EQ(s.filePath, programPath());
}

TEST_F(SettingsFile, StartUpFillsTheProcessWideRecord)
{
    write("[System]\nRowHigh=23\n[Color]\nSUN=clRed\n");
    // The single-argument loadSettings reads the program folder's config file into
    // Settings::instance(). The record is reset before and after so no other test sees these
    // values. clRed is stored as 0x0000FF, with red in the low byte.
    Settings::instance() = Settings();
    EXPECT_TRUE(loadSettings(folder()).isEmpty());
    EXPECT_EQ(Settings::instance().rowHigh, 23);
    EXPECT_EQ(Settings::instance().sun, WinColor(0x0000FF));
    EXPECT_EQ(Settings::instance().filePath, programPath());
    Settings::instance() = Settings();
}

TEST(ReadSettings, WorksOnTheIniContentsAlone)
{
    // readSettings works from parsed INI contents with no folder, so it cannot check FilePath
    // against the disk.
    IniFile ini;
    ini.loadFromData("[System]\nPrintColor=1\nFilePath=relative\n");
    const Settings s = readSettings(ini);
    EXPECT_TRUE(s.printRowColors());
    EXPECT_EQ(s.filePath, "relative"); // resolving is left to the caller
}

} // namespace

// The recent-file list: order, the limit of ten, captions, and its keys in
// the configuration file.

#include "qtprinters.h"

#include "app/recentfiles.h"
#include "platform/inifile.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// Tests RecentFiles: newest-first ordering, moving a re-added path to the top, the ten-entry
// limit, numbered menu captions and reading and writing the list in an IniFile. names() turns
// UTF-8 literals into the QStringList that paths() is compared with. Each test builds its own
// RecentFiles, so no state is shared between them.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *s : list)
        result.append(QString::fromUtf8(s));
    return result;
}

TEST(RecentFilesTest, NewestFirstMoveToTopAndTheEleventhPushesTheOldestOut)
{
    RecentFiles recent;
    for (const char *path : {"a", "b", "c"})
        recent.add(QString::fromLatin1(path));
    EXPECT_EQ(recent.paths(), names({"c", "b", "a"}));
    // Re-adding "a" moves it from last to first instead of adding a duplicate entry.
    recent.add(QStringLiteral("a"));
    EXPECT_EQ(recent.paths(), names({"a", "c", "b"}));
    // Exact comparison: another letter case is another entry.
    recent.add(QStringLiteral("A"));
    // Adding "A" gives a fourth entry.
    EXPECT_EQ(recent.paths(), names({"A", "a", "c", "b"}));

    RecentFiles full;
    for (int i = 1; i <= 10; ++i)
        full.add(QString::number(i));
    EXPECT_EQ(full.size(), 10);
    // Adding an existing path to a full list only reorders it: "5" leaves its place between 6 and
    // 4, and the size stays 10.
    full.add(QStringLiteral("5"));
    EXPECT_EQ(full.paths(), names({"5", "10", "9", "8", "7", "6", "4", "3", "2", "1"}));
    // A new path added to a full list drops the oldest entry, "1", from the end.
    full.add(QStringLiteral("11"));
    EXPECT_EQ(full.paths(), names({"11", "5", "10", "9", "8", "7", "6", "4", "3", "2"}));
}

TEST(RecentFilesTest, CaptionsNumberOneToNineThenZero)
{
    RecentFiles recent;
    // Adding 10 down to 1 leaves path 1 newest, at index 0, and path 10 at index 9.
    for (int i = 10; i >= 1; --i)
        recent.add(QStringLiteral("/工程/%1 号.Fac").arg(i));
    // Index 0 gets the digit 1 and index 8 gets 9.
    EXPECT_EQ(recent.caption(0), QStringLiteral("1 /工程/1 号.Fac"));
    EXPECT_EQ(recent.caption(8), QStringLiteral("9 /工程/9 号.Fac"));
    // The tenth entry is numbered 0, so all ten captions begin with a single digit.
    EXPECT_EQ(recent.caption(9), QStringLiteral("0 /工程/10 号.Fac"));
    // An index past the list gives an empty caption rather than failing.
    EXPECT_EQ(recent.caption(10), QString());
    // pathOfCaption strips the digit and the space, returning the stored path.
    EXPECT_EQ(RecentFiles::pathOfCaption(recent.caption(9)), QStringLiteral("/工程/10 号.Fac"));
}

TEST(RecentFilesTest, LoadSkipsEmptyKeysStoreLeavesKeysBeyondTheList)
{
    IniFile ini;
    // The data uses the lowercase section "[file]" and key "file0", while the checks below use
    // "File" and "System", so section and key lookups must ignore letter case.
    ini.loadFromData("[system]\nRecalc=0\n[file]\nfile0=/p/a.Fac\nFile1=\nFile2=/p/b.Fac\nFile7=/p/c.Fac\n"
                     "File9=/p/d.Fac\nOther=x\n");
    RecentFiles recent;
    recent.load(ini);
    // The empty File1 is skipped, and the gaps File3 to File6 and File8 do not stop the load: four
    // paths are read, in key order.
    EXPECT_EQ(recent.paths(), names({"/p/a.Fac", "/p/b.Fac", "/p/c.Fac", "/p/d.Fac"}));

    // Re-adding b moves it to the front, so the list becomes b, a, c, d.
    recent.add(QStringLiteral("/p/b.Fac"));
    recent.store(ini);
    // Only File0 to File3 are written for four entries.
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File0")), QStringLiteral("/p/b.Fac"));
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File1")), QStringLiteral("/p/a.Fac"));
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File2")), QStringLiteral("/p/c.Fac"));
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File3")), QStringLiteral("/p/d.Fac"));
    // File7 keeps the value it had before storing, because store() does not clear keys beyond the
    // list.
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("File7")), QStringLiteral("/p/c.Fac"));
    // Unrelated keys in the same section and other sections stay untouched.
    EXPECT_EQ(ini.value(QStringLiteral("File"), QStringLiteral("Other")), QStringLiteral("x"));
    EXPECT_EQ(ini.value(QStringLiteral("System"), QStringLiteral("Recalc")), QStringLiteral("0"));

    // An empty list writes nothing at all.
    IniFile untouched;
    untouched.loadFromData("[File]\nFile0=/p/keep.Fac\n");
    const QByteArray before = untouched.toUtf8();
    // Storing an empty list leaves the file byte for byte as it was, so the old File0 survives.
    RecentFiles().store(untouched);
    EXPECT_EQ(untouched.toUtf8(), before);
}

} // namespace
} // namespace tarvo

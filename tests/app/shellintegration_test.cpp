// The .Fac file association and the desktop launcher, written into temporary
// XDG folders (never the real home).

#include "qtprinters.h"

#include "app/shellintegration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// Tests ShellIntegration, which writes a shared-mime-info package, a desktop entry and a mimeapps
// default for the .Fac type, and can also place a launcher on the desktop. All paths point at
// data, config and desktop folders inside a fresh QTemporaryDir, and helper programs are switched
// off with setRunHelpers(false). checkFileAssociation() returns true only when it wrote something,
// so a second call on an up-to-date setup returns false. The tests cover first writing, comparison
// ignoring letter case, taking back a type claimed by another program, escaping of program paths
// in Exec, and replacing the desktop launcher. readText gives an empty string for a missing file,
// so callers can compare contents without first checking that the file exists.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString &path, const QString &text)
{
    // Creates the parent folders first, because the folders under the temporary directory do not
    // exist until something is written there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

class ShellIntegrationTest : public ::testing::Test
{
protected:
    // Without a valid temporary folder every path would point at the real working directory, so
    // the test stops here.
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

    XdgFolders folders() const
    {
        // Data, config and desktop folders are all beneath mDir, which is deleted with the
        // fixture.
        return {mDir.filePath(QStringLiteral("data")), mDir.filePath(QStringLiteral("config")),
                mDir.filePath(QStringLiteral("桌面"))};
    }
    ShellIntegration shell(const QString &program) const
    {
        // Each call builds a new ShellIntegration for the given program path, while the files on
        // disk persist between calls within a test.
        ShellIntegration s(folders(), program);
        s.setRunHelpers(false);
        return s;
    }

    QTemporaryDir mDir;
};

TEST_F(ShellIntegrationTest, FirstStartWritesTheAssociationWithDefaultTexts)
{
    ShellIntegration s = shell(QStringLiteral("/opt/tarvo/bin/tarvo"));
    // Before anything is written there is no registered open command, so the current command is
    // empty.
    EXPECT_EQ(s.currentOpenCommand(), QString());
    ASSERT_TRUE(s.checkFileAssociation());

    const QString mime = readText(s.mimePackageFile());
    EXPECT_TRUE(mime.contains(QStringLiteral("type=\"application/x-tarvo-fac\""))) << mime.toStdString();
    EXPECT_TRUE(mime.contains(QStringLiteral("<comment>Tarvo计算稿文档</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("pattern=\"*.Fac\"")));
    EXPECT_TRUE(mime.contains(QStringLiteral("pattern=\"*.fac\"")));

    const QString entry = s.desktopEntryFile();
    // The program path is quoted, and %f is appended so the desktop passes the file to open.
    EXPECT_EQ(ShellIntegration::desktopEntryValue(entry, QStringLiteral("Exec")),
              QStringLiteral("\"/opt/tarvo/bin/tarvo\" %f"));
    EXPECT_EQ(ShellIntegration::desktopEntryValue(entry, QStringLiteral("MimeType")),
              QStringLiteral("application/x-tarvo-fac;"));
    EXPECT_EQ(ShellIntegration::desktopEntryValue(entry, QStringLiteral("X-Tarvo-ContentType")),
              QStringLiteral("fac文档"));
    // The mimeapps file maps the type to the program's own desktop entry name.
    EXPECT_TRUE(readText(s.mimeAppsFile()).contains(QStringLiteral("application/x-tarvo-fac=tarvo-worksheet.desktop")));
    EXPECT_EQ(s.currentOpenCommand(), s.expectedOpenCommand());

    // In order now: nothing is written again.
    EXPECT_FALSE(s.checkFileAssociation());
}

TEST_F(ShellIntegrationTest, RewritesOnlyWhenTheCommandDiffersBeyondLetterCase)
{
    // The first program path writes the association; the later calls read the same files.
    ASSERT_TRUE(shell(QStringLiteral("/opt/Tarvo/tarvo")).checkFileAssociation());
    const QString entry = shell(QStringLiteral("/x")).desktopEntryFile();
    const QString before = readText(entry);

    // This path differs from "/opt/Tarvo/tarvo" only in letter case, so nothing is rewritten and
    // the entry stays byte for byte the same.
    EXPECT_FALSE(shell(QStringLiteral("/OPT/tarvo/TARVO")).checkFileAssociation());
    EXPECT_EQ(readText(entry), before);

    // The program moved: the command follows it.
    EXPECT_TRUE(shell(QStringLiteral("/home/u/新位置/tarvo")).checkFileAssociation());
    EXPECT_EQ(ShellIntegration::desktopEntryValue(entry, QStringLiteral("Exec")),
              QStringLiteral("\"/home/u/新位置/tarvo\" %f"));
}

TEST_F(ShellIntegrationTest, TakenOverTypeIsRestoredKeepingTheTextsAndOtherDefaults)
{
    ShellIntegration s = shell(QStringLiteral("/opt/tarvo/tarvo"));
    ASSERT_TRUE(s.checkFileAssociation());
    // Another program claims the type and left its own texts.
    writeText(s.mimePackageFile(), QStringLiteral(
        "<?xml version=\"1.0\"?><mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
        "<mime-type type=\"application/x-tarvo-fac\"><comment xml:lang=\"en\">Other</comment>"
        "<comment>别家文档 &amp; 表</comment></mime-type></mime-info>"));
    writeText(s.desktopEntryFile(), QStringLiteral("[Desktop Entry]\nExec=/old/tarvo %f\nX-Tarvo-ContentType=别家类型\n"));
    writeText(QDir(folders().dataHome).filePath(QStringLiteral("applications/other.desktop")),
              QStringLiteral("[Desktop Entry]\nName=Other\nExec=other %f\n"));
    writeText(s.mimeAppsFile(), QStringLiteral("# mine\n[Default Applications]\ntext/plain=gedit.desktop\n"
                                               "application/x-tarvo-fac=other.desktop\n"));
    // The current command is taken from the default application named in mimeapps, here
    // other.desktop's Exec line.
    EXPECT_EQ(s.currentOpenCommand(), QStringLiteral("other %f"));

    // Writing back keeps the existing comment text and content-type value instead of restoring the
    // default texts.
    ASSERT_TRUE(s.checkFileAssociation());
    EXPECT_TRUE(readText(s.mimePackageFile()).contains(QStringLiteral("<comment>别家文档 &amp; 表</comment>")));
    EXPECT_EQ(ShellIntegration::desktopEntryValue(s.desktopEntryFile(), QStringLiteral("X-Tarvo-ContentType")),
              QStringLiteral("别家类型"));
    const QString apps = readText(s.mimeAppsFile());
    // The mimeapps file is edited in place: the leading comment and the text/plain default
    // survive, and only the line for the .Fac type changes.
    EXPECT_TRUE(apps.startsWith(QStringLiteral("# mine\n"))) << apps.toStdString();
    EXPECT_TRUE(apps.contains(QStringLiteral("text/plain=gedit.desktop")));
    EXPECT_TRUE(apps.contains(QStringLiteral("application/x-tarvo-fac=tarvo-worksheet.desktop")));
    EXPECT_EQ(s.currentOpenCommand(), s.expectedOpenCommand());
}

TEST_F(ShellIntegrationTest, ProgramPathsAreEscapedNeverRunAsShellText)
{
    struct Case { const char *path; const char *exec; };
    const Case cases[] = {
        {"/a b/tarvo", "\"/a b/tarvo\" %f"},
        {"/a\"b/$HOME/`x`/tarvo", "\"/a\\\\\"b/\\\\$HOME/\\\\`x\\\\`/tarvo\" %f"},
        {"/100%/tarvo", "\"/100%%/tarvo\" %f"},
        {"/a\\b/tarvo", "\"/a\\\\\\\\b/tarvo\" %f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(shell(QString::fromUtf8(c.path)).expectedOpenCommand(), QString::fromUtf8(c.exec));
    }
    // A line break cannot be written into a desktop entry: nothing is written.
    ShellIntegration broken = shell(QStringLiteral("/a\nExec=evil/tarvo"));
    EXPECT_EQ(broken.expectedOpenCommand(), QString());
    // With no command, neither the association nor the launcher is written.
    EXPECT_FALSE(broken.checkFileAssociation());
    EXPECT_FALSE(QFile::exists(broken.desktopEntryFile()));
    EXPECT_FALSE(broken.createDesktopShortcut());
}

TEST_F(ShellIntegrationTest, DesktopShortcutIsAnExecutableLauncher)
{
    ShellIntegration s = shell(QStringLiteral("/opt/tarvo/bin/tarvo"));
    ASSERT_TRUE(s.createDesktopShortcut());
    const QString file = s.shortcutFile();
    // The launcher's file name and Name both come from the program's title, so later calls always
    // target the same file.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Tarvo工程量计算稿V2.25.desktop"));
    EXPECT_EQ(ShellIntegration::desktopEntryValue(file, QStringLiteral("Name")), QStringLiteral("Tarvo工程量计算稿V2.25"));
    EXPECT_EQ(ShellIntegration::desktopEntryValue(file, QStringLiteral("Exec")), QStringLiteral("\"/opt/tarvo/bin/tarvo\""));
    // Path is the folder holding the program, so the program starts with that working directory.
    EXPECT_EQ(ShellIntegration::desktopEntryValue(file, QStringLiteral("Path")), QStringLiteral("/opt/tarvo/bin"));
    EXPECT_TRUE(ShellIntegration::desktopEntryValue(file, QStringLiteral("Comment")).startsWith(QStringLiteral("工程量、钢筋计算")));
    // The owner's execute bit is set, as desktops generally require before they run a launcher.
    EXPECT_TRUE(QFileInfo(file).permissions() & QFileDevice::ExeOwner);

    // A second one replaces the first.
    ASSERT_TRUE(shell(QStringLiteral("/new/tarvo")).createDesktopShortcut());
    EXPECT_EQ(ShellIntegration::desktopEntryValue(file, QStringLiteral("Exec")), QStringLiteral("\"/new/tarvo\""));
    // Replacing the launcher leaves exactly one file in the desktop folder.
    EXPECT_EQ(QDir(folders().desktop).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace tarvo

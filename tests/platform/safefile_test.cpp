/*
 * Tests writeFileAtomically, which replaces a file's whole content and reports any failure through
 * an error string. Each test builds files in a QTemporaryDir or a small tmpfs, calls the writer,
 * and then checks the content, mode, owner, links, and that the folder holds only the target.
 * Short writes are forced with setWriteBudgetForTesting, wrapped in WriteBudgetScope so the budget
 * goes back to -1 however the scope ends. Tests that mount or chown need root and skip otherwise;
 * the read-only test takes a plain folder when not root.
 */
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;

namespace {

// A file that cannot be opened yields a marker text rather than empty bytes, so a missing file
// never matches an expected empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT macros in a void helper return only from the helper, so the calling test carries on after
// a failed write here.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Repeats 'a' to 'z' by index, e.g. index 27 gives 'b', so bytes written at the wrong offset show
// up as a content mismatch.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// The folder holds only the given file: no temporary file was left behind.
void expectOnlyFile(const QString &folder, const QString &name)
{
    // Hidden and System are listed too, so a leftover dot-file or special file also breaks the
    // one-name comparison.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{name});
}

// The budget is set in the constructor and reset to -1 in the destructor, so an early return from
// a failed assertion cannot leave the limit on for later tests.
struct WriteBudgetScope {
    explicit WriteBudgetScope(qint64 bytes) { setWriteBudgetForTesting(bytes); }
    ~WriteBudgetScope() { setWriteBudgetForTesting(-1); }
};

// A tmpfs mounted for one test; only root may mount, others skip.
class TmpfsMount
{
public:
    // Mounts only when running as effective uid 0 with a valid folder; otherwise mMounted stays
    // false and callers skip. The options string is the tmpfs data, e.g. "size=64k".
    explicit TmpfsMount(const char *options)
    {
        if (::geteuid() != 0 || !mDir.isValid())
            return;
        mMounted = ::mount("tmpfs", QFile::encodeName(mDir.path()).constData(), "tmpfs", 0, options) == 0;
    }
    // The destructor body runs before mDir is destroyed, so the detached unmount happens before
    // QTemporaryDir removes the folder; MNT_DETACH lets it proceed even while the mount is busy.
    ~TmpfsMount()
    {
        if (mMounted)
            ::umount2(QFile::encodeName(mDir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mMounted; }
    QString path() const { return mDir.path(); }
    // Remounts the same tmpfs with MS_RDONLY; returns false if the kernel refuses, which the
    // caller asserts on.
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(mDir.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir mDir;
    bool mMounted = false;
};

} // namespace

TEST(SafeFile, CreatesAndReplacesKeepingPermissions)
{
    QTemporaryDir dir;
    // The non-ASCII name checks that the path survives encoding through every step.
    const QString path = dir.filePath(QStringLiteral("工程.Fac"));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "first", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "first");

    // Mode 0640 is set before the next write so the test can see whether the replacement keeps it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray big = pattern(3 * 1024 * 1024 + 17); // several chunks
    ASSERT_TRUE(writeFileAtomically(path, big, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), big);
    // Only the nine rwx bits are compared; QFile also reports per-user flags that depend on who
    // runs the test.
    const QFile::Permissions unixBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & unixBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Empty content is accepted and leaves a zero-byte file.
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(), &error));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    expectOnlyFile(dir.path(), QStringLiteral("工程.Fac"));
}

// A write that comes back short, as on a full disk, at the start, inside the
// first chunk, at a chunk boundary and one byte before the end: the old file
// stays as it was and the message names the file.
TEST(SafeFile, ShortWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.Fac"));
    const QByteArray old = "the previous document";
    const QByteArray next = pattern(2 * 1024 * 1024 + 5);
    // QFile::write must return the requested size; a smaller count counts as a short write.
    // writePlain restores the old content on each pass, so one budget's outcome cannot affect the
    // next.
    for (qint64 budget : {qint64(0), qint64(1), qint64(4000), qint64(1024 * 1024), next.size() - 1}) {
        SCOPED_TRACE(budget);
        writePlain(path, old);
        QString error;
        {
            // The inner braces end the budget before the checks read the file back.
            WriteBudgetScope scope(budget);
            EXPECT_FALSE(writeFileAtomically(path, next, &error));
        }
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_EQ(readAll(path), old);
        expectOnlyFile(dir.path(), QStringLiteral("old.Fac"));
    }
}

TEST(SafeFile, RefusedTargetsAreNamed)
{
    QTemporaryDir dir;
    QString error;
    // The parent folder does not exist, so the write must fail and name the full path.
    const QString missingFolder = dir.filePath(QStringLiteral("无/x.Fac"));
    EXPECT_FALSE(writeFileAtomically(missingFolder, "x", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missingFolder))) << error.toStdString();

    const QString folder = dir.filePath(QStringLiteral("a.Fac"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(writeFileAtomically(folder, "x", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder)));
    // The directory is still a directory afterwards: it was not replaced by a file.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SafeFile, ReadOnlyFolderKeepsTheOldFile)
{
    // Root ignores folder permissions, so as root the folder is a tmpfs
    // remounted read-only.
    TmpfsMount mount("size=1m");
    QTemporaryDir plain;
    QString folder = plain.path();
    // Root bypasses folder mode bits, so root uses the remounted tmpfs while other users get an
    // r-x folder.
    if (::geteuid() == 0) {
        if (!mount.mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here";
        folder = mount.path();
    }
    const QString path = folder + QStringLiteral("/图纸.Fac");
    // The old file is written before the folder loses write access.
    writePlain(path, "old content");
    if (::geteuid() == 0)
        ASSERT_TRUE(mount.makeReadOnly());
    else
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    QString error;
    EXPECT_FALSE(writeFileAtomically(path, "new content", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(readAll(path), "old content");
    // Restores write access so QTemporaryDir can delete the folder; on the remounted tmpfs the
    // result is ignored.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(SafeFile, FullDiskKeepsTheOldFile)
{
    TmpfsMount mount("size=64k");
    if (!mount.mounted())
        GTEST_SKIP() << "a small tmpfs needs root";
    const QString path = mount.path() + QStringLiteral("/full.Fac");
    const QByteArray old = pattern(20000);
    writePlain(path, old);
    QString error;
    // 100000 bytes cannot fit in a 64 KiB tmpfs that already holds 20000.
    EXPECT_FALSE(writeFileAtomically(path, pattern(100000), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(readAll(path), old);
    expectOnlyFile(mount.path(), QStringLiteral("full.Fac"));
    // What fits is still written.
    EXPECT_TRUE(writeFileAtomically(path, pattern(30000), &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), pattern(30000));
}

// Saving as root over another user's file leaves it theirs, with its mode.
TEST(SafeFile, KeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("他人的.Fac"));
    writePlain(path, "old");
    const QByteArray name = QFile::encodeName(path);
    // 4321 and 8765 are arbitrary ids different from root's; chown does not require a matching
    // account.
    ASSERT_EQ(::chown(name.constData(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    // The 07777 mask also covers the setuid, setgid and sticky bits, so any extra bit fails.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readAll(path), "new");
}

// A link is followed and stays a link; a loop of links, and a target that is
// no regular file, are refused and left as they were.
TEST(SafeFile, FollowsLinksAndRefusesLoopsAndSpecialFiles)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.Fac"));
    const QString link = dir.filePath(QStringLiteral("sub/link.Fac"));
    writePlain(real, "old");
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
    // The relative target is resolved from sub/, so the link reaches real.Fac one level up.
    ASSERT_TRUE(QFile::link(QStringLiteral("../real.Fac"), link));
    QString error;
    ASSERT_TRUE(writeFileAtomically(link, "new", &error)) << error.toStdString();
    // The link itself survives: the content went to the file it points at.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), "new");

    const QString loop = dir.filePath(QStringLiteral("loop1.Fac"));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop2.Fac"), loop));
    // The two links point at each other, so resolving either never reaches a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop1.Fac"), dir.filePath(QStringLiteral("loop2.Fac"))));
    EXPECT_FALSE(writeFileAtomically(loop, "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("循环"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(loop).isSymLink());

    const QString fifo = dir.filePath(QStringLiteral("fifo.Fac"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(writeFileAtomically(fifo, "x", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(fifo))) << error.toStdString();
    struct stat info {};
    // lstat inspects the path itself, proving the FIFO was not swapped for a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

#include "platform/safefile.h"

#include "platform/localname.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {

namespace {

std::atomic<qint64> gWriteBudget{-1};

// Small enough that a full disk shows up as a short or failed write of this
// chunk rather than of one huge request.
constexpr qsizetype kChunk = 1 << 20;
// As many links as the kernel follows before it calls it a loop.
constexpr int kMaxLinks = 40;

QString message(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a symbolic link finally names (the path itself when it is no
// link), also when that file does not exist yet. Empty when the links go
// round in a loop.
QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length == ssize_t(sizeof target))
            return path;
        const QByteArray next(target, qsizetype(length));
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    return QByteArray();
}

// A new, empty file beside the target; the mode goes through the umask as
// for any new file. -1 with errno set on failure.
int createTemporary(const QByteArray &target, QByteArray *name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = target + '.';
        for (int i = 0; i < 6; ++i)
            candidate += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *name = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

qint64 writeChunk(int fd, const char *data, qint64 length)
{
    const qint64 budget = gWriteBudget.load();
    if (budget >= 0) {
        length = std::min(budget, length);
        gWriteBudget.store(budget - length);
        if (length == 0)
            return 0;
    }
    return ::write(fd, data, size_t(length));
}

// Empty on success, else the reason.
QString writeAll(int fd, const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qint64 written = writeChunk(fd, bytes.constData() + at, std::min(kChunk, bytes.size() - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return systemError(errno);
        // No progress and no error: the disk is full.
        if (written == 0)
            return QStringLiteral("磁盘空间不足，只写入了 %1 字节").arg(at);
        at += qsizetype(written);
    }
    return QString();
}

// An existing file keeps its permissions and, where the process may set them
// (root, or a group the user belongs to), its owner and group.
void keepOwnership(int fd, const struct stat &old)
{
    (void)::fchown(fd, old.st_uid, old.st_gid);
    // A change of owner may clear the set-user-ID and set-group-ID bits.
    (void)::fchmod(fd, old.st_mode & 07777);
}

void syncFolder(const QByteArray &file)
{
    const int fd = ::open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The new file is already in place; a folder sync that fails only weakens
    // durability across a power cut and leaves nothing for the caller to undo.
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

void setWriteBudgetForTesting(qint64 bytes)
{
    gWriteBudget.store(bytes);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = message(path, reason);
        return false;
    };
    if (path.isEmpty())
        return fail(systemError(ENOENT));
    // A symbolic link stays a link: the file it names is replaced.
    const QByteArray target = followLinks(localname::encode(path));
    if (target.isEmpty())
        return fail(QStringLiteral("符号链接构成了循环。"));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("这是一个文件夹。"));
    // Renaming over a device or FIFO would replace the node itself.
    if (exists && !S_ISREG(old.st_mode))
        return fail(QStringLiteral("这不是普通文件。"));

    QByteArray temporary;
    const int fd = createTemporary(target, &temporary);
    if (fd < 0)
        return fail(systemError(errno));
    if (exists)
        keepOwnership(fd, old);
    QString reason = writeAll(fd, bytes);
    // rename() does not wait for the data; a crash soon after could leave
    // the new name on empty blocks.
    if (reason.isEmpty() && ::fsync(fd) != 0)
        reason = systemError(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = systemError(errno);
    if (reason.isEmpty() && ::rename(temporary.constData(), target.constData()) != 0)
        reason = systemError(errno);
    if (!reason.isEmpty()) {
        ::unlink(temporary.constData());
        return fail(reason);
    }
    syncFolder(target);
    return true;
}

} // namespace tarvo

#include "platform/inputfile.h"

#include "platform/localname.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::inputfile {

namespace {

constexpr qsizetype kChunk = 1 << 20;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("这是一个文件夹。");
    if (S_ISFIFO(mode))
        return QStringLiteral("这是一个命名管道，不是普通文件。");
    if (S_ISSOCK(mode))
        return QStringLiteral("这是一个套接字，不是普通文件。");
    return QStringLiteral("这是一个设备，不是普通文件。");
}

QString tooBig(qint64 maxBytes)
{
    return QStringLiteral("文件太大（超过 %1）").arg(sizeText(maxBytes));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

// Reads to the end into buffer (sized to what the file held when opened),
// at most limit + 1 bytes; -1 with errno on a failure.
qint64 readAll(int fd, QByteArray &buffer, qint64 limit)
{
    qint64 total = 0;
    while (total <= limit) {
        char probe[4096];
        const bool full = total == buffer.size();
        // A full buffer is probed on the side: the file normally ends there,
        // and growing a large buffer only to find that out would copy it.
        char *to = full ? probe : buffer.data() + total;
        const qint64 room = full ? qint64(sizeof probe) : std::min<qint64>(buffer.size() - total, kChunk);
        const ssize_t got = ::read(fd, to, size_t(room));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        if (full) // the file grew while it was read
            buffer.append(probe, qsizetype(got));
        total += got;
    }
    buffer.truncate(qsizetype(std::min(total, qint64(buffer.size()))));
    return total;
}

} // namespace

QString sizeText(qint64 bytes)
{
    if (bytes >= (qint64(1) << 30) && bytes % (qint64(1) << 30) == 0)
        return QStringLiteral("%1 GiB").arg(bytes >> 30);
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    return QStringLiteral("%1 字节").arg(bytes);
}

bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason)
{
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(systemError(ENOENT));
    const QByteArray name = localname::encode(path);
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return fail(systemError(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return fail(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail(kindText(info.st_mode));
    if (info.st_size > maxBytes)
        return fail(tooBig(maxBytes));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    try {
        QByteArray buffer(qsizetype(info.st_size), Qt::Uninitialized);
        const qint64 total = readAll(fd.get(), buffer, maxBytes);
        if (total < 0)
            return fail(systemError(errno));
        if (total > maxBytes)
            return fail(tooBig(maxBytes));
        *bytes = std::move(buffer);
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("内存不足，无法读入文件（%1 字节）").arg(info.st_size));
    }
    return true;
}

} // namespace tarvo::inputfile

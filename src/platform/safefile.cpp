#include "platform/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvo {

namespace {

std::atomic<qint64> gWriteBudget{-1};

// Small enough that a full disk shows up as a short or failed write of this
// chunk rather than of one huge request.
constexpr qsizetype kChunk = 1 << 20;

qint64 writeChunk(QSaveFile &file, const char *data, qint64 length)
{
    qint64 budget = gWriteBudget.load();
    if (budget >= 0) {
        const qint64 allowed = std::min(budget, length);
        gWriteBudget.store(budget - allowed);
        if (allowed == 0)
            return 0;
        return file.write(data, allowed);
    }
    return file.write(data, length);
}

QString message(const QString &path, const QString &reason)
{
    return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
}

// Empty on success, else the reason.
QString syncFile(QSaveFile &file)
{
#ifdef Q_OS_UNIX
    // QSaveFile's commit() renames without waiting for the data; a crash soon
    // after could leave the new name on empty blocks.
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
#endif
    return QString();
}

void syncFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    // A symbolic link was followed: the rename happened in its target's folder.
    const QFileInfo info(path);
    const QString file = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The new file is already in place; a folder sync that fails only weakens
    // durability across a power cut and leaves nothing for the caller to undo.
    (void)::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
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
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("这是一个文件夹。"));
    QSaveFile file(path);
    // Unbuffered: every count checked below is what reached the file system.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
        const qsizetype length = std::min(kChunk, bytes.size() - at);
        const qint64 written = writeChunk(file, bytes.constData() + at, length);
        if (written != length) {
            const QString reason = written < 0 || file.error() != QFileDevice::NoError
                ? file.errorString()
                : QStringLiteral("磁盘空间不足，只写入了 %1 字节").arg(at + std::max<qint64>(written, 0));
            file.cancelWriting();
            file.commit(); // removes the temporary file; the target is left alone
            return fail(reason);
        }
    }
    const QString syncError = file.flush() ? syncFile(file) : file.errorString();
    if (!syncError.isEmpty()) {
        file.cancelWriting();
        file.commit();
        return fail(syncError);
    }
    if (!file.commit())
        return fail(file.errorString());
    syncFolder(path);
    return true;
}

} // namespace tarvo

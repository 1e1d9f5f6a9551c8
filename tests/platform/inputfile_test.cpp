#include "platform/inputfile.h"
#include "platform/localname.h"

#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;

namespace {

// A file under a name given as raw bytes, which QFile could not create.
bool writeRaw(const QByteArray &name, const QByteArray &bytes)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

} // namespace

TEST(LocalName, AnyByteStringRoundTrips)
{
    const QByteArray cases[] = {
        "plain.csv",
        QString("工程 1.Fac").toUtf8(),
        "caf\xE9.csv",                  // Latin-1
        "\xED\xB2\x80",                 // an encoded surrogate is not UTF-8
        "\xF0\x90\x80",                 // a cut four-byte sequence
        "\xF0\x90\x80\x80\xE9",         // a real pair next to an escaped byte
        "\xC0\xAF\xFF\x80",             // overlong and never-valid bytes
    };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(localname::encode(localname::decode(bytes)), bytes) << bytes.toHex().constData();
    EXPECT_EQ(localname::decode(QString("工程").toUtf8()), "工程");
}

TEST(InputFile, ReadsARegularFileUnderAnyName)
{
    QTemporaryDir dir;
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xE9.csv";
    ASSERT_TRUE(writeRaw(raw, "a,b\n"));
    QByteArray bytes;
    QString why;
    ASSERT_TRUE(inputfile::read(localname::decode(raw), 100, &bytes, &why)) << why.toStdString();
    EXPECT_EQ(bytes, "a,b\n");
}

// Everything but a regular file within the limit is refused at once, with a
// reason and nothing read; a FIFO without a writer must not block.
TEST(InputFile, RefusesWhatIsNotARegularFileWithinTheLimit)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("管道.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(101, 'x')), 101);
    file.close();
    struct Case {
        QString path;
        const char *reason;
    };
    const Case cases[] = {
        {fifo, "命名管道"},
        {dir.path(), "文件夹"},
        {QStringLiteral("/dev/zero"), "设备"},
        {dir.filePath(QStringLiteral("没有.csv")), ""}, // the system's own words
        {big, "文件太大（超过 100 字节）"},
    };
    for (const Case &c : cases) {
        QByteArray bytes = "untouched";
        QString why;
        EXPECT_FALSE(inputfile::read(c.path, 100, &bytes, &why)) << c.path.toStdString();
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
        EXPECT_EQ(bytes, "untouched");
    }
}

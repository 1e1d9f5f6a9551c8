// The real tarvo-cli as a process: under a memory cap, with standard output
// on a full device, with file names that are not UTF-8.

#include "platform/gridfile.h"

#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;

namespace {

const QString kCli = QStringLiteral(TARVO_CLI);
const QString kWorksheet = QStringLiteral(TARVO_TEST_DATA "/worksheet.Fac");

struct Outcome {
    bool crashed = false;
    int code = -1;
    QString err;
};

Outcome run(const QString &program, const QStringList &args, const QString &stdoutFile = QString())
{
    QProcess process;
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(program, args);
    process.waitForFinished(120'000);
    return {process.exitStatus() == QProcess::CrashExit, process.exitCode(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The program with its address space capped, as on a managed desktop.
Outcome runCapped(qint64 bytes, const QStringList &args, const QString &stdoutFile = QString())
{
    return run(QStringLiteral("prlimit"), QStringList{QStringLiteral("--as=%1").arg(bytes), kCli} + args,
               stdoutFile);
}

bool sanitized()
{
#ifdef TARVO_SANITIZED
    return true; // the sanitizer reserves terabytes of address space
#else
    return false;
#endif
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

constexpr qint64 kMiB = qint64(1) << 20;

} // namespace

// A small worksheet opens under a 2 GiB cap; a 16 MiB CSV is read within
// 512 MB or refused with a message, never an abort.
TEST(CliProcess, MemoryCapGivesAResultOrAMessage)
{
    if (sanitized())
        GTEST_SKIP() << "an address-space cap does not work under the sanitizers";
    const Outcome small = runCapped(2048 * kMiB, {"recalc", kWorksheet}, QStringLiteral("/dev/null"));
    EXPECT_FALSE(small.crashed);
    EXPECT_EQ(small.code, 0) << small.err.toStdString();

    QTemporaryDir dir;
    const QString newlines = dir.filePath(QStringLiteral("newlines.csv"));
    const QString dense = dir.filePath(QStringLiteral("dense.csv"));
    writeFile(newlines, QByteArray(16 * kMiB, '\n'));
    QByteArray record = "a,a,a,a,a,a,a,a,a,a,a\n";
    writeFile(dense, record.repeated(16 * kMiB / record.size()));
    for (const QString &in : {newlines, dense}) {
        const Outcome capped = runCapped(512 * kMiB, {"convert", in, dir.filePath(QStringLiteral("out.Fac"))});
        EXPECT_FALSE(capped.crashed) << in.toStdString();
        EXPECT_TRUE(capped.code == 0 || (capped.code == 2 && capped.err.contains(in)))
            << capped.code << capped.err.toStdString();
    }
}

// At the cell limit a CSV becomes a .Fac that reads back; one row more is
// refused and nothing is written.
TEST(CliProcess, CsvAtTheCellLimitRoundTrips)
{
    QTemporaryDir dir;
    const qint64 rows = gridfile::kMaxCells / 12; // twelve system columns
    const QString fits = dir.filePath(QStringLiteral("fits.csv"));
    const QString over = dir.filePath(QStringLiteral("over.csv"));
    writeFile(fits, QByteArray(rows, '\n'));
    writeFile(over, QByteArray(rows + 1, '\n'));
    const QString fac = dir.filePath(QStringLiteral("fits.Fac"));
    const Outcome convert = run(kCli, {"convert", fits, fac});
    ASSERT_EQ(convert.code, 0) << convert.err.toStdString();
    const Outcome back = run(kCli, {"convert", fac, dir.filePath(QStringLiteral("back.csv"))});
    EXPECT_EQ(back.code, 0) << back.err.toStdString();

    const Outcome refused = run(kCli, {"convert", over, dir.filePath(QStringLiteral("over.Fac"))});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("单元格太多"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("over.Fac"))));
}

// Standard output that cannot take the result: a message and exit 2, for
// the device that is always full and for a small tmpfs that fills up.
TEST(CliProcess, FullStandardOutputIsAnError)
{
    const Outcome full = run(kCli, {"recalc", kWorksheet}, QStringLiteral("/dev/full"));
    EXPECT_EQ(full.code, 2);
    EXPECT_TRUE(full.err.contains(QStringLiteral("无法写入标准输出"))) << full.err.toStdString();

    QTemporaryDir mountPoint;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    if (::geteuid() != 0 || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "a small tmpfs needs root";
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    writeFile(big, QByteArray("1,墙,,,3.6*2.4\n").repeated(4000));
    const Outcome filled = run(kCli, {"recalc", big}, mountPoint.path() + QStringLiteral("/out.csv"));
    ::umount2(where.constData(), MNT_DETACH);
    EXPECT_EQ(filled.code, 2);
    EXPECT_TRUE(filled.err.contains(QStringLiteral("无法写入标准输出"))) << filled.err.toStdString();
}

// A Latin-1 name (not UTF-8) is read and written under its own bytes.
TEST(CliProcess, FileNamesThatAreNotUtf8)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("in.csv")), "a,b\r\n,,,,1+1\r\n");
    // Through a shell: QProcess would pass the arguments as UTF-8.
    const QString script = QStringLiteral(
        "cd \"$1\" && mv in.csv \"$(printf 'caf\\351.csv')\" && "
        "\"$0\" convert \"$(printf 'caf\\351.csv')\" \"$(printf 'caf\\351.Fac')\"");
    const Outcome converted = run(QStringLiteral("/bin/sh"), {"-c", script, kCli, dir.path()});
    ASSERT_EQ(converted.code, 0) << converted.err.toStdString();
    struct stat info {};
    const QByteArray written = QFile::encodeName(dir.path()) + "/caf\xE9.Fac";
    EXPECT_EQ(::stat(written.constData(), &info), 0);
}

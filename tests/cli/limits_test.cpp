// tarvo-cli at the edges: output that cannot be written, bounded passes,
// the CSV reader held to the grid file's limits.

#include "cli/clirunner.h"
#include "platform/gridfile.h"

#include "clirun.h"
#include "qtprinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::CliOutcome;

namespace {

const QString kInput = QStringLiteral(TARVO_TEST_DATA "/cli/passes/input.csv");

// Standard output on a full disk: every write fails.
class FullDevice : public QIODevice
{
public:
    FullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(CliOutput, AFailedWriteIsAMessageAndExitTwo)
{
    QTemporaryDir dir;
    const QString lib = dir.filePath(QStringLiteral("lib.DEK"));
    writeFile(dir.filePath(QStringLiteral("lib.csv")), QString("编号,名称,单位,基价\n#,库,,\n").toUtf8());
    ASSERT_EQ(test::runCliArgs({"dek", "build", dir.filePath(QStringLiteral("lib.csv")), lib}).code, 0);
    const QStringList commands[] = {
        {"recalc", kInput},
        {"edit", kInput, "5,1=1+1"},
        {"eval", "1+1"},
        {"dek", "list", lib},
        {"handbook"},
        {"summary", kInput, "--by", "name"},
    };
    for (const QStringList &args : commands) {
        FullDevice out;
        QBuffer err;
        err.open(QIODevice::WriteOnly);
        EXPECT_EQ(runCli(args, out, err), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(err.data()).contains(QStringLiteral("无法写入标准输出")))
            << err.data().constData();
    }
}

// Passes beyond rows + 1 change nothing and are not run: the largest count
// allowed returns at once with the result of rows + 1 passes.
TEST(CliRecalc, PassesAreBoundedByTheRows)
{
    const CliOutcome enough = test::runCliArgs({"recalc", kInput, "--passes", "100"});
    const CliOutcome most = test::runCliArgs({"recalc", kInput, "--passes", "10000001"});
    ASSERT_EQ(enough.code, 0) << enough.err.toStdString();
    ASSERT_EQ(most.code, 0) << most.err.toStdString();
    EXPECT_EQ(most.out, enough.out);
}

// A CSV as wide as a grid file may be converts and reads back; one field
// more is refused before anything is built or written.
TEST(CliConvert, CsvIsHeldToTheGridFileLimits)
{
    QTemporaryDir dir;
    const QString fits = dir.filePath(QStringLiteral("fits.csv"));
    const QString wide = dir.filePath(QStringLiteral("wide.csv"));
    const int fields = gridfile::kMaxColumns - 1; // column 0 is not in the CSV
    writeFile(fits, QByteArray(fields - 1, ',') + "\r\nx\r\n");
    writeFile(wide, QByteArray(fields, ',') + "\r\nx\r\n");
    const QString fac = dir.filePath(QStringLiteral("fits.Fac"));
    const CliOutcome ok = test::runCliArgs({"convert", fits, fac});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    const CliOutcome back = test::runCliArgs({"convert", fac, dir.filePath(QStringLiteral("back.csv"))});
    EXPECT_EQ(back.code, 0) << back.err.toStdString();

    const QString refused = dir.filePath(QStringLiteral("wide.Fac"));
    const CliOutcome run = test::runCliArgs({"convert", wide, refused});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(wide))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
}

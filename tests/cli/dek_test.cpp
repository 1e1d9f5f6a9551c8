/*
 * Exercises the dek build and list subcommands. dek prepends "dek" to the arguments and decodes
 * stdout as UTF-8, so outputs compare as text. The first test lists the library the build step
 * just wrote. The failure test expects exit 2, a message naming the file, and no library left
 * behind.
 */
#include "cli/clirunner.h"

#include "clirun.h"
#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

struct DekRun {
    int code = 0;
    QString out;
    QString err;
};

DekRun dek(const QStringList &args)
{
    const test::CliOutcome run = test::runCliArgs(QStringList{"dek"} + args);
    return {run.code, QString::fromUtf8(run.out), run.err};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(CliDek, BuildsALibraryAndListsItsOutline)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("lib.csv");
    const QString lib = dir.filePath("lib.DEK");
    // Rows starting with #, * and ** give three outline levels above two priced items; list
    // indents each level by two more spaces and shows the item count on the innermost heading.
    writeFile(csv, "编号,名称,单位,基价\n#,库,,\n*,章,,\n**,节,,\n1-1,挖土,m3,28.5\n1-2,填土,m3,9\n");
    const DekRun build = dek({"build", csv, lib});
    EXPECT_EQ(build.code, 0) << build.err.toStdString();
    const DekRun list = dek({"list", lib});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "库\n  章\n    节（2条）\n");
}

TEST(CliDek, FailuresExitWithTwoAndWriteNothing)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("bad.csv");
    const QString lib = dir.filePath("bad.DEK");
    writeFile(csv, "编号,名称,单位,基价\n#,库,,\n*,章,,\n**,节,,\n1-1,挖土,m3,abc\n");
    DekRun run = dek({"build", csv, lib});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("bad.csv: 第5行：基价不是数字")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(lib));

    writeFile(dir.filePath("broken.DEK"), "{");
    run = dek({"list", dir.filePath("broken.DEK")});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("broken.DEK")) << run.err.toStdString();

    EXPECT_EQ(dek({"build", dir.filePath("missing.csv"), lib}).code, 2);
    EXPECT_EQ(dek({"build", dir.filePath("x.xls"), lib}).code, 2);
    EXPECT_EQ(dek({"frobnicate"}).code, 2);
}

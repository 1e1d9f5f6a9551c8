/*
 * Tests lint and diff on small CSV worksheets that are written into a temporary directory and
 * recalculated in place first. Each command exits 0 when it has nothing to report and 1 when it
 * prints findings or changes. A missing file or a missing argument exits 2.
 */
#include "clirun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Every sheet here starts with this line: the column titles, then one more pipe-separated field.
const char kHeader[] = "定额编号,项目名称,部位,变量,计算公式,数量,单位,基价,合价,备注,|||工程量计算表|0|0|0|0.00\n";

QString writeSheet(const QTemporaryDir &dir, const char *name, const char *rows)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(kHeader) + rows);
    return path;
}

// Recalculates in place so the sheets hold their quantities, as saved ones do.
QString recalculated(const QTemporaryDir &dir, const char *name, const char *rows)
{
    const QString path = writeSheet(dir, name, rows);
    // -o names the input itself, so recalc overwrites the sheet it read.
    EXPECT_EQ(test::runCliArgs({"recalc", path, "-o", path}).code, 0);
    return path;
}

} // namespace

TEST(CliLint, OneFindingALineAndTheExitStatusTellsCleanFromNot)
{
    QTemporaryDir dir;
    const QString clean = recalculated(dir, "clean.csv", "1-1,墙,,L1,3.6*2,,m,,,,\n,,,,L1*2,,m,,,,\n");
    const auto ok = test::runCliArgs({"lint", clean});
    EXPECT_EQ(ok.code, 0);
    EXPECT_TRUE(ok.out.isEmpty());

    // Row 1 yields one finding and row 2 two, so lint prints one line per finding, with rows
    // numbered from 1.
    const QString faulty = recalculated(dir, "faulty.csv", ",墙,,,3.6*2墙,,,,,\n,,,,SUM(ZZ)+K,,,,,\n");
    const auto found = test::runCliArgs({"lint", faulty});
    EXPECT_EQ(found.code, 1);
    const QStringList lines = QString::fromUtf8(found.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << found.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("行1: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("行2: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("行2: ")));

    EXPECT_EQ(test::runCliArgs({"lint", dir.filePath("missing.Fac")}).code, 2);
    EXPECT_EQ(test::runCliArgs({"lint"}).code, 2);
}

TEST(CliDiff, ChangedRowsWithDeltasAndTheExitStatus)
{
    QTemporaryDir dir;
    // Row 1 keeps its code, name and location while its formula becomes 3*2.5. Row 2 changes its
    // code, so diff reports it as one removed row and one added row rather than a change.
    const QString a = recalculated(dir, "a.csv", "1-1,墙,一层,,3*2,,m2,10,,\n1-2,板,一层,,4,,m2,,,\n");
    const QString b = recalculated(dir, "b.csv", "1-1,墙,一层,,3*2.5,,m2,10,,\n1-3,梁,二层,,1,,m,,,\n");
    const auto same = test::runCliArgs({"diff", a, a});
    EXPECT_EQ(same.code, 0);
    EXPECT_TRUE(same.out.isEmpty());

    const auto run = test::runCliArgs({"diff", a, b});
    EXPECT_EQ(run.code, 1);
    const QString out = QString::fromUtf8(run.out);
    // The deltas are worked out: the quantity goes from 6.00 to 7.50, +1.5, and at a price of 10
    // the total goes from 60.00 to 75.00, +15.
    EXPECT_TRUE(out.contains(QStringLiteral("~ 行1→行1 1-1|墙|一层: 3*2 = 6.00 m2 合价 60.00 → 3*2.5 = 7.50 m2 合价 75.00; "
                                            "数量 +1.5; 合价 +15")))
        << run.out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("- 行2 1-2|板|一层: 4 = 4.00 m2")));
    EXPECT_TRUE(out.contains(QStringLiteral("+ 行2 1-3|梁|二层: 1 = 1.00 m")));

    EXPECT_EQ(test::runCliArgs({"diff", a, dir.filePath("nothing.csv")}).code, 2);
}

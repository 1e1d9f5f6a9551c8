/*
 * Checks LinePrinter's static helpers for page capacity, pagination and width wrapping, then
 * prints 100 numbered lines to PDF at 300 and 600 dpi. The print result reports the line step,
 * lines per page, page count and printed lines. The test ties these to the helpers and to the page
 * objects in the written file, so both resolutions must give the same number of sheets.
 */
#include "platform/lineprinter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Pages in a PDF written by Qt: one page object each.
int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The newline after Page keeps the page-tree node, written as /Type /Pages, out of the count.
    // An unreadable file gives -1, which never matches a page count.
    return int(file.readAll().count("/Type /Page\n"));
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("第%1行 3.6*2.4[墙]").arg(i));
    return lines;
}

} // namespace

TEST(LinePrinter, PagesHoldWhatFitsAndTheRestContinues)
{
    // 2920 units of room at a step of 40 hold exactly 73 lines. 100 lines then split 73 + 27, 146
    // lines split evenly, and no lines give no pages.
    EXPECT_EQ(LinePrinter::linesPerPage(40, 2920), 73);
    EXPECT_EQ(LinePrinter::linesPerPage(100, 50), 1); // a line taller than the page still prints
    EXPECT_EQ(LinePrinter::paginate(100, 73), (QVector<int>{73, 27}));
    EXPECT_EQ(LinePrinter::paginate(146, 73), (QVector<int>{73, 73}));
    EXPECT_TRUE(LinePrinter::paginate(0, 73).isEmpty());
}

TEST(LinePrinter, LongLinesBreakToTheWidthWithoutLosingText)
{
    const QFontMetricsF metrics{QFont()};
    const QString longLine = QStringLiteral("计算公式列与变量：").repeated(12) + QStringLiteral("𠀀end");
    // The width is set from an eight-character run, so the long line must break many times. Any
    // dropped or repeated character, the four-byte one at the end included, shows in the join
    // below.
    const qreal width = metrics.horizontalAdvance(QStringLiteral("计算公式列与变量")) + 1;
    const QStringList wrapped = LinePrinter::wrap({QStringLiteral("短"), QString(), longLine},
                                                  metrics, width);
    ASSERT_GT(wrapped.size(), 4);
    EXPECT_EQ(wrapped.at(0), QStringLiteral("短"));
    EXPECT_EQ(wrapped.at(1), QString());
    QString joined;
    // Entries 0 and 1 are the short and the empty inputs, passed through unchanged; only the rest
    // comes from the long line.
    for (qsizetype i = 2; i < wrapped.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(wrapped.at(i)), width) << i;
        joined += wrapped.at(i);
    }
    EXPECT_EQ(joined, longLine);
}

// The fixed step of 40 device units would overlap lines at 600 dpi; the step
// follows the font on the device, so both resolutions give the same sheets.
TEST(LinePrinter, LineStepFollowsTheDeviceResolution)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    int pagesAt300 = 0;
    for (int dpi : {300, 600}) {
        const QString path = dir.filePath(QStringLiteral("help%1.pdf").arg(dpi));
        LinePrintResult result;
        {
            QPdfWriter writer(path);
            writer.setResolution(dpi);
            writer.setPageSize(QPageSize(QPageSize::A4));
            result = LinePrinter::print(writer, numberedLines(100), font);
            const QFontMetricsF onDevice(font, &writer);
            EXPECT_GE(result.lineStep, onDevice.height()) << dpi;
            // A 10 pt font is about 41.7 device units at 300 dpi (10 / 72 × 300) and about 83 at
            // 600, so a fixed step of 40 is too small at both.
            EXPECT_GT(result.lineStep, 40) << dpi;
        }
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.printedLines, 100);
        EXPECT_EQ(result.pages, LinePrinter::paginate(100, result.linesPerPage).size());
        EXPECT_GT(result.pages, 1);
        EXPECT_EQ(pdfPageCount(path), result.pages) << dpi;
        if (dpi == 300)
            pagesAt300 = result.pages;
        else
            EXPECT_EQ(result.pages, pagesAt300);
    }
}

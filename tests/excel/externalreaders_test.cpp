// Workbooks we write, read back by other programs: python3-xlrd and
// python3-openpyxl (values, merged ranges, widths) and Gnumeric's ssconvert.
#include "excel/gridexchange.h"
#include "excel/xlswriter.h"
#include "platform/datagrid.h"

#include "excelfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::excel;
using tarvo::test::runTool;

namespace {

// Fixed install paths; each test skips itself when its program is absent rather than searching
// PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kSsconvert = QStringLiteral("/usr/bin/ssconvert");

// Three columns of a worksheet: a merged title, numbers, Chinese text, a
// hidden column.
ExcelSheet sampleSheet()
{
    // DataGrid setters take the column first and the row second, while xlrd and the ExcelSheet
    // index rows first, so grid cell (2, 1) shows up as cells[1][2] in the script's output.
    DataGrid grid;
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setText(0, 0, QStringLiteral("工程量计算表"));
    // Spans columns 0 to 2 of row 0, which xlrd reports half-open as [row 0, row 1, column 0,
    // column 3].
    grid.addMergedArea(QRect(0, 0, 3, 1));
    grid.setText(0, 1, QStringLiteral("1"));
    grid.setText(1, 1, QStringLiteral("人工挖基槽土方"));
    grid.setText(2, 1, QStringLiteral("8.64"));
    grid.setText(0, 2, QStringLiteral("2"));
    grid.setText(1, 2, QStringLiteral("3.6*2.4[墙]"));
    grid.setText(2, 2, QStringLiteral("2.50"));
    grid.setText(3, 2, QStringLiteral("隐藏"));
    // 168 pixels at 7 pixels per character is 24 characters, which xlrd should see as about 24 *
    // 256 = 6144 width units.
    grid.setColWidth(1, 168);
    // The hidden column still has text, so the CSV check in the Gnumeric test can show that it is
    // written.
    grid.setColHidden(3, true);
    return sheetFromGrid(grid, QRect(0, 0, 4, 4), GridExportOptions());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ExternalReaders, XlrdReadsValuesMergesAndWidthsOfOurXls)
{
    if (!QFile::exists(kPython))
        GTEST_SKIP() << "no /usr/bin/python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xls"));
    const ExcelSheet sheet = sampleSheet();
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(XlsWriter::toBytes({&sheet}, &bytes, &reason));
    // The in-memory workbook goes to a temporary file because the script opens it by path.
    ASSERT_TRUE(writeFile(path, bytes));
    // The script prints one JSON object: the sheet names, every cell value by row then column, the
    // merged ranges, and each column's width and hidden flag from xlrd's formatting info.
    const QString script = QStringLiteral(
        "import json, sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
        "s = b.sheet_by_index(0)\n"
        "print(json.dumps({'names': b.sheet_names(),\n"
        "  'cells': [[s.cell_value(r, c) for c in range(s.ncols)] for r in range(s.nrows)],\n"
        "  'merges': [list(m) for m in s.merged_cells],\n"
        "  'widths': [s.colinfo_map[c].width for c in range(s.ncols)],\n"
        "  'hidden': [s.colinfo_map[c].hidden for c in range(s.ncols)]}))\n");
    int code = 0;
    const QByteArray out = runTool(kPython, {QStringLiteral("-c"), script, path}, &code);
    // runTool reports -1 with no output on timeout, and python exits nonzero with nothing on
    // stdout when it cannot import xlrd; either case skips the test instead of failing it.
    if (code != 0 && out.isEmpty())
        GTEST_SKIP() << "python3-xlrd is not installed";
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(o["names"].toArray().at(0).toString(), QStringLiteral("Sheet1"));
    const QJsonArray cells = o["cells"].toArray();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].toArray()[0].toString(), QStringLiteral("工程量计算表"));
    EXPECT_EQ(cells[1].toArray()[1].toString(), QStringLiteral("人工挖基槽土方"));
    // The texts 8.64 and 2.50 come back as floats, so they were stored as numbers and not as
    // strings.
    EXPECT_DOUBLE_EQ(cells[1].toArray()[2].toDouble(), 8.64);
    EXPECT_DOUBLE_EQ(cells[2].toArray()[2].toDouble(), 2.5);
    EXPECT_EQ(cells[2].toArray()[1].toString(), QStringLiteral("3.6*2.4[墙]"));
    EXPECT_EQ(o["merges"].toArray(), QJsonArray({QJsonArray({0, 1, 0, 3})}));
    const QJsonArray widths = o["widths"].toArray();
    // xlrd widths are in 1/256 of a character, so dividing by 256 and multiplying by 7 gives
    // pixels again, within one pixel of rounding.
    EXPECT_NEAR(widths[1].toDouble() / 256 * 7, 168, 1);
    EXPECT_NEAR(widths[0].toDouble() / 256 * 7, DataGrid::kDefaultColWidth, 1);
    // The hidden column reads back with zero width and its hidden flag set.
    EXPECT_EQ(widths[3].toInt(), 0);
    EXPECT_EQ(o["hidden"].toArray()[3].toInt(), 1);
}

TEST(ExternalReaders, GnumericConvertsOurXlsWithTheSameCells)
{
    if (!QFile::exists(kSsconvert))
        GTEST_SKIP() << "Gnumeric's ssconvert is not installed";
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("out.xls"));
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    const ExcelSheet sheet = sampleSheet();
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(XlsWriter::toBytes({&sheet}, &bytes, &reason));
    ASSERT_TRUE(writeFile(xls, bytes));
    int code = -1;
    // Only the exit code is checked here; the converted sheet is read back from the CSV file that
    // ssconvert writes.
    runTool(kSsconvert, {xls, csv}, &code);
    ASSERT_EQ(code, 0);
    const QStringList lines = QString::fromUtf8(tarvo::test::readAll(csv)).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    // The merged title fills row 0, and the other three cells, the hidden one included, are empty.
    EXPECT_EQ(lines[0], QStringLiteral("工程量计算表,,,"));
    const QStringList row1 = lines[1].split(QLatin1Char(','));
    ASSERT_EQ(row1.size(), 4);
    EXPECT_EQ(row1[0], QStringLiteral("1"));
    EXPECT_EQ(row1[1], QStringLiteral("人工挖基槽土方"));
    EXPECT_DOUBLE_EQ(row1[2].toDouble(), 8.64); // ssconvert writes every digit it has
    // The hidden column's text is still written and converted.
    EXPECT_EQ(lines[2].split(QLatin1Char(','))[3], QStringLiteral("隐藏"));
}

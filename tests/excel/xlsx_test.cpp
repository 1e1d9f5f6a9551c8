/*
 * Tests the .xlsx reader and writer and the excelfile entry points. Fixture workbooks from three
 * other writers must read with the expected cells, merges, widths and second sheet. A styled grid
 * must survive export and reading back, and openpyxl must read what this code saves. Crafted zip
 * packages, built through libzip by makeZip and bookWithSheet, must be refused with a reason.
 * excelfile::save must pick the format from the extension of the file name.
 */
#include "excel/excelfile.h"
#include "excel/gridexchange.h"
#include "excel/xlsxfilewriter.h"
#include "excel/xlsxparts.h"
#include "excel/xlsxreader.h"
#include "platform/datagrid.h"

#include "excelfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

using namespace tarvo;
using namespace tarvo::excel;
using tarvo::test::excelData;
using tarvo::test::readAll;

namespace {

LoadedSheet readXlsx(const QByteArray &bytes, int index = 0)
{
    LoadedSheet loaded;
    QString reason;
    EXPECT_EQ(XlsxReader::read(bytes, index, &loaded, &reason), ReadStatus::Ok) << reason.toStdString();
    return loaded;
}

// A zip holding the given parts, stored or deflated.
QByteArray makeZip(const QVector<QPair<QString, QByteArray>> &parts)
{
    // libzip writes the archive to a file in a temporary directory, which is read back into memory
    // before the directory is removed on return.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("z.zip")));
    int error = 0;
    zip_t *z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // zip_source_buffer with 0 as its last argument neither frees nor copies the data, so each
    // part's bytes are held here until zip_close has written them.
    QVector<QByteArray> keep;
    for (const auto &part : parts) {
        keep.append(part.second);
        zip_source_t *source = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index = zip_file_add(z, part.first.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
        // Every part is deflated at level 1, whatever its size.
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    zip_close(z);
    return readAll(QFile::decodeName(path));
}

// A minimal workbook with one sheet whose relationship id rId1 resolves through kRels to
// worksheets/sheet1.xml; bookWithSheet packs these three parts and nothing else.
const QByteArray kWorkbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kRels =
    "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "</Relationships>";

QByteArray bookWithSheet(const QByteArray &sheetXml)
{
    return makeZip({{QStringLiteral("xl/workbook.xml"), kWorkbook},
                    {QStringLiteral("xl/_rels/workbook.xml.rels"), kRels},
                    {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}});
}

} // namespace

class XlsxFixture : public ::testing::TestWithParam<const char *>
{
};

// Workbooks written by openpyxl, LibreOffice and Gnumeric.
TEST_P(XlsxFixture, ReadsTextsNumbersMergesAndWidths)
{
    const QString name = QString::fromLatin1(GetParam());
    const QByteArray bytes = readAll(excelData(name));
    const LoadedSheet first = readXlsx(bytes);
    EXPECT_EQ(first.sheetNames, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("第二页")}));
    const ExcelSheet &s = first.sheet;
    EXPECT_EQ(s.displayText(0, 0), QStringLiteral("工程量计算表（示例）"));
    EXPECT_TRUE(s.merges.contains(QRect(0, 0, 9, 1)));
    EXPECT_EQ(s.displayText(1, 5), QStringLiteral("计算公式"));
    EXPECT_EQ(s.displayText(2, 0), QStringLiteral("1"));
    // L1 and SUM(L) are texts in the formula column and must come back exactly as written.
    EXPECT_EQ(s.displayText(2, 4), QStringLiteral("L1"));
    EXPECT_EQ(s.displayText(2, 6), QStringLiteral("1.8762"));
    EXPECT_EQ(s.displayText(4, 5), QStringLiteral("SUM(L)"));
    EXPECT_EQ(s.displayText(5, 8), QStringLiteral("多行\n备注"));
    EXPECT_EQ(s.displayText(7, 6), QStringLiteral("8.40672"));
    if (name.contains(QLatin1String("openpyxl"))) {
        EXPECT_EQ(s.displayText(8, 6), QString()); // a formula without a cached value
    } else if (!name.contains(QLatin1String("gnumeric")) && !name.contains(QLatin1String("libreoffice"))) {
        EXPECT_EQ(s.displayText(8, 6), QStringLiteral("10.5162"));
    }
    // Widths in characters, compared at 7 pixels per character with 8 pixels of slack.
    const int chars[] = {6, 10, 24, 14, 6, 40, 10, 6, 12};
    for (int c = 0; c < 9; ++c)
        EXPECT_NEAR(s.columnWidth(c), chars[c] * 7, 8) << "column " << c;

    const LoadedSheet second = readXlsx(bytes, 1);
    EXPECT_EQ(second.sheet.displayText(0, 0), QStringLiteral("只有一格"));
    EXPECT_EQ(second.sheet.displayText(1, 1), QStringLiteral("3.5"));
    LoadedSheet none;
    QString reason;
    // The package has two sheets, so index 2 gives NoSuchSheet.
    EXPECT_EQ(XlsxReader::read(bytes, 2, &none, &reason), ReadStatus::NoSuchSheet);
}

INSTANTIATE_TEST_SUITE_P(Writers, XlsxFixture,
                         ::testing::Values("takeoff-openpyxl.xlsx", "takeoff-libreoffice.xlsx",
                                           "takeoff-gnumeric.xlsx"));

TEST(Xlsx, GridRoundTripKeepsValuesLooksAndLayout)
{
    DataGrid grid;
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setText(0, 0, QStringLiteral("工程量计算表"));
    grid.addMergedArea(QRect(0, 0, 3, 1));
    grid.setText(0, 1, QStringLiteral("1"));
    grid.setText(1, 1, QStringLiteral("人工挖基槽土方"));
    grid.setText(2, 1, QStringLiteral("8.64"));
    grid.setText(2, 2, QStringLiteral("2.50"));
    // The newline and the XML characters <, & and > must be escaped on export and come back
    // unchanged.
    grid.setText(1, 2, QStringLiteral("多行\n备注 <&>"));
    grid.setText(3, 3, QStringLiteral("隐藏"));
    grid.setColWidth(1, 168);
    grid.setColHidden(3, true);
    grid.setRowHeight(2, 40);
    CellStyle look;
    look.bold = true;
    look.background = QColor(0xC0, 0xE0, 0xF8);
    look.hAlign = HAlign::Center;
    look.vAlign = VAlign::Top;
    look.wrap = true;
    look.fontColor = QColor(0x12, 0x34, 0x56);
    grid.setCellStyle(1, 2, look);

    QByteArray bytes;
    QString reason;
    const ExcelSheet sheet = sheetFromGrid(grid, QRect(0, 0, 4, 4), GridExportOptions());
    ASSERT_TRUE(XlsxFileWriter::toBytes({&sheet}, &bytes, &reason)) << reason.toStdString();
    DataGrid back;
    // As with .xls, reading back adds a leading row and column, so every position shifts by one
    // both ways: the merge at (0, 0) becomes (1, 1), and column 1's width sits at column 2.
    fillGridFromSheet(readXlsx(bytes).sheet, back);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c)
            EXPECT_EQ(back.text(c + 1, r + 1), grid.text(c, r)) << c << "," << r;
    }
    EXPECT_EQ(back.mergedAreas(), QVector<QRect>{QRect(1, 1, 3, 1)});
    EXPECT_EQ(back.colWidth(2), 168);
    EXPECT_EQ(back.colWidth(1), grid.colWidth(0));
    EXPECT_TRUE(back.isColHidden(4));
    EXPECT_EQ(back.rowHeight(3), 40);
    EXPECT_EQ(back.cellStyle(2, 3), grid.cellStyle(1, 2));
}

TEST(Xlsx, OpenpyxlReadsValuesMergesAndWidthsOfOurXlsx)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        GTEST_SKIP() << "no /usr/bin/python3";
    DataGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setText(0, 0, QStringLiteral("合计"));
    grid.addMergedArea(QRect(0, 0, 2, 1));
    grid.setText(1, 1, QStringLiteral("8.64"));
    grid.setText(2, 2, QStringLiteral("墙"));
    grid.setColWidth(1, 168);
    grid.setColHidden(2, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    QString error;
    // The .xlsx extension makes excelfile::save write this format.
    ASSERT_TRUE(excelfile::save(sheetFromGrid(grid, QRect(0, 0, 3, 3), GridExportOptions()), path, &error));
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(json.dumps({'a1': s['A1'].value, 'b2': s['B2'].value, 'c3': s['C3'].value,\n"
        "  'merges': [str(m) for m in s.merged_cells.ranges],\n"
        "  'wb': s.column_dimensions['B'].width, 'hc': s.column_dimensions['C'].hidden}))\n");
    int code = 0;
    const QByteArray out = tarvo::test::runTool(python, {QStringLiteral("-c"), script, path}, &code);
    if (code != 0 && out.isEmpty())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(o["a1"].toString(), QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(o["b2"].toDouble(), 8.64);
    EXPECT_EQ(o["c3"].toString(), QStringLiteral("墙"));
    // QRect(0, 0, 2, 1) covers columns A and B of row 1, which openpyxl names A1:B1.
    EXPECT_EQ(o["merges"].toArray(), QJsonArray{QStringLiteral("A1:B1")});
    // openpyxl gives the width in characters, so 24 characters times 7 gives back the 168 pixels
    // set above.
    EXPECT_NEAR(o["wb"].toDouble() * 7, 168, 1);
    EXPECT_TRUE(o["hc"].toBool());
}

TEST(Xlsx, HostilePackagesAreRefusedWithAReason)
{
    // A part that unpacks far beyond the limit, whatever the directory says.
    const QByteArray bomb = bookWithSheet("<worksheet><sheetData>" + QByteArray(XlsxReader::kMaxPartBytes + 1, ' ')
                                          + "</sheetData></worksheet>");
    ASSERT_LT(bomb.size(), 1 << 20);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // XFE is one column past XFD, the last column the format allows; XFD1048576 is its last cell,
    // and a sheet of that extent is refused; index 7 names a shared string in a package with no
    // shared strings part.
    const Case cases[] = {
        {"not a zip", "PK\x03\x04 garbage"},
        {"no workbook", makeZip({{QStringLiteral("a.txt"), "x"}})},
        {"bomb", bomb},
        {"broken xml", bookWithSheet("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"")},
        {"cell ref beyond the format", bookWithSheet("<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>")},
        {"shared string out of range", bookWithSheet("<worksheet><sheetData><row><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>")},
        {"huge extent", bookWithSheet("<worksheet><sheetData><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row></sheetData></worksheet>")},
        {"number that is not one", bookWithSheet("<worksheet><sheetData><row><c r=\"A1\"><v>1x</v></c></row></sheetData></worksheet>")},
    };
    for (const Case &c : cases) {
        LoadedSheet loaded;
        QString reason;
        EXPECT_EQ(XlsxReader::read(c.bytes, 0, &loaded, &reason), ReadStatus::Failed) << c.what;
        EXPECT_FALSE(reason.isEmpty()) << c.what;
    }
    // Infinity and NaN are not numbers a sheet can show.
    LoadedSheet loaded = readXlsx(bookWithSheet(
        "<worksheet><sheetData><row><c r=\"A1\"><v>INF</v></c><c r=\"B1\"><v>nan</v></c></row></sheetData></worksheet>"));
    EXPECT_EQ(loaded.sheet.displayText(0, 0), QStringLiteral("#NUM!"));
    EXPECT_EQ(loaded.sheet.displayText(0, 1), QStringLiteral("#NUM!"));
}

TEST(ExcelFile, MessagesNameTheFileAndSavesPickTheFormatByName)
{
    QTemporaryDir dir;
    // A file with an .xls name but CSV content.
    const QString text = dir.filePath(QStringLiteral("客户.xls"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("序号,名称\n");
    }
    LoadedSheet loaded;
    QString error;
    // The failure message must name the file that was given.
    EXPECT_EQ(excelfile::load(text, 0, &loaded, &error), ReadStatus::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("客户.xls"))) << error.toStdString();

    ExcelSheet sheet;
    sheet.resize(1, 1);
    sheet.cell(0, 0) = SheetCell{CellKind::Text, QStringLiteral("墙"), 0, -1};
    // Extension matching ignores case: b.XLSX must be saved as a zip, whose bytes start with PK,
    // while a.xls must not.
    for (const QString &name : {QStringLiteral("a.xls"), QStringLiteral("b.XLSX")}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(excelfile::save(sheet, path, &error)) << error.toStdString();
        const QByteArray bytes = readAll(path);
        EXPECT_EQ(bytes.startsWith("PK"), excelfile::isXlsxName(name)) << name.toStdString();
        // Both formats must load back the single text cell.
        ASSERT_EQ(excelfile::load(path, 0, &loaded, &error), ReadStatus::Ok);
        EXPECT_EQ(loaded.sheet.displayText(0, 0), QStringLiteral("墙"));
    }
}

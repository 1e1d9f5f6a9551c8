/*
 * Tests the .xls reader and writer. Fixture workbooks from three other writers must read with the
 * expected texts, numbers, merges, widths and second sheet. A grid that is exported and read back
 * must match cell for cell, looks and layout included. Long strings must survive being split
 * across records, a row overflow must be refused, and truncated or foreign input must fail with a
 * reason. readXls and xlsBytes wrap the reader and writer so that any failure also reports its
 * reason, and fillTakeoff builds the grid shared by the round-trip and truncation tests.
 */
#include "excel/gridexchange.h"
#include "excel/xlsreader.h"
#include "excel/xlswriter.h"
#include "platform/datagrid.h"

#include "excelfixture.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::excel;
using tarvo::test::excelData;
using tarvo::test::readAll;

namespace {

// Records a test failure on any status other than Ok but still returns whatever was loaded, so the
// calling test keeps going.
LoadedSheet readXls(const QByteArray &bytes, int index = 0)
{
    LoadedSheet loaded;
    QString reason;
    const ReadStatus status = XlsReader::read(bytes, index, &loaded, &reason);
    EXPECT_EQ(status, ReadStatus::Ok) << reason.toStdString();
    return loaded;
}

QByteArray xlsBytes(const ExcelSheet &sheet)
{
    QByteArray bytes;
    QString reason;
    EXPECT_TRUE(XlsWriter::toBytes({&sheet}, &bytes, &reason)) << reason.toStdString();
    return bytes;
}

// A worksheet-like grid: titles, formulas as text, quantities, a merged
// title, a hidden column, a tall row and a few looks.
void fillTakeoff(DataGrid &grid)
{
    // Every DataGrid call takes the column first, so setText(4, 1, ...) is the quantity column of
    // row 1.
    grid.setColCount(6);
    grid.setRowCount(5);
    const QStringList titles{QStringLiteral("序号"), QStringLiteral("定额编号"), QStringLiteral("项目名称"),
                             QStringLiteral("计算公式"), QStringLiteral("数量"), QStringLiteral("单位")};
    for (int c = 0; c < titles.size(); ++c)
        grid.setText(c, 0, titles[c]);
    grid.setText(0, 1, QStringLiteral("1"));
    grid.setText(1, 1, QStringLiteral("A1-12"));
    grid.setText(2, 1, QStringLiteral("人工挖基槽土方"));
    grid.setText(3, 1, QStringLiteral("3.6*2.4[墙]"));
    grid.setText(4, 1, QStringLiteral("8.64"));
    grid.setText(5, 1, QStringLiteral("m3"));
    // Numeric-looking text becomes a number only when it prints back the same, so 8.64 and 2.50
    // turn numeric.
    grid.setText(4, 2, QStringLiteral("2.50"));
    grid.setText(3, 2, QStringLiteral("多行\n备注"));
    grid.setText(1, 3, QStringLiteral("010101"));
    grid.setText(4, 3, QStringLiteral("公式错误"));
    grid.setText(0, 4, QStringLiteral("第二章 砌筑工程"));
    // Covers columns 0 to 3 of row 4; after reading back it sits one row and one column further
    // on.
    grid.addMergedArea(QRect(0, 4, 4, 1));
    grid.setColWidth(2, 168);
    grid.setColWidth(3, 280);
    grid.setColHidden(5, true);
    grid.setRowHeight(2, 40);
    CellStyle bold;
    bold.bold = true;
    bold.background = QColor(0xC0, 0xE0, 0xF8);
    bold.hAlign = HAlign::Center;
    grid.setCellStyle(0, 0, bold);
    CellStyle wrapped;
    wrapped.wrap = true;
    wrapped.vAlign = VAlign::Top;
    wrapped.fontName = QStringLiteral("黑体");
    wrapped.fontSize = 12;
    wrapped.fontColor = QColor(0x12, 0x34, 0x56);
    grid.setCellStyle(3, 2, wrapped);
}

} // namespace

class XlsFixture : public ::testing::TestWithParam<const char *>
{
};

// Workbooks written by xlwt, LibreOffice and Gnumeric.
TEST_P(XlsFixture, ReadsTextsNumbersMergesAndWidths)
{
    const QString name = QString::fromLatin1(GetParam());
    // The same file is read three times, once for each sheet index; index 2 is past the last of
    // the two sheets.
    const LoadedSheet first = readXls(readAll(excelData(name)));
    EXPECT_EQ(first.sheetNames, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("第二页")}));
    const ExcelSheet &s = first.sheet;
    EXPECT_EQ(s.displayText(0, 0), QStringLiteral("工程量计算表（示例）"));
    EXPECT_TRUE(s.merges.contains(QRect(0, 0, 9, 1)));
    EXPECT_EQ(s.displayText(1, 2), QStringLiteral("项目名称"));
    EXPECT_EQ(s.displayText(1, 8), QStringLiteral("备注"));
    EXPECT_EQ(s.displayText(2, 0), QStringLiteral("1"));
    // Formula text stored as a string reads back verbatim and is not evaluated.
    EXPECT_EQ(s.displayText(2, 5), QStringLiteral("(3.75+1.019*2+2.88*4-0.8*6)*0.15"));
    EXPECT_EQ(s.displayText(2, 6), QStringLiteral("1.8762"));
    EXPECT_EQ(s.cell(2, 6).kind, CellKind::Number);
    EXPECT_EQ(s.displayText(3, 5), QStringLiteral("3.6*2.4[墙]"));
    EXPECT_EQ(s.displayText(5, 8), QStringLiteral("多行\n备注"));
    EXPECT_EQ(s.displayText(6, 1), QStringLiteral("*"));
    EXPECT_EQ(s.displayText(7, 6), QStringLiteral("8.40672"));
    // The spreadsheet formula =G3+G4 comes as its cached value.
    if (!name.contains(QLatin1String("xlwt"))) {
        EXPECT_EQ(s.displayText(8, 6), QStringLiteral("10.5162"));
    }
    // Expected widths in characters; at 7 pixels each, column 5 should be about 280 pixels, within
    // 8.
    const int chars[] = {6, 10, 24, 14, 6, 40, 10, 6, 12};
    for (int c = 0; c < 9; ++c)
        EXPECT_NEAR(s.columnWidth(c), chars[c] * 7, 8) << "column " << c;

    const LoadedSheet second = readXls(readAll(excelData(name)), 1);
    EXPECT_EQ(second.sheet.name, QStringLiteral("第二页"));
    EXPECT_EQ(second.sheet.displayText(0, 0), QStringLiteral("只有一格"));
    EXPECT_EQ(second.sheet.displayText(1, 1), QStringLiteral("3.5"));

    LoadedSheet none;
    QString reason;
    // An index past the end gives NoSuchSheet, yet the sheet names are still filled in.
    EXPECT_EQ(XlsReader::read(readAll(excelData(name)), 2, &none, &reason), ReadStatus::NoSuchSheet);
    EXPECT_EQ(none.sheetNames.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Writers, XlsFixture,
                         ::testing::Values("takeoff-xlwt.xls", "takeoff-libreoffice.xls",
                                           "takeoff-gnumeric.xls"));

TEST(Xls, GridRoundTripKeepsValuesLooksAndLayout)
{
    DataGrid grid;
    fillTakeoff(grid);
    const ExcelSheet written = sheetFromGrid(grid, QRect(0, 0, 6, 5), GridExportOptions());
    EXPECT_EQ(written.cell(1, 4).kind, CellKind::Number);
    EXPECT_EQ(written.cell(3, 1).kind, CellKind::Text); // "010101" keeps its zero
    const LoadedSheet loaded = readXls(xlsBytes(written));

    DataGrid back;
    // Reading back adds a leading row and column, with column letters such as A in row 0, so grid
    // cell (c, r) lands at (c + 1, r + 1) and the size grows from 6x5 to 7x6.
    fillGridFromSheet(loaded.sheet, back);
    ASSERT_EQ(back.colCount(), 7);
    ASSERT_EQ(back.rowCount(), 6);
    EXPECT_EQ(back.text(1, 0), QStringLiteral("A"));
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c)
            EXPECT_EQ(back.text(c + 1, r + 1), grid.text(c, r)) << c << "," << r;
    }
    for (int c = 0; c < grid.colCount(); ++c) {
        EXPECT_EQ(back.isColHidden(c + 1), grid.isColHidden(c)) << c;
        if (!grid.isColHidden(c)) {
            EXPECT_EQ(back.colWidth(c + 1), grid.colWidth(c)) << c;
        }
    }
    // Row 2 was set to 40 and moves to row 3; row 2 must then keep the default height of grid row
    // 1.
    EXPECT_EQ(back.rowHeight(3), 40);
    EXPECT_EQ(back.rowHeight(2), grid.rowHeight(1));
    EXPECT_EQ(back.mergedAreas(), QVector<QRect>{QRect(1, 5, 4, 1)});
    EXPECT_EQ(back.cellStyle(1, 1), grid.cellStyle(0, 0));
    EXPECT_EQ(back.cellStyle(4, 3), grid.cellStyle(3, 2));
    // Every exported cell is outlined.
    for (const SheetStyle &style : loaded.sheet.styles)
        EXPECT_TRUE(style.thinBorders);
}

TEST(Xls, StringsSplitOverContinueRecordsReadBack)
{
    ExcelSheet sheet;
    // 3000 rows of short strings, each repeated up to six times, fill the shared string list far
    // past one record, so its text must continue into further records.
    sheet.resize(3000, 3);
    QString chinese;
    // 9000 CJK characters at two bytes each make 18000 bytes, more than one record holds; the
    // 20000 Latin characters overflow a record even at one byte each, and the third string mixes
    // both widths.
    for (int i = 0; i < 9000; ++i)
        chinese += QChar(0x4E00 + i % 500);
    const QString latin(20000, u'x');
    for (int r = 0; r < sheet.rowCount(); ++r) {
        sheet.cell(r, 0) = SheetCell{CellKind::Text, QStringLiteral("行%1").arg(r), 0, -1};
        sheet.cell(r, 1) = SheetCell{CellKind::Text, QStringLiteral("row %1 ").arg(r).repeated(r % 7), 0, -1};
    }
    sheet.cell(5, 2) = SheetCell{CellKind::Text, chinese, 0, -1};
    sheet.cell(6, 2) = SheetCell{CellKind::Text, latin, 0, -1};
    sheet.cell(7, 2) = SheetCell{CellKind::Text, chinese + latin.left(9), 0, -1};
    const LoadedSheet loaded = readXls(xlsBytes(sheet));
    ASSERT_EQ(loaded.sheet.rowCount(), sheet.rowCount());
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(loaded.sheet.cell(r, c).text, sheet.cell(r, c).text) << r << "," << c;
    }
}

TEST(Xls, MoreRowsThanTheFormatHoldsAreRefusedNotCut)
{
    ExcelSheet sheet;
    // The largest sheet the format holds must be written and read back with its last row intact.
    sheet.resize(XlsWriter::kMaxRows, 1);
    sheet.cell(XlsWriter::kMaxRows - 1, 0) = SheetCell{CellKind::Number, {}, 7, -1};
    const LoadedSheet loaded = readXls(xlsBytes(sheet));
    EXPECT_EQ(loaded.sheet.rowCount(), XlsWriter::kMaxRows);

    // One row more must refuse the whole write, leave the output empty and name .xlsx in the
    // reason.
    sheet.resize(XlsWriter::kMaxRows + 1, 1);
    QByteArray bytes;
    QString reason;
    EXPECT_FALSE(XlsWriter::toBytes({&sheet}, &bytes, &reason));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(reason.contains(QLatin1String(".xlsx"))) << reason.toStdString();
}

TEST(Xls, ForeignAndCutFilesAreRefusedWithAReason)
{
    QString reason;
    LoadedSheet loaded;
    // CSV text given to the .xls reader fails outright rather than being read as a sheet.
    EXPECT_EQ(XlsReader::read(QByteArray("序号,定额编号\n1,A1-12\n"), 0, &loaded, &reason),
              ReadStatus::Failed);
    EXPECT_FALSE(reason.isEmpty());

    DataGrid grid;
    fillTakeoff(grid);
    const ExcelSheet sheet = sheetFromGrid(grid, QRect(0, 0, 6, 5), GridExportOptions());
    const QByteArray whole = xlsBytes(sheet);
    // Every 61st prefix of a valid file, starting with the empty one, must fail with a reason and
    // never report Ok.
    for (qsizetype cut = 0; cut < whole.size(); cut += 61) {
        reason.clear();
        EXPECT_NE(XlsReader::read(whole.left(cut), 0, &loaded, &reason), ReadStatus::Ok) << cut;
        EXPECT_FALSE(reason.isEmpty()) << "cut at " << cut;
    }
    // The stream itself cut at every record boundary.
    QByteArray stream;
    ASSERT_TRUE(XlsWriter::workbookStream({&sheet}, &stream, &reason));
    // Each record starts with a 2-byte type and a little-endian 2-byte length, so 4 + length steps
    // to the next record; each prefix ends on a record boundary but lacks the rest, and must fail.
    for (qsizetype at = 0; at < stream.size();
         at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        reason.clear();
        EXPECT_EQ(XlsReader::readStream(stream.left(at), 0, &loaded, &reason), ReadStatus::Failed) << at;
        EXPECT_FALSE(reason.isEmpty()) << "cut at " << at;
    }
}

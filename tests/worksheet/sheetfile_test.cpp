#include "settings/settings.h"
#include "platform/gridfile.h"
#include "worksheet/columns.h"
#include "worksheet/sheetcsv.h"
#include "worksheet/sheetfile.h"
#include "worksheet/worksheet.h"

#include "gridcompare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::testing::sameGrid;

namespace {

const QString kGolden = QStringLiteral(TARVO_TEST_DATA "/worksheet.Fac");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void restyle(DataGrid &g, int col, int row, const std::function<void(CellStyle &)> &change)
{
    CellStyle s = g.cellStyle(col, row);
    change(s);
    g.setCellStyle(col, row, s);
}

// A worksheet with every kind of content a user can make: titles and the
// document-info record, a user column, a chapter row, evaluated items, a
// variable and a SUM over it, a subtotal marker, text that needs escaping,
// every style option, an individual row height and a merged area.
void fillEverything(Worksheet &sheet)
{
    sheet.applyNewContent();
    DataGrid &g = sheet.grid();
    g.setColCount(col::kFirstUser + 1);
    g.setText(col::kFirstUser, 0, QStringLiteral("附注"));
    g.setColWidth(col::kFirstUser, 95);
    g.setRowCount(9);
    DocumentInfo info = sheet.documentInfo();
    info.projectName = QStringLiteral("实验楼");
    info.client = QStringLiteral("某建设单位");
    info.preparer = QStringLiteral("张三");
    info.printClient = QStringLiteral("1");
    info.numberFormat = QStringLiteral("0.00");
    sheet.setDocumentInfo(info);
    sheet.setNumberFormat(info.effectiveNumberFormat());
    for (int row = 1; row < g.rowCount(); ++row)
        g.setText(col::kNumber, row, QString::number(row));

    GridHistory &h = sheet.history();
    h.typeText(col::kCode, 1, QStringLiteral("*"));
    h.typeText(col::kName, 1, QStringLiteral("第一章 土石方工程"));
    g.addMergedArea(QRect(col::kName, 1, 2, 1));
    h.typeText(col::kCode, 2, QStringLiteral("1-1"));
    h.typeText(col::kName, 2, QStringLiteral("平整场地"));
    h.typeText(col::kVariable, 2, QStringLiteral("S1"));
    h.typeText(col::kFormula, 2, QStringLiteral("3.6*2.4[墙]"));
    g.setText(col::kUnit, 2, QStringLiteral("m2"));
    g.setText(col::kPrice, 2, QStringLiteral("12.5"));
    h.typeText(col::kFormula, 3, QStringLiteral("S1*2"));
    h.typeText(col::kFormula, 4, QStringLiteral("SUM(S1)"));
    g.setText(col::kSystem, 5, QStringLiteral("SUB"));
    h.typeText(col::kRemark, 6, QStringLiteral("引号\"、反斜杠\\、\t制表\n第二行 😀"));
    g.setText(col::kFirstUser, 6, QStringLiteral("用户列"));
    g.setRowHeight(6, 45);

    restyle(g, col::kName, 7, [](CellStyle &s) {
        s.fontName = QStringLiteral("黑体");
        s.fontSize = 12;
        s.bold = true;
        s.italic = true;
        s.underline = true;
        s.strikeOut = true;
        s.fontColor = QColor(0x80, 0, 0);
        s.background = QColor(0xFF, 0xFF, 0xC0);
    });
    g.setText(col::kName, 7, QStringLiteral("所有字体选项"));
    restyle(g, col::kPlace, 7, [](CellStyle &s) {
        s.hAlign = HAlign::Right;
        s.vAlign = VAlign::Top;
        s.locked = true;
    });
    restyle(g, col::kRemark, 7, [](CellStyle &s) {
        s.hAlign = HAlign::Center;
        s.vAlign = VAlign::Bottom;
        s.wrap = false;
    });
    restyle(g, col::kUnit, 7, [](CellStyle &s) { s.vAlign = VAlign::Center; });
    restyle(g, col::kNumber, 8, [](CellStyle &s) { s.background = QColor(0xC0, 0xC0, 0xC0); });
    restyle(g, col::kSystem, 8, [](CellStyle &s) { s.hAlign = HAlign::Left; });
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The saved bytes are pinned by a reviewed golden file; reading the golden
// file gives the same worksheet back.
TEST(SheetFile, WorksheetWithEveryKindOfContentMatchesTheGoldenFile)
{
    Settings settings;
    Worksheet sheet(settings);
    fillEverything(sheet);
    ASSERT_EQ(sheet.grid().text(col::kAmount, 2), "8.64") << "the formula was evaluated";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("实验楼.Fac"));
    QString error;
    ASSERT_TRUE(sheetfile::save(sheet, path, &error)) << error.toStdString();
    const QByteArray saved = readAll(path);
    if (saved != readAll(kGolden)) {
        writeBytes(QDir::current().filePath(QStringLiteral("worksheet.Fac.actual")), saved);
        ADD_FAILURE() << "saved file differs from " << kGolden.toStdString()
                      << "; the actual bytes are in worksheet.Fac.actual";
    }

    Worksheet loaded(settings);
    ASSERT_TRUE(sheetfile::load(loaded, kGolden, &error)) << error.toStdString();
    EXPECT_TRUE(sameGrid(sheet.grid(), loaded.grid()));
    EXPECT_EQ(loaded.numberFormat(), "0.00");
    EXPECT_TRUE(loaded.isModified()) << "an opened document counts as modified until saved";
}

// Loading writes texts without the text-change contract: a stored quantity
// that disagrees with its formula stays as stored until a recalculation.
TEST(SheetFile, LoadingEvaluatesNothingAndDropsTheUndoSteps)
{
    Settings settings;
    Worksheet source(settings);
    source.applyNewContent();
    source.grid().beginUpdate();
    source.grid().setText(col::kFormula, 1, QStringLiteral("1+1"));
    source.grid().setText(col::kAmount, 1, QStringLiteral("7"));
    source.grid().endUpdate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.Fac"));
    QString error;
    ASSERT_TRUE(sheetfile::save(source, path, &error)) << error.toStdString();

    Worksheet sheet(settings);
    sheet.applyNewContent();
    sheet.onShown();
    sheet.history().typeText(col::kFormula, 3, QStringLiteral("2*3"));
    ASSERT_TRUE(sheet.history().canUndo());
    sheet.setModified(false);

    ASSERT_TRUE(sheetfile::load(sheet, path, &error)) << error.toStdString();
    EXPECT_EQ(sheet.grid().text(col::kAmount, 1), "7");
    EXPECT_EQ(sheet.grid().text(col::kFormula, 3), "");
    EXPECT_FALSE(sheet.history().canUndo());
    EXPECT_EQ(sheet.numberFormat(), "0.######");
    EXPECT_TRUE(sheet.isModified());

    // The loaded worksheet reacts to edits as any other.
    sheet.history().typeText(col::kFormula, 1, QStringLiteral("2+2"));
    EXPECT_EQ(sheet.grid().text(col::kAmount, 1), "4");
}

// A valid grid file that is not a worksheet, and a damaged one, are refused
// with the file named; the open worksheet is untouched.
TEST(SheetFile, RefusedFilesLeaveTheWorksheetAlone)
{
    QTemporaryDir dir;
    DataGrid normLibrary;
    normLibrary.setColCount(5);
    normLibrary.setRowCount(3);
    const QString narrow = dir.filePath(QStringLiteral("定额.Fac"));
    QString error;
    ASSERT_TRUE(gridfile::save(normLibrary, narrow, &error));
    DataGrid noRows;
    noRows.setColCount(12);
    const QString empty = dir.filePath(QStringLiteral("空.Fac"));
    ASSERT_TRUE(gridfile::save(noRows, empty, &error));
    const QString damaged = dir.filePath(QStringLiteral("坏.Fac"));
    writeBytes(damaged, gridfile::toBytes(normLibrary).left(60));

    Settings settings;
    Worksheet sheet(settings);
    fillEverything(sheet);
    sheet.setModified(false);
    Worksheet before(settings);
    fillEverything(before);

    for (const QString &path : {narrow, empty, damaged}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(sheetfile::load(sheet, path, &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_TRUE(sameGrid(before.grid(), sheet.grid()));
        EXPECT_FALSE(sheet.isModified());
        EXPECT_TRUE(sheet.history().canUndo());
        EXPECT_EQ(sheet.numberFormat(), "0.00");
    }
    EXPECT_TRUE(error.contains(QStringLiteral("文件不完整")));
}

// Quoted fields are unquoted into one scratch text of the reader, which the
// next quoted field overwrites: a pooled text must not stay keyed by it, or
// a later field would be found under an earlier field's entry and read back
// as another text.
TEST(SheetCsv, QuotedFieldsReadBackAsWritten)
{
    QString csv = QStringLiteral("编码,项目名称,部位\r\n");
    QStringList places;
    for (int i = 0; i < 3000; ++i) {
        places.append(QStringLiteral("%1,轴%2").arg(i % 1500).arg(i % 7));
        csv += QStringLiteral(",墙,\"%1\"\r\n").arg(places.constLast());
    }
    Settings settings;
    Worksheet sheet(settings);
    QString error;
    ASSERT_TRUE(sheetcsv::fromText(sheet, csv, &error)) << error.toStdString();
    for (int i = 0; i < places.size(); ++i)
        ASSERT_EQ(sheet.grid().text(col::kPlace, i + 1), places.at(i)) << "row " << i + 1;
}

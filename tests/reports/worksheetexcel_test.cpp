/*
 * Exports a worksheet to an .xls file through ExportWorksheetToExcel, then reads the file back
 * with the excel loader to check what was written. The export is handed a spare DataGrid, pgrid,
 * alongside the worksheet, and any failure text comes back through the error pointer.
 */
#include "reports/worksheetexcel.h"

#include "excel/excelfile.h"
#include "platform/datagrid.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

// The export takes the print copy: with PrintRep the formulas show × and ÷,
// with PrintDeh rows without a norm code stay out; a new worksheet gives the
// eleven titled columns with the price columns hidden at width 0.
TEST(WorksheetExcel, ExportsThePrintCopy)
{
    Settings settings;
    settings.printRep = 1;
    settings.printDeh = 1;
    Worksheet sheet(settings);
    sheet.applyNewContent();
    DataGrid &g = sheet.grid();
    {
        // Blocks the grid's notifications while rows are filled, so the cells keep their text
        // exactly as written.
        DataGrid::NotificationBlocker asWritten(g);
        g.setText(col::kCode, 1, QStringLiteral("A1-1"));
        g.setText(col::kFormula, 1, QStringLiteral("3.6*2.4/2[墙*2]"));
        g.setText(col::kName, 2, QStringLiteral("没有定额编号"));
        g.setText(col::kCode, 3, QStringLiteral("A1-2"));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("导出.xls"));
    DataGrid pgrid;
    QString error;
    ASSERT_TRUE(ExportWorksheetToExcel(sheet, pgrid, path, &error)) << error.toStdString();
    excel::LoadedSheet loaded;
    // Sheet index 0 is the first sheet in the file. Rows and columns are read back 0-based, with
    // row 0 holding the column titles.
    ASSERT_EQ(excel::excelfile::load(path, 0, &loaded, &error), excel::ReadStatus::Ok);
    const excel::ExcelSheet &s = loaded.sheet;
    EXPECT_EQ(s.name, QStringLiteral("Sheet1"));
    EXPECT_EQ(s.colCount(), 11);
    const QStringList titles{QStringLiteral("序号"), QStringLiteral("定额编号"), QStringLiteral("项目名称"),
                             QStringLiteral("部位"), QStringLiteral("变量"), QStringLiteral("计算公式"),
                             QStringLiteral("数量"), QStringLiteral("单位"), QStringLiteral("基价"),
                             QStringLiteral("合价"), QStringLiteral("备注")};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(s.displayText(0, c), titles[c]) << c;
    // Only operators outside the square brackets are replaced, so [墙*2] keeps its asterisk. Row 2
    // shows A1-2 because the row without a norm code was left out.
    EXPECT_EQ(s.displayText(1, col::kFormula), QStringLiteral("3.6×2.4÷2[墙*2]"));
    EXPECT_EQ(s.displayText(2, col::kCode), QStringLiteral("A1-2"));
    for (int c : {int(col::kPrice), int(col::kTotal)}) {
        EXPECT_TRUE(s.columnHidden(c)) << c;
        EXPECT_EQ(s.columnWidth(c), 0) << c;
    }
}

/*
 * Tests report page setup. worksheetReportDefaults gives a GridReport for a print grid,
 * BuildReportHeadings rebuilds its title, header and footer from a DocumentInfo record, and
 * ApplyPageSettings rereads an ini file on each call to set margins, orientation, rulings, fonts
 * and row heights. Page settings run after the headings and override their fonts. fitColumnWidths
 * scales column widths, and printCellColor picks a cell's print background from the row markers
 * and the printColor switch.
 */
#include "reports/reportsetup.h"

#include "platform/datagrid.h"
#include "platform/inifile.h"
#include "settings/pagesettings.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"

#include "qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Renders each item as "caption L|R rROW cCOL" so that a whole list compares in one assertion.
QStringList captions(const QVector<PageColontitle> &items)
{
    QStringList out;
    for (const PageColontitle &i : items)
        out.append(QStringLiteral("%1 %2 r%3 c%4")
                       .arg(i.caption, i.align == PageColontitle::Right ? "R" : "L")
                       .arg(i.row)
                       .arg(i.col));
    return out;
}

} // namespace

TEST(BuildReportHeadings, TitleHeaderAndFooterFromTheDocumentInfo)
{
    DataGrid pgrid;
    Settings settings;
    GridReport report = worksheetReportDefaults(pgrid, settings);
    EXPECT_EQ(report.documentName, "工程量计算表");
    EXPECT_TRUE(report.titles.isEmpty());
    EXPECT_FALSE(report.page.fitToPageWidth);

    const DocumentInfo all = DocumentInfo::parse("实验楼|建设局|张三|土建工程量|1|1|1|0.00");
    // With every field present the header gets three items and the footer two, all in the given
    // font and size.
    BuildReportHeadings(report, all, "宋体", 9);
    ASSERT_EQ(report.titles.size(), 1);
    EXPECT_EQ(report.titles[0].caption, "土建工程量");
    EXPECT_EQ(report.titles[0].fontName, "黑体");
    EXPECT_EQ(report.titles[0].fontSize, 14);
    EXPECT_EQ(report.documentName, "土建工程量");
    EXPECT_TRUE(report.page.fitToPageWidth);
    EXPECT_EQ(captions(report.header),
              (QStringList{"建设单位：建设局 L r1 c0", "工程名称：实验楼 L r2 c0", "第&[Page]页 共&[Pages]页 R r2 c2"}));
    EXPECT_EQ(captions(report.footer), (QStringList{"编制人：张三 L r1 c0", "编制日期:&[date] R r1 c2"}));
    EXPECT_EQ(report.header[0].fontName, "宋体");
    EXPECT_EQ(report.footer[1].fontSize, 9);

    // Built again for the next print: nothing accumulates.
    BuildReportHeadings(report, DocumentInfo::parse("楼||李四|表|0|1|0|"), "宋体", 9);
    EXPECT_EQ(report.titles.size(), 1);
    EXPECT_EQ(captions(report.header), (QStringList{"工程名称：楼 L r2 c0", "第&[Page]页 共&[Pages]页 R r2 c2"}));
    EXPECT_EQ(captions(report.footer), (QStringList{"编制人：李四 L r1 c0"}));
}

TEST(ApplyPageSettings, ReadsTheConfigurationEachTime)
{
    QTemporaryDir dir;
    // The path names a file not yet created, so the first call sees no file.
    const QString ini = dir.filePath("BrindoConfig.ini");
    DataGrid pgrid;
    pgrid.setRowCount(3);
    pgrid.setColCount(12);
    Settings settings;
    GridReport report = worksheetReportDefaults(pgrid, settings);
    BuildReportHeadings(report, DocumentInfo::parse(DocumentInfo::kNewRecord), "宋体", 9);

    // No file: the defaults.
    ApplyPageSettings(report, pgrid, ini);
    EXPECT_DOUBLE_EQ(report.page.top, 1.0);
    EXPECT_DOUBLE_EQ(report.page.bottom, 0.6);
    EXPECT_DOUBLE_EQ(report.page.header, 1.3);
    EXPECT_EQ(report.page.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(report.page.printGridLines);
    EXPECT_TRUE(report.page.extendToPageHeight);
    EXPECT_EQ(report.page.gridLineTwips, 4);
    EXPECT_EQ(pgrid.fontName(), "宋体");
    EXPECT_EQ(pgrid.fontSize(), 10);
    EXPECT_EQ(pgrid.rowHeight(0), 21);
    EXPECT_EQ(pgrid.defaultRowHeight(), 20);

    IniFile file;
    // Margins are read in tenths: Up=25 gives 2.5 and Left=7 gives 0.7; Orientation=1 gives
    // portrait.
    file.loadFromData("[PageInfo]\nUp=25\nLeft=7\nOrientation=1\nCenterHorzAlign=1\nCenterVertAlign=2\n"
                      "BordersLine=0\nExtendPrint=0\nLineTwips=9\n"
                      "[ReportFormat]\nCaptionFont=楷体\nCaptionSize=18\nHeadFont=黑体\nHeadSize=11\n"
                      "ContentFont=仿宋\nContentSize=12.5\nHeadRowHeight=30\nContentHeight=24\n");
    ASSERT_TRUE(file.save(ini));
    ApplyPageSettings(report, pgrid, ini);
    EXPECT_DOUBLE_EQ(report.page.top, 2.5);
    EXPECT_DOUBLE_EQ(report.page.left, 0.7);
    EXPECT_EQ(report.page.orientation, QPageLayout::Portrait);
    EXPECT_TRUE(report.page.centerHorz);
    EXPECT_FALSE(report.page.centerVert); // only 1 switches it on
    EXPECT_FALSE(report.page.printGridLines);
    EXPECT_FALSE(report.page.extendToPageHeight);
    EXPECT_EQ(report.page.gridLineTwips, 9);
    EXPECT_EQ(report.titles[0].fontName, "楷体");
    EXPECT_EQ(report.titles[0].fontSize, 18);
    // 12.5 is no integer: the default size.
    EXPECT_EQ(pgrid.fontName(), "仿宋");
    EXPECT_EQ(pgrid.fontSize(), 10);
    // Header and footer items take the content font, replacing the 宋体 9 set by
    // BuildReportHeadings.
    for (const PageColontitle &item : report.header + report.footer) {
        EXPECT_EQ(item.fontName, "仿宋");
        EXPECT_EQ(item.fontSize, 10);
    }
    // Only row 0 gets the head font; row 1 keeps an empty font name.
    for (int c = 0; c < pgrid.colCount(); ++c) {
        EXPECT_EQ(pgrid.cellStyle(c, 0).fontName, "黑体") << c;
        EXPECT_EQ(pgrid.cellStyle(c, 0).fontSize, 11) << c;
        EXPECT_EQ(pgrid.cellStyle(c, 1).fontName, "") << c;
    }
    EXPECT_EQ(pgrid.rowHeight(0), 30);
    EXPECT_EQ(pgrid.defaultRowHeight(), 24);

    // Switched back in the file, the same component follows; a ruling of 0
    // keeps the thickness it had.
    file.loadFromData("[PageInfo]\nOrientation=0\nLineTwips=0\n");
    ASSERT_TRUE(file.save(ini));
    ApplyPageSettings(report, pgrid, ini);
    EXPECT_EQ(report.page.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(report.page.printGridLines);
    EXPECT_FALSE(report.page.centerHorz);
    EXPECT_EQ(report.page.gridLineTwips, 9);
}

TEST(FitColumnWidths, ScalesTheNonFixedColumnsToTheUsableWidth)
{
    const struct {
        QVector<int> in;
        int usable;
        QVector<int> out;
    } cases[] = {
        {{30, 100, 300}, 800, {30, 200, 600}},
        // 1 × 5 ÷ 2 = 2.5 rounds away from zero, as does 3 × 5 ÷ 2 = 7.5.
        {{30, 1, 3, 0}, 10, {30, 3, 8, 0}},
        {{30, 70, 200, 0, 120}, 1000, {30, 179, 513, 0, 308}},
        {{30, 0, 0}, 500, {30, 0, 0}},
    };
    for (const auto &c : cases) {
        QVector<int> widths = c.in;
        report::fitColumnWidths(widths, c.usable);
        EXPECT_EQ(widths, c.out) << c.usable;
    }
}

TEST(PrintCellColor, RowKindsAndTheColourSwitch)
{
    DataGrid g;
    g.setColCount(12);
    g.setRowCount(7);
    g.setText(col::kCode, 1, "*");
    g.setText(col::kCode, 2, "!");
    g.setText(col::kSystem, 3, "SUB");
    g.setText(col::kSystem, 4, "SUJ");
    g.setText(col::kSystem, 5, "SUN");
    g.setText(col::kCode, 6, "*");
    g.setText(col::kSystem, 6, "SUN");
    Settings s;
    s.printColor = "1";
    const QColor stored(Qt::red);
    const QColor white(Qt::white);
    auto color = [&](int c, int r) { return report::printCellColor(g, s, c, r, stored); };
    // Header row: column 2 keeps the stored colour, while kVariable and kAmount print white.
    EXPECT_EQ(color(2, 0), stored);
    EXPECT_EQ(color(col::kVariable, 0), white);
    EXPECT_EQ(color(col::kAmount, 0), white);
    EXPECT_EQ(color(2, 1), s.chapter.toColor());
    EXPECT_EQ(color(col::kAmount, 1), s.chapter.toColor());
    // A "!" code and a SUB marker share the sub colour.
    EXPECT_EQ(color(2, 2), s.sub.toColor());
    EXPECT_EQ(color(2, 3), s.sub.toColor());
    EXPECT_EQ(color(2, 4), s.suj.toColor());
    EXPECT_EQ(color(2, 5), s.sun.toColor());
    EXPECT_EQ(color(2, 6), s.sun.toColor()); // a later rule wins
    EXPECT_EQ(color(0, 1), stored);          // never the fixed column

    // With the switch off every cell prints white, header cells included.
    s.printColor = "0";
    EXPECT_EQ(color(2, 1), white);
    EXPECT_EQ(color(2, 0), white);
}

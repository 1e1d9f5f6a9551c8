/*
 * Tests ReportLayout, which turns a GridReport into page geometry in 96-dpi pixels. A GridReport
 * holds a DataGrid, page settings, title, header and footer lines, and optional hooks.
 * ReportLayout places the text lines with their macros expanded and sets the table area between
 * them. It breaks rows into pages under the repeated title row, and columns into bands after the
 * repeated column 0 or scaled to one page width. It also lets a hook set column widths, grows rows
 * for wrapped text and paints pages.
 */
#include "platform/datagrid.h"
#include "platform/reportlayout.h"

#include "qtprinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// 96 pixels per inch over 2.54 cm per inch gives about 37.8 pixels per centimetre, the unit of the
// margins checked below.
constexpr double kCm = 96 / 2.54;

// `rows` rows (row 0 titles) of `cols` columns, each `width` wide.
void fill(DataGrid &grid, int rows, int cols, int width)
{
    grid.setColCount(cols);
    grid.setRowCount(rows);
    grid.setDefaultRowHeight(20);
    grid.setRowHeight(0, 20);
    grid.setFont(QStringLiteral("宋体"), 10);
    for (int c = 0; c < cols; ++c) {
        grid.setColWidth(c, width);
        grid.setText(c, 0, QStringLiteral("列%1").arg(c));
    }
    for (int r = 1; r < rows; ++r)
        grid.setText(1, r, QString::number(r));
}

GridReport plainReport(const DataGrid &grid)
{
    GridReport report;
    report.grid = &grid;
    report.page.header = 0;
    report.page.footer = 0;
    return report;
}

} // namespace

TEST(ReportLayout, HeaderAndFooterLinesShareRowsAndDivideIntoSlots)
{
    DataGrid grid;
    fill(grid, 3, 3, 50);
    GridReport report = plainReport(grid);
    report.titles = {{QStringLiteral("标题"), QStringLiteral("黑体"), 14, 30}};
    report.header = {{QStringLiteral("工程名称：楼"), {}, 0, PageColontitle::Left, 2, 0},
                     {QStringLiteral("第&[Page]页 共&[Pages]页"), {}, 0, PageColontitle::Right, 2, 2},
                     {QStringLiteral("建设单位：局"), {}, 0, PageColontitle::Left, 1, 0}};
    report.footer = {{QStringLiteral("编制人：甲"), {}, 0, PageColontitle::Left, 1, 1},
                     {QStringLiteral("上一行"), {}, 0, PageColontitle::Left, 3, 1}};
    const ReportLayout layout(report);
    ASSERT_EQ(layout.pageCount(), 1);
    // Placed texts follow the report's lists: the title, then the header lines in the order given,
    // then the footer lines. The page macros expand to page 1 of 1.
    const QVector<ReportLayout::PlacedText> texts = layout.pageTexts(0, QDate(2024, 5, 6));
    ASSERT_EQ(texts.size(), 6);
    const QRectF area = layout.tableArea();
    const double left = 1.3 * kCm;
    EXPECT_NEAR(area.left(), left, 0.01);
    EXPECT_NEAR(area.right(), layout.pageSize().width() - 1.3 * kCm, 0.01);

    // The title first, centred across the line, 30 pixels high as set.
    EXPECT_EQ(texts[0].text, "标题");
    EXPECT_TRUE(texts[0].align & Qt::AlignHCenter);
    EXPECT_NEAR(texts[0].rect.top(), 1.0 * kCm, 0.01);
    EXPECT_NEAR(texts[0].rect.height(), 30, 0.01);
    // Header rows 1 and 2 run downward below it; columns 0..2 make three slots.
    const auto &client = texts[3];
    const auto &project = texts[1];
    const auto &pageLine = texts[2];
    EXPECT_EQ(client.text, "建设单位：局");
    EXPECT_NEAR(client.rect.top(), texts[0].rect.bottom(), 0.01);
    EXPECT_NEAR(project.rect.top(), client.rect.bottom(), 0.01);
    EXPECT_NEAR(pageLine.rect.top(), project.rect.top(), 0.01);
    EXPECT_EQ(pageLine.text, "第1页 共1页");
    EXPECT_TRUE(pageLine.align & Qt::AlignRight);
    EXPECT_NEAR(project.rect.left(), left, 0.01);
    // Header columns 0 to 2 give three equal slots, so column 2 starts two thirds of the way
    // across the table.
    EXPECT_NEAR(pageLine.rect.left(), left + area.width() * 2 / 3, 0.01);
    EXPECT_NEAR(pageLine.rect.right(), area.right(), 0.01);
    // The table starts below the header.
    EXPECT_GE(area.top(), project.rect.bottom() - 0.01);
    // Footer: one slot (only column 1 in use); row 1 at the bottom, row 3 above it.
    const auto &preparer = texts[4];
    const auto &above = texts[5];
    EXPECT_NEAR(preparer.rect.left(), left, 0.01);
    EXPECT_NEAR(preparer.rect.bottom(), layout.pageSize().height() - 0.6 * kCm, 0.01);
    // Footer row 2 has no line and takes no height: row 3 sits directly on row 1.
    EXPECT_NEAR(above.rect.bottom(), preparer.rect.top(), 0.01);
    EXPECT_LE(area.bottom(), above.rect.top() + 0.01);
}

TEST(ReportLayout, MacrosIgnoreCase)
{
    const QDate day(2024, 5, 6);
    // The expected date is made with the same system locale, so the check holds under any locale
    // setting.
    const QString date = QLocale::system().toString(day, QLocale::ShortFormat);
    EXPECT_EQ(ReportLayout::expandMacros("&[page]/&[PAGES] &[Date] &[date]", 3, 7, day),
              QStringLiteral("3/7 %1 %1").arg(date));
    EXPECT_EQ(ReportLayout::expandMacros("第&[Page]页 共&[Pages]页", 12, 870, day), "第12页 共870页");
}

TEST(ReportLayout, RowsBreakIntoPagesUnderTheRepeatedTitleRow)
{
    DataGrid grid;
    fill(grid, 201, 4, 60);
    GridReport report = plainReport(grid);
    report.rowCount = 151; // rows after the print bounds are not printed
    const ReportLayout landscape(report);
    // Rows are 20 pixels high. If the area were 620 high, room would be 600 and perPage 30, so
    // rows 1 to 150 would take 5 pages.
    const int room = int(landscape.tableArea().height()) - 20; // row 0 on every page
    const int perPage = room / 20;
    ASSERT_GT(perPage, 5);
    EXPECT_EQ(landscape.pageCount(), (150 + perPage - 1) / perPage);
    // Pages must continue row by row with no gap or overlap, ending with row 150.
    int next = 1;
    for (int p = 0; p < landscape.pageCount(); ++p) {
        const ReportLayout::Span rows = landscape.pageRows(p);
        EXPECT_EQ(rows.first, next) << p;
        next = rows.last + 1;
    }
    EXPECT_EQ(next, 151);

    report.page.orientation = QPageLayout::Portrait;
    const ReportLayout portrait(report);
    EXPECT_GT(portrait.pageSize().height(), portrait.pageSize().width());
    // Portrait is taller, so each page holds more rows and fewer pages are needed.
    EXPECT_LT(portrait.pageCount(), landscape.pageCount());

    // A row taller than the page has a page of its own.
    grid.setRowHeight(10, 5000);
    const ReportLayout tall(report);
    int pageOfTen = -1;
    for (int p = 0; p < tall.pageCount(); ++p) {
        if (tall.pageRows(p).first <= 10 && tall.pageRows(p).last >= 10)
            pageOfTen = p;
    }
    ASSERT_GE(pageOfTen, 0);
    // Row 10 alone on its page: the rows before it end on an earlier page, and the rows after it
    // start on a later one.
    EXPECT_EQ(tall.pageRows(pageOfTen).first, 10);
    EXPECT_EQ(tall.pageRows(pageOfTen).last, 10);
}

TEST(ReportLayout, WideTablesFitOrContinueOnPagesToTheRight)
{
    DataGrid grid;
    fill(grid, 5, 12, 300); // far wider than a page
    grid.setColHidden(3, true);
    GridReport report = plainReport(grid);
    report.page.fitToPageWidth = true;
    const ReportLayout fitted(report);
    EXPECT_EQ(fitted.pageCount(), 1);
    // Eleven visible columns of 300 make 3300 pixels, shrunk by one factor to the table width; the
    // hidden column 3 gets width 0.
    EXPECT_NEAR(fitted.tableScale(), fitted.tableArea().width() / (11 * 300), 1e-9);
    EXPECT_EQ(fitted.columnWidths().at(3), 0);

    report.page.fitToPageWidth = false;
    const ReportLayout across(report);
    EXPECT_DOUBLE_EQ(across.tableScale(), 1.0);
    ASSERT_GT(across.pageCount(), 1);
    // Every column after the repeated column 0 is on exactly one band.
    int next = 1;
    for (int p = 0; p < across.pageCount(); ++p) {
        const ReportLayout::Span cols = across.pageColumns(p);
        EXPECT_EQ(cols.first, next) << p;
        int width = 300; // column 0
        for (int c = cols.first; c <= cols.last; ++c)
            width += across.columnWidths().at(c);
        // A band must fit beside column 0 unless it holds one column alone, which prints even when
        // too wide.
        EXPECT_TRUE(width <= across.tableArea().width() || cols.first == cols.last) << p;
        next = cols.last + 1;
    }
    // next reaching 12 means columns 1 to 11, hidden column 3 included, each fell in exactly one
    // band.
    EXPECT_EQ(next, 12);
}

TEST(ReportLayout, TheReportBuildingHookSetsTheWidths)
{
    DataGrid grid;
    fill(grid, 3, 4, 100);
    grid.setColWidth(0, 30);
    GridReport report = plainReport(grid);
    int seenUsable = 0;
    report.buildReport = [&](QVector<int> &widths, int usable) {
        seenUsable = usable;
        widths[1] = 500;
        widths[2] = -4; // refused: never negative
    };
    const ReportLayout layout(report);
    // The hook sees the usable width as the table area width, rounded down, less the 30 pixels of
    // column 0.
    EXPECT_EQ(seenUsable, int(std::floor(layout.tableArea().width())) - 30);
    // Column 3, untouched by the hook, keeps its 100, and the -4 ends as 0.
    EXPECT_EQ(layout.columnWidths(), (QVector<int>{30, 500, 0, 100}));
}

TEST(ReportLayout, WrappedTextGrowsItsRow)
{
    DataGrid grid;
    fill(grid, 4, 3, 80);
    grid.setAutoRowHeight(true);
    CellStyle wrap;
    wrap.wrap = true;
    grid.setColumnStyle(2, wrap);
    grid.setText(2, 1, QStringLiteral("很长的项目名称需要换行打印很长的项目名称需要换行打印"));
    grid.setText(2, 2, QStringLiteral("短"));
    grid.setText(2, 3, QStringLiteral("SUB\n一\n二\n三\n四"));
    const ReportLayout layout(plainReport(grid));
    // With auto height on, the long wrapped text of row 1 needs more than two 20-pixel lines. The
    // short row 2 keeps its 20, and the five explicit lines of row 3 need more than 4 × 14 pixels.
    EXPECT_GT(layout.rowHeight(1), 40);
    EXPECT_EQ(layout.rowHeight(2), 20);
    EXPECT_GT(layout.rowHeight(3), 4 * 14);

    EXPECT_EQ(layout.rowHeight(0), 20);
    // A large heading font makes the title row taller.
    CellStyle big;
    big.fontSize = 28;
    grid.setCellStyle(1, 0, big);
    // 28 pt is about 37 pixels at 96 dpi, so row 0 must grow past 35.
    EXPECT_GT(ReportLayout(plainReport(grid)).rowHeight(0), 35);

    grid.setAutoRowHeight(false);
    const ReportLayout fixed(plainReport(grid));
    // With auto height off, the set heights hold whatever the text or font.
    EXPECT_EQ(fixed.rowHeight(1), 20);
    EXPECT_EQ(fixed.rowHeight(0), 20);
}

TEST(ReportLayout, PaintsColoursAndRulesTheTableToThePageBottom)
{
    DataGrid grid;
    fill(grid, 3, 3, 100);
    GridReport report = plainReport(grid);
    report.cellColor = [](int col, int row, const QColor &) {
        // An invalid QColor leaves a cell unpainted, as the white check below shows.
        return col == 2 && row == 1 ? QColor(Qt::red) : QColor();
    };
    auto render = [&](bool extend) {
        report.page.extendToPageHeight = extend;
        const ReportLayout layout(report);
        QImage image(layout.pageSize().toSize(), QImage::Format_RGB32);
        // 3780 dots per metre is about 96 dpi (96 / 0.0254 ≈ 3779.5), the layout's pixel unit.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.paintPage(painter, 0);
        painter.end();
        return std::pair(image, layout.tableArea());
    };
    auto darkInColumn = [](const QImage &image, int x, int from, int to) {
        int dark = 0;
        for (int y = from; y < to; ++y)
            dark += qGray(image.pixel(x, y)) < 240; // thin rules draw grey
        return dark;
    };
    const auto [extended, area] = render(true);
    // Columns are 100 wide, so +250 lies in column 2 and +150 in column 1. +30 from the top falls
    // in row 1, below the 20-pixel title row.
    const int cellX = int(area.left()) + 250; // inside column 2
    EXPECT_EQ(extended.pixelColor(cellX, int(area.top()) + 30), QColor(Qt::red));
    EXPECT_EQ(extended.pixelColor(int(area.left()) + 150, int(area.top()) + 30), QColor(Qt::white));
    // Below the last row: empty ruled rows down to the bottom, or nothing.
    const int below = int(area.top()) + 70;
    // Three rows end 60 pixels below the table top, so +70 lies under the last row. With
    // extension, the rules of empty rows cross this column many times.
    EXPECT_GT(darkInColumn(extended, cellX, below, int(area.bottom()) - 2), 10);
    const auto [ended, area2] = render(false);
    // Without extension, nothing is drawn under the last row.
    EXPECT_EQ(darkInColumn(ended, cellX, below, int(area2.bottom()) - 2), 0);
}

/*
 * Checks that summaryreport::makeReport gives each report kind its fixed title and page layout,
 * and that setPreviewItems later adds the header and footer items a preview shows. Those items
 * come from the worksheet's DocumentInfo record. A report starts with an empty header and footer,
 * and setPreviewItems can be called again on the same report.
 */
#include "reports/summaryreport.h"

#include "platform/datagrid.h"
#include "worksheet/documentinfo.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;
using summaryreport::Kind;

namespace {

// Reduces colontitle items to their captions in order, so a whole header or footer can be compared
// in one expectation.
QStringList captions(const QVector<PageColontitle> &items)
{
    QStringList result;
    for (const PageColontitle &item : items)
        result.append(item.caption);
    return result;
}

} // namespace

TEST(SummaryReport, FixedPageSettingsPerKind)
{
    DataGrid table;
    const GridReport classified = summaryreport::makeReport(Kind::Classified, table);
    EXPECT_EQ(classified.grid, &table);
    ASSERT_EQ(classified.titles.size(), 1);
    EXPECT_EQ(classified.titles[0].caption, "工程量汇总表");
    EXPECT_EQ(classified.titles[0].fontName, "黑体");
    EXPECT_EQ(classified.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(classified.page.paper, QPageSize::A4);
    EXPECT_DOUBLE_EQ(classified.page.left, 1.0);
    EXPECT_DOUBLE_EQ(classified.page.header, 1.5);
    EXPECT_TRUE(classified.page.extendToPageHeight);
    EXPECT_FALSE(classified.page.fitToPageWidth) << "only a preview fits to the width";
    EXPECT_TRUE(classified.header.isEmpty() && classified.footer.isEmpty());

    const GridReport cost = summaryreport::makeReport(Kind::DirectCost, table);
    EXPECT_EQ(cost.titles[0].caption, "工程预(决)算书");
    EXPECT_DOUBLE_EQ(cost.page.left, 2.0);
    EXPECT_DOUBLE_EQ(cost.page.right, 1.2);
    EXPECT_DOUBLE_EQ(cost.page.header, 2.0);
}

TEST(SummaryReport, PreviewItemsFollowTheRecordAtEachPreview)
{
    DataGrid table;
    GridReport report = summaryreport::makeReport(Kind::Classified, table);
    // The fields run project name, client, preparer and report title, then the print flags for
    // client, preparer and date, then the number format. Here the preparer flag is "1".
    DocumentInfo info = DocumentInfo::parse("楼|甲|张三|表|0|1|1|0.00");
    summaryreport::setPreviewItems(report, Kind::Classified, info, "宋体", 9);
    EXPECT_TRUE(report.page.fitToPageWidth);
    EXPECT_EQ(captions(report.header), (QStringList{"工程名称：楼", "第&[Page]页 共&[Pages]页"}));
    EXPECT_EQ(report.header[1].align, PageColontitle::Right);
    EXPECT_EQ(report.header[1].row, 4);
    EXPECT_EQ(report.header[1].col, 3);
    EXPECT_EQ(captions(report.footer), (QStringList{"编制人：张三", "编制日期:&[date]"}));
    EXPECT_EQ(report.footer[0].fontName, "宋体");
    EXPECT_EQ(report.footer[1].col, 2);

    // Calling setPreviewItems again on the same report replaces the footer rather than appending
    // to it. With the preparer flag "0", only the date item remains.
    info.printPreparer = "0";
    summaryreport::setPreviewItems(report, Kind::Classified, info, "宋体", 9);
    EXPECT_EQ(captions(report.footer), (QStringList{"编制日期:&[date]"}));

    // A DirectCost report gets its two header items but no footer at all, whatever the preparer
    // flag.
    GridReport cost = summaryreport::makeReport(Kind::DirectCost, table);
    summaryreport::setPreviewItems(cost, Kind::DirectCost, info, "宋体", 9);
    EXPECT_EQ(cost.header.size(), 2);
    EXPECT_TRUE(cost.footer.isEmpty());
}

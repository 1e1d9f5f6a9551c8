/*
 * Checks three parts of worksheet setup against fixed expectations. The first is the column
 * titles, widths, hiding, wrapping and alignment that configureGrid and applyNewContent give a new
 * sheet. The second is how DocumentInfo parses a pipe-separated record, pads a short one and
 * writes it back. The third is how rowKind classifies a row from its code and marker cells when
 * both rules apply.
 */
#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"
#include "worksheet/rowkind.h"
#include "worksheet/worksheetlayout.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(NewWorksheet, HasTheFixedLayout)
{
    DataGrid grid;
    // Both handlers are set before the layout calls, so the counters see every change those calls
    // raise. A text count of 0 shows the titles are written without firing the text handler.
    int textChanges = 0;
    int sizeChanges = 0;
    grid.setTextChangedHandler([&](int, int) { ++textChanges; });
    grid.setSizeChangedHandler([&] { ++sizeChanges; });
    worksheetlayout::configureGrid(grid, 19);
    worksheetlayout::applyNewContent(grid);

    EXPECT_EQ(grid.rowCount(), 51);
    EXPECT_EQ(grid.colCount(), 12);
    const QStringList titles{"序号", "定额编号", "项目名称", "部位", "变量", "计算公式",
                             "数量", "单位", "基价", "合价", "备注"};
    // Column 11 has width 0 and is hidden; its row-0 cell holds the document record instead of a
    // title.
    const int widths[] = {30, 70, 200, 120, 40, 310, 70, 40, 60, 60, 70, 0};
    for (int c = 0; c < 12; ++c) {
        if (c < 11) {
            EXPECT_EQ(grid.text(c, 0), titles[c]) << c;
        }
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;
        EXPECT_EQ(grid.isColHidden(c), c == 8 || c == 9 || c == 11) << c;
        EXPECT_EQ(grid.columnStyle(c).wrap, c == 2 || c == 3 || c == 4 || c == 5 || c == 10) << c;
    }
    // The new record has eight pipe-separated fields, the last of which is the default number
    // format.
    EXPECT_EQ(grid.text(11, 0), "|||工程量计算表|0|0|0|0.######");
    EXPECT_EQ(grid.columnStyle(1).hAlign, HAlign::Center);
    EXPECT_EQ(grid.columnStyle(2).hAlign, HAlign::Left);
    EXPECT_EQ(grid.columnStyle(6).hAlign, HAlign::Right);
    EXPECT_EQ(grid.columnStyle(9).hAlign, HAlign::Right);
    for (int r = 1; r <= 50; ++r)
        for (int c = 0; c < 12; ++c)
            ASSERT_TRUE(grid.text(c, r).isEmpty());
    EXPECT_EQ(textChanges, 0) << "laying out raises no text changes";
    EXPECT_GT(sizeChanges, 0) << "laying out changes widths, which marks the document modified";
}

TEST(DocumentInfo, ParsesShortAndFullRecords)
{
    // Parsing and then calling toRecord on an eight-field record gives back the same text, and a
    // non-empty last field becomes the effective number format.
    const DocumentInfo full = DocumentInfo::parse("楼 A|建设单位|张三|工程量计算表|1|0|1|0.00");
    EXPECT_EQ(full.projectName, "楼 A");
    EXPECT_EQ(full.effectiveNumberFormat(), "0.00");
    EXPECT_EQ(full.toRecord(), "楼 A|建设单位|张三|工程量计算表|1|0|1|0.00");

    // A two-field record fills only the first two fields. toRecord pads it back to eight fields
    // with seven separators, and the empty format field falls back to 0.######.
    const DocumentInfo shortRecord = DocumentInfo::parse("甲|乙");
    EXPECT_EQ(shortRecord.client, "乙");
    EXPECT_EQ(shortRecord.reportTitle, "");
    EXPECT_EQ(shortRecord.effectiveNumberFormat(), "0.######");
    EXPECT_EQ(shortRecord.toRecord(), "甲|乙||||||");
    EXPECT_EQ(DocumentInfo::parse(DocumentInfo::kNewRecord).toRecord(), DocumentInfo::kNewRecord);
}

TEST(RowKind, LaterRuleWins)
{
    struct Case {
        const char *code;
        const char *marker;
        RowKind kind;
    };
    // Only an exact * or ! code and an exact upper-case marker count, so a leading blank, a
    // lower-case marker or a trailing blank is ignored. When both code and marker apply, the
    // marker's kind wins.
    const Case cases[] = {
        {"", "", RowKind::Plain},
        {"*", "", RowKind::Chapter},
        {" *", "", RowKind::Plain},
        {"!", "", RowKind::SummaryLine},
        {"", "SUB", RowKind::SubByPlace},
        {"", "SUJ", RowKind::SubCoordinated},
        {"", "SUN", RowKind::SubByName},
        {"*", "SUN", RowKind::SubByName},
        {"!", "SUJ", RowKind::SubCoordinated},
        {"*", "sub", RowKind::Chapter},
        {"01-001", "SUB ", RowKind::Plain},
    };
    // Every case reuses row 1, and both cells are overwritten each time, so earlier cases leave
    // nothing behind.
    DataGrid grid;
    grid.setColCount(12);
    grid.setRowCount(2);
    for (const Case &c : cases) {
        grid.setText(col::kCode, 1, QString::fromUtf8(c.code));
        grid.setText(col::kSystem, 1, QString::fromUtf8(c.marker));
        EXPECT_EQ(rowKind(grid, 1), c.kind) << c.code << "/" << c.marker;
    }
}

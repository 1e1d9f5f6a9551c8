/*
 * Tests for normbuilder, which turns CSV bytes into a library grid, and for its text outline of
 * sections. buildFromCsv returns false and adds one message per bad record, naming the line on
 * which that record starts, and it leaves the grid as it was. outlineLines indents by two spaces
 * per level and appends the norm count to each section.
 */
#include "norms/normbuilder.h"

#include "norms/normlibrary.h"
#include "platform/datagrid.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(NormBuilder, BuildsALibraryWhoseOutlineListsSectionsWithTheirNorms)
{
    // The blank line is dropped and the trailing empty fields after 机械土方 are accepted. The result
    // is a header and seven records, eight rows, with the data starting at grid column 1.
    const QByteArray csv = "编号,名称,单位,基价\r\n"
                           "#,示例,,\r\n"
                           "*,土石方,,\r\n"
                           "**,人工土方,,\r\n"
                           "1-1,\"挖土方, 三类土\",m3,28.50\r\n"
                           "\r\n"
                           "1-2,回填土,m3,\r\n"
                           "**,机械土方,,,,\r\n"
                           "1-3,推土机推土,1000m3,2150\r\n";
    DataGrid grid;
    QStringList errors;
    ASSERT_TRUE(normbuilder::buildFromCsv(csv, grid, &errors)) << errors.join('\n').toStdString();
    EXPECT_EQ(grid.rowCount(), 8);
    EXPECT_EQ(grid.text(1, 0), "编号");
    // Column 2 is the name and row 4 holds 1-1; the quoted comma is part of the name.
    EXPECT_EQ(grid.text(2, 4), "挖土方, 三类土");
    const NormLibrary library(grid);
    EXPECT_EQ(library.findCode("1-3"), 7);
    // 人工土方 holds 1-1 and 1-2, so it shows 2; 机械土方 holds only 1-3.
    EXPECT_EQ(normbuilder::outlineLines(library),
              (QStringList{"示例", "  土石方", "    人工土方（2条）", "    机械土方（1条）"}));
}

TEST(NormBuilder, BadRowsAreReportedWithTheirLinesAndNothingIsBuilt)
{
    const QByteArray csv = "编号,名称,单位,基价\n"
                           "*,章在库前,,\n"             // 2
                           "#,库,,\n"
                           "**,节在章前,,\n"            // 4
                           "*,章,,\n"
                           "1-0,节外定额,m,1\n"         // 6
                           "**,节,,\n"
                           "1-1,\"多行\n名称\",m,1\n"   // 8-9
                           "1-2,价格不对,m,12元\n"      // 10
                           "1-1,重复,m,1\n"             // 11
                           ",无编号,m,1\n"              // 12
                           "1-3,三列,m\n"               // 13
                           "1-4,反\\斜杠,m,1\n"         // 14
                           "*,,,\n";                    // 15
    DataGrid grid;
    // A two-column grid that is not the built shape shows whether a failed build touched it.
    grid.setColCount(2);
    QStringList errors;
    EXPECT_FALSE(normbuilder::buildFromCsv(csv, grid, &errors));
    EXPECT_EQ(grid.colCount(), 2) << "the grid is left alone";
    const QStringList expectedStarts = {"第2行", "第4行", "第6行", "第10行", "第11行：编号 1-1 与第8行重复",
                                        "第12行", "第13行", "第14行", "第15行"};
    ASSERT_EQ(errors.size(), expectedStarts.size()) << errors.join('\n').toStdString();
    // Only the start of each message is fixed: its line number, plus the duplicate's wording.
    for (int i = 0; i < errors.size(); ++i)
        EXPECT_TRUE(errors.at(i).startsWith(expectedStarts.at(i))) << errors.at(i).toStdString();
}

TEST(NormBuilder, UnusableInputsGiveAMessage)
{
    // Each input fails at a different stage: no text at all, a header with no records, an unclosed
    // quote, and raw bytes.
    const QByteArray inputs[] = {"", "编号,名称,单位,基价\n", "编号\n\"1-1,没有结束\n",
                                 QByteArray("\xff\xfe\x00\x01", 4)};
    for (const QByteArray &csv : inputs) {
        DataGrid grid;
        QStringList errors;
        EXPECT_FALSE(normbuilder::buildFromCsv(csv, grid, &errors));
        EXPECT_FALSE(errors.isEmpty());
    }
}

/*
 * Tests for normapply, which writes a norm item into worksheet rows. An item arrives as
 * backslash-separated text in the order code, name, unit, price, and the integer argument of
 * applyByDoubleClick acts as a level: 0 and 1 are refused, 2 only marks the sheet modified, 3
 * writes the norm. Double-click fills the current row when it is empty and otherwise inserts a row
 * below it, while a drop overwrites the row it lands on. lookupCode fills a row from a library by
 * code and reports failure through the prompter that the fixture captures.
 */
#include "norms/normapply.h"

#include "settings/settings.h"
#include "norms/normlibrary.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "normfixture.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::test;

namespace {

class NormApply : public ::testing::Test
{
protected:
    // The modified flag is cleared after the new content is applied so each test can see whether
    // the call under test set it. Row 3 is the current row that double-clicks target.
    void SetUp() override
    {
        sheet.applyNewContent();
        sheet.setModified(false);
        sheet.setCurrentCell(col::kCode, 3);
    }
    // Returns code, name, unit and price in the order of an item text, so one comparison checks a
    // whole row.
    QStringList normColumns(int row) const
    {
        const DataGrid &g = sheet.grid();
        return {g.text(col::kCode, row), g.text(col::kName, row), g.text(col::kUnit, row),
                g.text(col::kPrice, row)};
    }

    Settings settings;
    // Built from settings, so settings must be declared first, since members are constructed in
    // declaration order.
    Worksheet sheet{settings};
    ScriptedPrompter prompter;
    // Declared after prompter so it is built from an existing prompter and destroyed before it;
    // the records of the prompts shown during a test are read back from prompter.
    PrompterScope scope{prompter};
};

// Four parts: code 1-1, name, unit m3, price 28.5.
const QString kNorm11 = QStringLiteral("1-1\\挖土方\\m3\\28.5");
const QString kNorm12 = QStringLiteral("1-2\\回填土\\m3\\22.9");

} // namespace

TEST_F(NormApply, DoubleClickFillsAnEmptyRowThenStacksBelowIt)
{
    const int rows = sheet.grid().rowCount();
    EXPECT_EQ(normapply::applyByDoubleClick(sheet, 3, kNorm11), 3);
    EXPECT_EQ(normColumns(3), (QStringList{"1-1", "挖土方", "m3", "28.5"}));
    EXPECT_TRUE(sheet.isModified());
    EXPECT_EQ(sheet.grid().rowCount(), rows);

    // Row 3 is now occupied, so a new row is inserted under the current row 3 and the result is 4.
    EXPECT_EQ(normapply::applyByDoubleClick(sheet, 3, kNorm11), 4);
    // This again lands on row 4, pushing the earlier 1-1 row down to 5, so the row count grows by
    // two in all.
    EXPECT_EQ(normapply::applyByDoubleClick(sheet, 3, kNorm12), 4);
    EXPECT_EQ(sheet.grid().rowCount(), rows + 2);
    EXPECT_EQ(normColumns(4).first(), "1-2") << "the latest norm goes directly below";
    EXPECT_EQ(normColumns(5).first(), "1-1");
    EXPECT_EQ(sheet.currentCell().y(), 3);
    sheet.history().undo();
    EXPECT_EQ(sheet.grid().rowCount(), rows + 1) << "the inserted row is undoable";

    // A name alone also counts as an occupied row.
    sheet.setCurrentCell(col::kCode, 8);
    sheet.grid().setText(col::kName, 8, "已有名称");
    // With the current row at 8 and only its name filled, the row counts as occupied and the norm
    // goes to the new row 9.
    EXPECT_EQ(normapply::applyByDoubleClick(sheet, 3, kNorm11), 9);
}

TEST_F(NormApply, DoubleClickOnTitlesChangesNothingAndOnASectionOnlyMarksModified)
{
    for (int level : {0, 1}) {
        EXPECT_EQ(normapply::applyByDoubleClick(sheet, level, kNorm11), -1);
        EXPECT_FALSE(sheet.isModified()) << "level " << level;
    }
    // At level 2 the text is a section name and no row is written, yet the sheet becomes modified.
    EXPECT_EQ(normapply::applyByDoubleClick(sheet, 2, "S1"), -1);
    EXPECT_TRUE(sheet.isModified());
    EXPECT_EQ(normColumns(3), (QStringList{"", "", "", ""}));
}

TEST_F(NormApply, DropOverwritesTheRowOrMakesAChapterRow)
{
    DataGrid &g = sheet.grid();
    g.setText(col::kFormula, 2, "3*4");
    g.setText(col::kRemark, 2, "备注");
    const QString formula = g.text(col::kFormula, 2);
    // The first drop fills row 2; the second must replace it rather than stack below it.
    normapply::applyByDrop(sheet, col::kFormula, 2, kNorm11);
    EXPECT_EQ(normapply::applyByDrop(sheet, col::kFormula, 2, kNorm12), 2);
    EXPECT_EQ(normColumns(2), (QStringList{"1-2", "回填土", "m3", "22.9"}));
    EXPECT_EQ(g.text(col::kFormula, 2), formula) << "formula, quantity and remarks stay";
    EXPECT_EQ(g.text(col::kRemark, 2), "备注");

    const int rows = g.rowCount();
    // A text without backslashes writes "*" into the code column and the text as the name, in
    // place.
    EXPECT_EQ(normapply::applyByDrop(sheet, col::kName, 4, "S1"), 4);
    EXPECT_EQ(g.text(col::kCode, 4), "*");
    EXPECT_EQ(g.text(col::kName, 4), "S1");
    EXPECT_EQ(g.rowCount(), rows) << "a drop inserts no row";

    g.addMergedArea(QRect(col::kPlace, 6, 2, 3)); // rows 6..8
    EXPECT_EQ(normapply::applyByDrop(sheet, col::kVariable, 8, kNorm11), 6)
        << "a merged cell counts as its top row";
    EXPECT_EQ(normapply::applyByDrop(sheet, col::kCode, 0, kNorm11), -1) << "title row";
}

TEST_F(NormApply, BackslashInANameShiftsUnitAndPrice)
{
    // Split on backslashes, the five parts give name 钢筋, unit φ10 and price t; the fifth part,
    // 4862, is not placed in these columns.
    normapply::applyByDoubleClick(sheet, 3, "3-1\\钢筋\\φ10\\t\\4862");
    EXPECT_EQ(normColumns(3), (QStringList{"3-1", "钢筋", "φ10", "t"}));
}

TEST_F(NormApply, CodeLookupFillsTheRowOrShowsTheNotFoundMessage)
{
    // Row 1 is a library marker, rows 2 and 3 both carry code 1-1, and row 4 uses "!" as a code.
    const auto library = makeLibrary({{"#", "A"}, {"1-1", "挖土方", "m3", "28.5"},
                                      {"1-1", "第二个", "m2", "1"}, {"!", "感叹"}});
    EXPECT_EQ(normapply::lookupCode(sheet, library.get(), "1-1"), normapply::LookupResult::Found);
    EXPECT_EQ(normColumns(3), (QStringList{"", "挖土方", "m3", "28.5"}))
        << "the code itself arrives with the editor's own commit";
    EXPECT_EQ(sheet.normLookupResult(), 1);
    EXPECT_TRUE(sheet.isModified());
    EXPECT_TRUE(prompter.texts().isEmpty());

    sheet.setModified(false);
    // Only "*" returns Skipped, and it leaves the modified flag as it was.
    EXPECT_EQ(normapply::lookupCode(sheet, library.get(), "*"), normapply::LookupResult::Skipped);
    EXPECT_FALSE(sheet.isModified());

    sheet.setCurrentCell(col::kCode, 5);
    // On a miss the row stays blank but the sheet is still marked modified, normLookupResult drops
    // to 0, and exactly one information prompt is shown.
    EXPECT_EQ(normapply::lookupCode(sheet, library.get(), "9-9"), normapply::LookupResult::NotFound);
    EXPECT_EQ(sheet.normLookupResult(), 0);
    EXPECT_TRUE(sheet.isModified());
    EXPECT_EQ(normColumns(5), (QStringList{"", "", "", ""}));
    ASSERT_EQ(prompter.records().size(), 1);
    EXPECT_EQ(prompter.records().at(0).kind, PromptKind::Information);
    EXPECT_EQ(prompter.records().at(0).text,
              QStringLiteral("你查找的定额： \"9-9\" 没有找到？\r\r请检查：1、定额编号是否输入有误。"
                             "\r\r        2、当前工程是否打开定额库。"));

    EXPECT_EQ(normapply::lookupCode(sheet, nullptr, "1-1"), normapply::LookupResult::NotFound)
        << "no library: every lookup fails";
    EXPECT_EQ(normapply::lookupCode(sheet, library.get(), "!"), normapply::LookupResult::Found)
        << "only \"*\" skips the lookup";
}

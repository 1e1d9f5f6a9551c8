// The variable list, the chapter index, formula affixes and project
// properties on worksheets.

#include "reports/chapterindex.h"
#include "reports/formulaaffixes.h"
#include "reports/projectproperties.h"
#include "reports/variablelist.h"

#include "settings/settings.h"
#include "platform/prompter.h"
#include "worksheet/worksheet.h"

#include "sheetrows.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::testing;

namespace {

using Body = QVector<QStringList>;

// Gives each test a worksheet with fresh content, shown and marked unmodified, so a later
// isModified() reflects only the test's own edits. The scripted prompter answers No to any prompt
// for as long as the fixture lives.
class SheetFixture : public ::testing::Test
{
protected:
    SheetFixture()
    {
        mSheet.applyNewContent();
        mSheet.onShown();
        mSheet.setModified(false);
    }
    DataGrid &grid() { return mSheet.grid(); }
    const QString &text(int col, int row) { return mSheet.grid().text(col, row); }

    Settings mSettings;
    // Declared after mSettings because members are built in declaration order and the worksheet
    // takes the settings when it is constructed.
    Worksheet mSheet{mSettings};
    ScriptedPrompter mPrompter{PromptAnswer::No};
    PrompterScope mScope{mPrompter};
};

} // namespace

// Entries are grouped by exact variable text, so "a" and "A" stay apart. Each line takes its name
// and unit from the group's last row, counts the group's rows and sums their quantities. Lines
// follow the order of each group's last row. A has 2.5 and 1, giving a count of 2 and a sum of
// 3.5. C sums 0.125 and 0.2 to 0.325, shown as 0.33. B's non-numeric quantity adds 0, and rows
// without a variable are left out.
TEST(VariableList, CountsAndSumsPerNameOrderedByLastRow)
{
    const SheetOf sheet({
        {"", "", "", "", ""},
        {"", "砖墙", "", "A", "2.5", "m2"},       // row 2
        {"", "", "", "", "9"},
        {"", "楼板", "", "B", "公式错误", "m3"},  // row 4
        {"", "", "", "a", "7", "m"},             // other case, other name
        {"", "外墙", "", "A", "1", "m3"},         // row 6
        {"", "柱", "", "C", "0.125", "m3"},
        {"", "柱", "", "C", "0.2", "m3"},
    });
    DataGrid out;
    variablelist::build(sheet, out);
    EXPECT_EQ(out.text(variablelist::kVariable, 0), "变量名");
    EXPECT_EQ(bodyOf(out), (Body{{"楼板", "B", "1", "0", "m3"},
                                 {"", "a", "1", "7", "m"},
                                 {"外墙", "A", "2", "3.5", "m3"},
                                 {"柱", "C", "2", "0.33", "m3"}}));

    // A rebuild clears the previous list, so a sheet without variables leaves only the title row.
    variablelist::build(SheetOf({{"", "x", "", "", "1"}}), out);
    EXPECT_EQ(out.rowCount(), 1);
}

using VariableListInsert = SheetFixture;

TEST_F(VariableListInsert, InsertsASumRowThatEvaluates)
{
    // Two rows share variable A with 2.5 and 1. The second of them supplies the name and unit the
    // list line will carry, and row 3 holds a marker that shows where rows shift.
    grid().setText(col::kVariable, 1, "A");
    grid().setText(col::kFormula, 1, "2.5");
    grid().setText(col::kVariable, 2, "A");
    grid().setText(col::kFormula, 2, "1");
    grid().setText(col::kName, 2, "墙");
    grid().setText(col::kUnit, 2, "m2");
    grid().setText(col::kName, 3, "below");
    DataGrid list;
    variablelist::build(grid(), list);
    ASSERT_EQ(list.rowCount(), 2);

    // QRect's y of 3 puts the insertion at row 3 even though the rectangle's height spans two
    // rows. The return value is the new row, and the text "below" moves down to row 4. The new
    // row's formula sums the variable and evaluates to 3.5.
    mSheet.setCurrentCell(5, 3);
    const int rows = grid().rowCount();
    EXPECT_EQ(variablelist::insertSumRow(mSheet, QRect(5, 3, 1, 2), list, 1), 3);
    EXPECT_EQ(grid().rowCount(), rows + 1) << "one row, whatever the selection spans";
    EXPECT_EQ(text(col::kName, 3), "墙");
    EXPECT_EQ(text(col::kFormula, 3).toLower(), "sum(a)");
    EXPECT_EQ(text(col::kUnit, 3), "m2");
    EXPECT_EQ(text(col::kAmount, 3), "3.5");
    EXPECT_EQ(text(col::kName, 4), "below");
    EXPECT_TRUE(mSheet.isModified());

    // No list row: nothing happens.
    EXPECT_EQ(variablelist::insertSumRow(mSheet, QRect(5, 3, 1, 1), list, 2), -1);
    // A list holding only its title row also gives -1 and leaves the sheet's row count unchanged.
    DataGrid empty;
    variablelist::setUp(empty);
    EXPECT_EQ(variablelist::insertSumRow(mSheet, QRect(5, 3, 1, 1), empty, 1), -1);
    EXPECT_EQ(grid().rowCount(), rows + 1);
}

// A chapter row has exactly "*" in its first column and a non-empty title. titles keeps duplicates
// in sheet order. findRow matches whole titles only and returns the first matching row, so the
// second 土方 is never found and part of a title gives -1.
TEST(ChapterIndex, TitlesAndTheFirstMatchingRow)
{
    const SheetOf sheet({
        {"*", "土方"},
        {"1-1", "挖土"},
        {"*", ""},        // no title: not a chapter
        {" *", "假章"},    // not exactly "*"
        {"*", "砌筑"},
        {"*", "土方"},
    });
    EXPECT_EQ(chapterindex::titles(sheet), (QStringList{"土方", "砌筑", "土方"}));
    EXPECT_EQ(chapterindex::findRow(sheet, "土方"), 1);
    EXPECT_EQ(chapterindex::findRow(sheet, "砌筑"), 5);
    EXPECT_EQ(chapterindex::findRow(sheet, "假章"), -1);
    EXPECT_EQ(chapterindex::findRow(sheet, "土"), -1);
}

TEST(FormulaAffixes, AffixesWithAndWithoutBrackets)
{
    // Each case gives a formula, the affixes (left tick, left text, right tick, right text and
    // bracket flag) and the formula expected after apply on row 1 alone.
    struct Case {
        QString formula;
        FormulaAffixes affixes;
        QString expected;
    };
    // Without brackets the texts are joined as they are, so 1.05*2+3*2 changes the meaning. With
    // brackets the formula is wrapped before each affix, and the left result is wrapped again
    // before the right one. Texts are trimmed, blank or unticked affixes add nothing, and an empty
    // formula still gets its brackets.
    const Case cases[] = {
        {"2+3", {true, "1.05*", true, "*2", false}, "1.05*2+3*2"},
        {"2+3", {true, "1.05*", true, "*2", true}, "(1.05*(2+3))*2"},
        {"", {false, "", true, "/2", true}, "()/2"},
        {"2+3", {true, " 1.05* ", false, "*2", true}, "1.05*(2+3)"},  // trimmed; right unticked
        {"2+3", {true, "   ", true, "", true}, "2+3"},                // blank texts
        {"2+3", {false, "1.05*", false, "*2", true}, "2+3"},          // nothing ticked
    };
    for (const Case &c : cases) {
        SheetOf grid({{}});
        grid.setText(col::kFormula, 1, c.formula);
        c.affixes.apply(grid, 1, 1);
        EXPECT_EQ(grid.text(col::kFormula, 1), c.expected) << c.formula.toStdString();
    }
}

using FormulaAffixRows = SheetFixture;

TEST_F(FormulaAffixRows, ChangesExactlyTheSelectedRowsAndEvaluatesThem)
{
    for (int row = 3; row <= 7; ++row)
        grid().setText(col::kFormula, row, "2+3");
    // apply takes the first and last row inclusive. Each formula in rows 4 to 6 becomes
    // (2*(2+3))+1, which evaluates to 2*5+1 = 11.
    const FormulaAffixes affixes{true, "2*", true, "+1", true};
    affixes.apply(grid(), 4, 6);
    EXPECT_EQ(text(col::kFormula, 3), "2+3");
    EXPECT_EQ(text(col::kFormula, 7), "2+3");
    for (int row = 4; row <= 6; ++row) {
        EXPECT_EQ(text(col::kFormula, row), "(2*(2+3))+1") << row;
        EXPECT_EQ(text(col::kAmount, row), "11") << row;
    }
}

using ProjectPropertiesTest = SheetFixture;

TEST_F(ProjectPropertiesTest, ReadsAndWritesTheRecordKeepingEightFields)
{
    // The record's eight fields are separated by "|": name, client, preparer, title, three print
    // flags of "1" or "0", and the number format.
    mSheet.setDocumentInfo(DocumentInfo::parse("楼|甲方|张三|计算书|1|0|1|0.000"));
    ProjectProperties p = ProjectProperties::read(mSheet);
    EXPECT_EQ(p.projectName, "楼");
    EXPECT_EQ(p.client, "甲方");
    EXPECT_EQ(p.preparer, "张三");
    EXPECT_EQ(p.reportTitle, "计算书");
    EXPECT_TRUE(p.printClient);
    EXPECT_FALSE(p.printPreparer);
    EXPECT_TRUE(p.printDate);
    EXPECT_EQ(p.numberFormat, "0.000");
    // columnVisible is indexed by column number minus one, as the col::kPrice - 1 in the next test
    // shows.
    EXPECT_FALSE(p.columnVisible[7]) << "基价 is hidden on a new worksheet";
    EXPECT_TRUE(p.columnVisible[1]);

    // The sheet still shows "0.######": the record's "0.000" is a change.
    p.projectName = "A|B";
    // A "|" typed into a field is stored as the full-width "｜" so the record keeps exactly eight
    // fields. The unticked client flag is written as "0".
    p.reportTitle = "x|y|z";
    p.printClient = false;
    p.apply(mSheet);
    EXPECT_EQ(text(col::kSystem, 0), "A｜B|甲方|张三|x｜y｜z|0|0|1|0.000");
    EXPECT_EQ(mSheet.documentInfo().printDate, "1");
    EXPECT_TRUE(mSheet.isModified());

    // An empty format, the default "0.######" and "0.0#" all read back as "0.######".
    for (const QString &field : {QString(), QStringLiteral("0.######"), QStringLiteral("0.0#")}) {
        mSheet.setDocumentInfo(DocumentInfo::parse("|||t|0|0|0|" + field));
        EXPECT_EQ(ProjectProperties::read(mSheet).numberFormat, "0.######") << field.toStdString();
    }
}

TEST_F(ProjectPropertiesTest, ShowsTheColumnsTicked)
{
    ProjectProperties p = ProjectProperties::read(mSheet);
    // The width taken before apply is compared afterwards, so apply changes only whether columns
    // are hidden, not their widths.
    const int width = grid().colWidth(col::kPrice);
    p.columnVisible[col::kPrice - 1] = true;
    p.columnVisible[col::kTotal - 1] = true;
    p.columnVisible[col::kPlace - 1] = false;
    p.apply(mSheet);
    EXPECT_FALSE(grid().isColHidden(col::kPrice));
    EXPECT_FALSE(grid().isColHidden(col::kTotal));
    EXPECT_TRUE(grid().isColHidden(col::kPlace));
    EXPECT_EQ(grid().colWidth(col::kPrice), width);
    EXPECT_TRUE(ProjectProperties::read(mSheet).columnVisible[col::kTotal - 1]);
}

TEST_F(ProjectPropertiesTest, AChangedNumberFormatRecalculatesTheSheet)
{
    // With the default format, 1/3 shows as 0.333333. Switching to "0.00" later recalculates every
    // row, giving 0.33 and 2.00, and rewrites the format field at the end of the system record.
    grid().setText(col::kFormula, 1, "1/3");
    grid().setText(col::kFormula, 2, "2");
    ASSERT_EQ(text(col::kAmount, 1), "0.333333");

    // Unchanged: no pass runs, so a stale quantity stays.
    grid().setText(col::kAmount, 2, "stale");
    ProjectProperties p = ProjectProperties::read(mSheet);
    p.apply(mSheet);
    EXPECT_EQ(text(col::kAmount, 2), "stale");

    p.numberFormat = "0.00";
    p.apply(mSheet);
    EXPECT_EQ(mSheet.numberFormat(), "0.00");
    EXPECT_EQ(text(col::kAmount, 1), "0.33");
    EXPECT_EQ(text(col::kAmount, 2), "2.00");
    EXPECT_TRUE(text(col::kSystem, 0).endsWith("|0.00"));
}

/*
 * Tests CheckFormulas on sheets made with SheetBuilder. One sheet gives one or more findings on
 * each row, and each is checked for its row, its kind and a fragment of its message. The other
 * sheet must give no finding and leave its formulas as they were.
 */
#include "worksheet/formulacheck.h"

#include "sheetbuilder.h"

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::SheetBuilder;

// Findings come back in row order, and row 3 gives two of them: the duplicate-variable finding
// comes before the undefined name. Rows 2 and 4 both give Q1, so row 3 is told which row it uses
// and row 4 is reported as the duplicate.
TEST(FormulaCheck, EachKindOfFindingOnItsRow)
{
    SheetBuilder s({{1, "*", "第一章 砌筑", "", "", "3*4"},
                    {2, "", "墙", "", "Q1", "3.6*2.4*0.24[墙]", "m2"},
                    {3, "", "板", "", "", "Q1+QX", "m3"},
                    {4, "", "", "", "Q1", "5"},
                    {5, "", "", "", "", "SUM(ZZ)"},
                    {6, "", "", "", "", "3.6*2内墙"},
                    {7, "", "", "", "", "SUMJ(AB)"},
                    {8, "", "", "", "", "(2+"}});
    const QVector<Finding> findings = CheckFormulas(s.sheet);
    struct Expected {
        int row;
        FindingKind kind;
        const char *words; // a part of the message the user must see
    };
    const Expected expected[] = {
        {1, FindingKind::ChapterFormula, "章节行"},
        {2, FindingKind::UnitShape, "3个长度相乘"},
        {3, FindingKind::DuplicateVariable, "这里用的是第2行"},
        {3, FindingKind::UndefinedName, "QX"},
        {4, FindingKind::DuplicateVariable, "只用第2行"},
        {5, FindingKind::EmptySum, "SUM"},
        {6, FindingKind::StrayText, "“内墙”"},
        {7, FindingKind::EmptySum, "SUMJ"},
        {8, FindingKind::Unevaluable, "公式无法计算"},
    };
    // The count is asserted first, so the loop never indexes past the findings.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(findings[i].row, expected[i].row) << i;
        EXPECT_EQ(findings[i].kind, expected[i].kind) << i;
        EXPECT_TRUE(findings[i].message.contains(QString::fromUtf8(expected[i].words)))
            << findings[i].message.toStdString();
    }
}

// Each row holds a form the checker must accept, among them a bracketed remark, SUM over a name, a
// number with a leading dot, four whole-number factors under an area unit, and the bare SUB
// summary.
TEST(FormulaCheck, ACleanSheetHasNoFindingsAndNothingChanges)
{
    SheetBuilder s({{1, "*", "第一章", "", "", ""},
                    {2, "1-1", "墙", "一层", "L1", "(3.6+2.4)*2[周长]", "m"},
                    {3, "1-2", "墙", "一层", "", "L1*2.8", "m2"},
                    {4, "", "", "", "", "3.6*2.4*0.24", "m3"},
                    {5, "", "", "", "", "SUM(L)*2", "m"},
                    {6, "", "", "", "", "SUMU(2)+.5", ""},
                    {7, "", "", "", "", "2*3*4*5", "m2"}, // whole numbers may be counts
                    {8, "", "", "", "", "SUB"},           // the summary the engine writes
                    {9, "", "墙", "一层", "", "1.5"}});
    // The formula of row 5 is kept so the last check can show that checking does not rewrite it.
    const QString formula = s.at(col::kFormula, 5);
    EXPECT_TRUE(CheckFormulas(s.sheet).isEmpty());
    EXPECT_EQ(s.at(col::kFormula, 5), formula);
}

/*
 * Tests the lists the formula editor offers for insertion. It covers the fixed system-function
 * list and its header lines, the text an entry inserts and how that text is appended to the
 * editor. It also covers the list of variables defined on the worksheet and filling a row from a
 * formula template.
 */
#include "settings/settings.h"
#include "formula/formulatemplates.h"
#include "worksheet/columns.h"
#include "worksheet/insertionlists.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// An insertion-list entry and the text it should insert, both as UTF-16 literals.
struct InsertCase {
    const char16_t *entry;
    const char16_t *inserted;
};

} // namespace

// The list has 38 entries, and header lines sit at indices 0, 10 and 14; these are the only
// entries isHeaderEntry accepts. Entries keep their padding exactly, trailing blanks included.
TEST(InsertionLists, SystemFunctionsAreTheFixedListWithThreeHeaders)
{
    const QStringList entries = insertion::systemFunctionEntries();
    ASSERT_EQ(entries.size(), 38);
    EXPECT_EQ(entries.first(), u"─────求和函数─────");
    EXPECT_EQ(entries.at(9), u"SUJ      ：对后面的N行按\"项目名称\"统筹小计     ") << "five trailing blanks";
    EXPECT_EQ(entries.at(10), u"─────符　　号─────") << "two ideographic spaces";
    EXPECT_EQ(entries.at(15), u"Sin(X)   ：正弦值 ");
    EXPECT_EQ(entries.last(), u"coth(B)  ：双曲余切函数");
    QStringList headers;
    for (const QString &e : entries) {
        if (insertion::isHeaderEntry(e))
            headers.append(e);
    }
    EXPECT_EQ(headers, (QStringList{entries.at(0), entries.at(10), entries.at(14)}));
}

// insertedText keeps the text before the first full-width colon and trims it. An ASCII colon does
// not end it, and an entry without a full-width colon is only trimmed.
TEST(InsertionLists, InsertedTextIsTheEntryUpToTheFullWidthColonWithoutBlanks)
{
    const InsertCase cases[] = {
        {u"SUM(X1:8)：对变量X1,X2,X3,X4,X5求和", u"SUM(X1:8)"}, // an ASCII colon stays
        {u"Sin(X)   ：正弦值 ", u"Sin(X)"},
        {u"SUJ      ：对后面的N行按\"项目名称\"统筹小计     ", u"SUJ"},
        {u"()", u"()"},
        {u"  pi  ", u"pi"},
        {u"A1：砖墙\\一层\\12.5\\m3", u"A1"},
        {u"长 宽：a：b", u"长 宽"}, // only the first colon counts
        {u"", u""},
    };
    for (const InsertCase &c : cases)
        EXPECT_EQ(insertion::insertedText(QString::fromUtf16(c.entry)), QString::fromUtf16(c.inserted))
            << QString::fromUtf16(c.entry).toStdString();
}

// The editor text loses its surrounding blanks before the inserted text is appended, so an
// all-blank or null editor text gives the inserted text alone.
TEST(InsertionLists, AppendingKeepsTheEditorTextWithoutSurroundingBlanks)
{
    EXPECT_EQ(insertion::appendToFormula("3*", "Sin(X)"), "3*Sin(X)");
    EXPECT_EQ(insertion::appendToFormula("  2 * ", "pi"), "2 *pi");
    EXPECT_EQ(insertion::appendToFormula("   ", "()"), "()");
    EXPECT_EQ(insertion::appendToFormula(QString(), "A1"), "A1");
}

class VariableListTest : public ::testing::Test
{
protected:
    void SetUp() override { mSheet.applyNewContent(); }
    // Writes one row through the grid, unit before formula, so the amount evaluates from the
    // formula.
    void row(int r, const QString &name, const QString &place, const QString &var,
             const QString &formula, const QString &unit)
    {
        DataGrid &g = mSheet.grid();
        g.setText(col::kName, r, name);
        g.setText(col::kPlace, r, place);
        g.setText(col::kVariable, r, var);
        g.setText(col::kUnit, r, unit);
        g.setText(col::kFormula, r, formula);
    }

    Settings mSettings;
    Worksheet mSheet{mSettings};
};

// Entries follow the header in row order, so row 2 comes before row 5 whatever order they were
// written in. Rows with no variable, or only blanks, give none. An entry is the variable, a
// full-width colon, then the trimmed name, place, evaluated amount and unit joined by backslashes.
// Row 2 has no place, so two backslashes meet, and row 5's 2.5*5 shows as 12.5.
TEST_F(VariableListTest, ListsRowsWithAVariableInRowOrderAfterTheHeader)
{
    EXPECT_EQ(insertion::projectVariableEntries(mSheet.grid()),
              QStringList{insertion::projectVariableHeader()})
        << "a worksheet without variables shows the header alone";

    row(5, " 砖墙 ", "一层 ", "A1", "2.5*5", " m3");
    row(2, "梁", "", "B", "3", "m");
    row(3, "板", "二层", "   ", "4", "m2"); // blanks define no variable
    row(4, "柱", "", "", "1", "m3");
    const QStringList entries = insertion::projectVariableEntries(mSheet.grid());
    EXPECT_EQ(entries, (QStringList{insertion::projectVariableHeader(), QStringLiteral("B：梁\\\\3\\m"),
                                    QStringLiteral("A1：砖墙\\一层\\12.5\\m3")}));
    EXPECT_TRUE(insertion::isHeaderEntry(entries.first()));
    EXPECT_EQ(insertion::insertedText(entries.at(2)), "A1") << "only the variable name is inserted";
}

TEST_F(VariableListTest, TemplateFillsOnlyBlankNameAndVariableAndGivesItsFormula)
{
    DataGrid &g = mSheet.grid();
    const QString circle = builtInFormulaTemplates().at(3); // YM \ 圆面积公式 \ 0.7854*D^2
    // On an empty row the template writes its name and variable and returns its formula.
    EXPECT_EQ(insertion::applyFormulaTemplate(g, 2, circle), std::optional<QString>("0.7854*D^2"));
    EXPECT_EQ(g.text(col::kName, 2), "圆面积公式");
    EXPECT_EQ(g.text(col::kVariable, 2), "YM");
    EXPECT_EQ(g.cellStyle(col::kVariable, 2).background, mSettings.variable.toColor())
        << "the variable is written as an ordinary change, so it is coloured";

    row(3, "圆柱", "", "Z1", "", "");
    // A row that already has a name and variable keeps both, and the template's formula is still
    // returned.
    EXPECT_EQ(insertion::applyFormulaTemplate(g, 3, circle), std::optional<QString>("0.7854*D^2"));
    EXPECT_EQ(g.text(col::kName, 3), "圆柱");
    EXPECT_EQ(g.text(col::kVariable, 3), "Z1");

    // Header, notice and a line without a formula field insert nothing and write nothing.
    for (const QString &line : {formulaTemplateHeader(), builtInTemplateNotice(), QStringLiteral("KM \\ 只有名称")}) {
        // Each of these lines returns nullopt and leaves row 4's name and variable empty.
        EXPECT_EQ(insertion::applyFormulaTemplate(g, 4, line), std::nullopt) << line.toStdString();
        EXPECT_TRUE(g.text(col::kName, 4).isEmpty());
        EXPECT_TRUE(g.text(col::kVariable, 4).isEmpty());
    }
}

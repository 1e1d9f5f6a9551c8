/*
 * Tests the evaluation that runs when a cell is edited. It covers how a typed formula is
 * normalised and written back, how the quantity, its colour and the total price are set, how
 * number formats round, how variable names resolve, and when a row is appended. Each test edits
 * cells of a fresh worksheet through the grid, so the worksheet's own text-change handling does
 * the work. One test drives random inserts, deletes, pastes and undos through the history, then
 * compares every result with a freshly collected variable table.
 */
#include "settings/settings.h"
#include "worksheet/nameindex.h"
#include "worksheet/rowengine.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"
#include "formula/numberformat.h"

#include <random>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// A new worksheet with rows given as {column, text} writes, made like user
// edits so that the text-change handling runs.
class Sheet
{
public:
    // The cursor starts at row 1, away from the last-but-one row, where an edit appends a row.
    Sheet()
    {
        sheet.applyNewContent();
        sheet.onShown();
        sheet.setCurrentCell(1, 1);
    }
    void set(int col, int row, const QString &text) { sheet.grid().setText(col, row, text); }
    QString at(int col, int row) const { return sheet.grid().text(col, row); }
    QString amount(int row) const { return at(col::kAmount, row); }
    // Defines variable `name` in `row` with the given formula.
    void define(int row, const QString &name, const QString &formula)
    {
        set(col::kVariable, row, name);
        set(col::kFormula, row, formula);
    }

    // Declared before the worksheet, which is built from it; members are initialised in
    // declaration order.
    Settings settings;
    Worksheet sheet{settings};
};

} // namespace

TEST(EvaluateRow, NormalisesWritesBackAndEvaluates)
{
    struct Case {
        const char *typed;
        const char *writtenBack;
        const char *amount;
    };
    // Full-width brackets and punctuation become ASCII, a leading dot gains a zero, and unbalanced
    // brackets are closed or opened, as in '(3.6+2*2' written back as '(3.6+2*2)' = 7.6. Function
    // names are upper-cased, and bracketed annotations are skipped when evaluating. Nested or
    // unclosed annotations, unknown names and an empty SUM() give the failure text.
    const Case cases[] = {
        {"3.6*2.4[墙]", "3.6*2.4[墙]", "8.64"},
        {"（3.6+2）*2", "(3.6+2)*2", "11.2"},
        {"(3.6+2*2", "(3.6+2*2)", "7.6"},
        {"3.6+2)*2", "(3.6+2)*2", "11.2"},
        {".25+.35", "0.25+0.35", "0.6"},
        {"2)*3}", "{(2)*3}", "6"},
        {"（（.5+1｝", "{((0.5+1}))", "1.5"},
        {"sum(x)+（1", "SUM(x)+(1)", "1"},
        {"[墙侧](3.75+1.019*2+2.88*4-0.8*6)*0.15", "[墙侧](3.75+1.019*2+2.88*4-0.8*6)*0.15", "1.8762"},
        {"2*pi", "2*pi", "6.283185"},
        {"2*PI", "2*PI", "6.283185"},
        {"50%", "50%", "0.5"},
        {"1/0", "1/0", "公式错误"},
        {"{1+2}*3", "{1+2}*3", "9"},
        {"｛1+2｝*3。5", "{1+2}*3.5", "10.5"},
        {"2 * 3\n+1", "2 * 3\n+1", "7"},
        {"[a[b]c]2", "[a[b]c]2", "公式错误"},
        {"nosuchname*2", "nosuchname*2", "公式错误"},
        {"SUM()", "SUM()", "公式错误"},
        {"2]+[3", "2]+[3", "公式错误"},
        {"[a]2*[b]3[c]", "[a]2*[b]3[c]", "6"},
        {"2*3[墙", "2*3[墙", "公式错误"},
        {"[x y]50% * 2", "[x y]50% * 2", "1"},
        {"[%]4*Pi", "[%]4*Pi", "12.566371"},
        {"[a]2*SQRT(16)", "[a]2*SQRT(16)", "8"},
    };
    // A new Sheet for each case keeps earlier cases' rows out of the result, and isModified shows
    // that every edit marks the document.
    for (const Case &c : cases) {
        Sheet s;
        s.set(col::kFormula, 3, QString::fromUtf8(c.typed));
        EXPECT_EQ(s.at(col::kFormula, 3), QString::fromUtf8(c.writtenBack)) << c.typed;
        EXPECT_EQ(s.amount(3), QString::fromUtf8(c.amount)) << c.typed;
        EXPECT_TRUE(s.sheet.isModified()) << c.typed;
    }
}

TEST(EvaluateRow, QuantityColourTotalPriceAndClearing)
{
    Sheet s;
    // The total is price times quantity with two decimals, 12 * 2.5 = 30.00, and the quantity cell
    // takes the configured amount colour.
    s.set(col::kPrice, 2, "12");
    s.set(col::kFormula, 2, "2.5");
    EXPECT_EQ(s.at(col::kTotal, 2), "30.00");
    EXPECT_EQ(s.sheet.grid().cellStyle(col::kAmount, 2).background, s.settings.amount.toColor());

    // A price that is not a number gives a total of 0.00.
    s.set(col::kPrice, 2, "abc");
    s.set(col::kFormula, 2, "2.5");
    EXPECT_EQ(s.at(col::kTotal, 2), "0.00");

    // A failing formula writes the failure text as the quantity, but the total keeps its last good
    // value.
    s.set(col::kFormula, 2, "1/0");
    EXPECT_EQ(s.amount(2), "公式错误");
    EXPECT_EQ(s.at(col::kTotal, 2), "0.00") << "a failure leaves the total as it was";

    // Clearing the formula empties the quantity and the marker and removes the quantity cell's
    // background.
    s.set(col::kSystem, 2, "SUB");
    s.set(col::kFormula, 2, "");
    EXPECT_EQ(s.amount(2), "");
    EXPECT_EQ(s.at(col::kSystem, 2), "") << "clearing the formula clears the marker";
    EXPECT_FALSE(s.sheet.grid().cellStyle(col::kAmount, 2).background.isValid());

    // Code * makes row 4 a chapter row, which gets no quantity even with a valid formula.
    s.set(col::kCode, 4, "*");
    s.set(col::kFormula, 4, "2*3");
    EXPECT_EQ(s.amount(4), "") << "a chapter row has no quantity";

    // A total beyond the extended range is the row's arithmetic failure.
    s.set(col::kPrice, 5, "1e4900");
    // 1e4900 * 1e100 is past the extended range, so the whole row fails. The empty total stays
    // empty, and a later 4.50 total survives the same overflow.
    s.set(col::kFormula, 5, "1e100");
    EXPECT_EQ(s.amount(5), "公式错误");
    EXPECT_EQ(s.at(col::kTotal, 5), "") << "the total stays as it was";
    s.set(col::kPrice, 5, "3");
    s.set(col::kFormula, 5, "1.5");
    EXPECT_EQ(s.at(col::kTotal, 5), "4.50");
    s.set(col::kPrice, 5, "1e4900");
    s.set(col::kFormula, 5, "1e100");
    EXPECT_EQ(s.at(col::kTotal, 5), "4.50");
    EXPECT_EQ(s.amount(5), "公式错误");
}

TEST(EvaluateRow, NumberFormatRoundsTheDisplayedValue)
{
    Sheet s;
    // 2.675 shows as 2.68 and -1.005 as -1.01, so halves round away from zero even though the
    // binary values lie just below the half. Whole numbers gain the zeros: 12 becomes 12.00.
    s.sheet.setNumberFormat("0.00");
    s.set(col::kFormula, 2, "2.675");
    EXPECT_EQ(s.amount(2), "2.68");
    s.set(col::kFormula, 2, "12");
    EXPECT_EQ(s.amount(2), "12.00");
    s.set(col::kFormula, 2, "-1.005");
    EXPECT_EQ(s.amount(2), "-1.01");
}

TEST(EvaluateRow, VariablesTopmostWinsAndCaseIsIgnored)
{
    Sheet s;
    // Two rows define A, and the topmost one (row 1, value 2) wins, so A*2 = 4. Lower-case a
    // resolves to the same name.
    s.define(1, "A", "2");
    s.define(2, "A", "5");
    s.set(col::kFormula, 3, "A*2");
    EXPECT_EQ(s.amount(3), "4");
    s.set(col::kFormula, 3, "a*2");
    EXPECT_EQ(s.amount(3), "4");

    // A variable whose formula fails counts as 0, so B+1 = 1.
    s.define(4, "B", "1/0");
    s.set(col::kFormula, 5, "B+1");
    EXPECT_EQ(s.amount(5), "1") << "a failed quantity counts as 0";

    // A name beginning with sum is upper-cased in the formula, as function names are, yet it still
    // resolves as the variable: SUM1*2 = 8.
    s.define(6, "sum1", "4");
    s.set(col::kFormula, 7, "sum1*2");
    EXPECT_EQ(s.at(col::kFormula, 7), "SUM1*2");
    EXPECT_EQ(s.amount(7), "8");
}

// Blanks and annotations go before the row functions are expanded, so a
// call they split still counts, and a text without one is left alone.
TEST(EvaluateRow, RowFunctionsSplitByBlanksOrAnnotationsStillExpand)
{
    Sheet s;
    s.define(1, "L1", "2");
    s.define(2, "L2", "3");
    // Dropping the blank or the annotation joins 'S UM' into SUM(L), which adds L1 and L2 by
    // prefix: (2 + 3) * 2 = 10. A trailing [S] or braces leave plain arithmetic, 2 * 3 = 6.
    const struct {
        const char *formula;
        const char *amount;
    } cases[] = {
        {"S UM(L)*2", "10"},
        {"S[注]UM(L)*2", "10"},
        {"SU[x]M(L1)+1", "3"},
        {"L1*L2[S]", "6"},
        {"{L1+1}*2", "6"},
    };
    for (const auto &c : cases) {
        s.set(col::kFormula, 4, QString::fromUtf8(c.formula));
        EXPECT_EQ(s.amount(4), QString::fromUtf8(c.amount)) << c.formula;
    }
}

// A single edit looks up only the names its formula uses, in an index kept
// in step with the grid; whatever happened to the names before (typing,
// rows inserted and deleted, pastes and their undo), the result is what a
// table collected afresh gives.
TEST(EvaluateRow, SingleEditsResolveNamesAsAFreshTableWould)
{
    Sheet s;
    DataGrid &grid = s.sheet.grid();
    std::mt19937 rng(1717);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const QStringList names{"a", "A", "b1", "B1", "x_", "Len", "len2", "9z", "长度", ""};
    const QStringList used{"a", "B1", "x_", "LEN", "len2"};
    // Each of the 400 steps makes one random change to names, formulas or the row layout. It then
    // edits one formula and checks the quantity against a TCalcClass given a freshly collected
    // variable table.
    for (int step = 0; step < 400; ++step) {
        // Rows range over 1 to rowCount - 2, so the paste's second cell at row + 1 stays inside
        // the grid.
        const int row = 1 + pick(grid.rowCount() - 2);
        switch (pick(6)) {
        case 0:
        case 1:
            grid.setText(col::kVariable, row, names.at(pick(names.size())));
            break;
        case 2:
            grid.setText(col::kFormula, row, QString::number(pick(50)) + ".5");
            break;
        case 3:
            s.sheet.history().insertRows(row, 1 + pick(2));
            break;
        case 4:
            s.sheet.history().deleteRows(row, 1 + pick(2));
            break;
        default:
            s.sheet.history().pasteCells({{col::kVariable, row, names.at(pick(names.size()))},
                                          {col::kVariable, row + 1, names.at(pick(names.size()))}});
            if (pick(2))
                s.sheet.history().undo();
        }
        // The target is at most rowCount - 3 and the cursor is reset to row 1, so the checked edit
        // never appends a row.
        const int target = 1 + pick(grid.rowCount() - 3);
        const QString formula = used.at(pick(used.size())) + "*2+" + used.at(pick(used.size()));
        // CollectVariables rebuilds the sheet's names and values from every row, which gives a
        // reference that does not depend on the incremental index.
        CollectVariables(s.sheet);
        TCalcClass fresh;
        fresh.setFormula(formula);
        fresh.setVariables(s.sheet.varNames());
        const CalcResult expected = fresh.evaluate(s.sheet.varValues());
        s.sheet.setCurrentCell(1, 1);
        grid.setText(col::kFormula, target, formula);
        ASSERT_EQ(s.amount(target), expected.ok() ? formatNumber(expected.value(), u"0.######")
                                                  : QStringLiteral("公式错误"))
            << "step " << step << ": " << formula.toStdString();
        // The rows SUM reads follow inserted and deleted rows as well.
        QVector<int> prefixed;
        // Scanning every row in order gives the expected prefix and exact lists, which the
        // maintained index must match after each step.
        QVector<int> exact;
        for (int row = 1; row < grid.rowCount(); ++row) {
            const QString &name = grid.text(col::kVariable, row);
            if (name.startsWith(u'B'))
                prefixed.append(row);
            if (name == u"B1")
                exact.append(row);
        }
        ASSERT_EQ(s.sheet.nameIndex().prefixRows(QStringLiteral("B")), prefixed) << "step " << step;
        ASSERT_EQ(s.sheet.nameIndex().exactRows(QStringLiteral("B1")), exact) << "step " << step;
    }
}

TEST(EvaluateRow, SujAloneIsAnnotatedAndMarked)
{
    Sheet s;
    // Typing suj alone expands to the annotated SUJ formula and sets the SUJ marker.
    s.set(col::kName, 3, "砖墙");
    s.set(col::kFormula, 3, "suj");
    EXPECT_EQ(s.at(col::kFormula, 3), "SUJ[统筹小计]");
    EXPECT_EQ(s.at(col::kSystem, 3), "SUJ");
    s.set(col::kFormula, 4, "1");
    s.set(col::kFormula, 5, "2");
    s.set(col::kCode, 6, "&");
    s.set(col::kName, 6, "ignored");
    s.set(col::kFormula, 6, "100");
    s.set(col::kFormula, 7, "3");
    s.set(col::kName, 8, "next item");
    s.set(col::kFormula, 8, "50");
    // Rewriting the formula re-evaluates it with rows 4 to 8 filled: 1 + 2 + 3 = 6. Row 6, coded
    // &, is skipped, and the run stops at row 8, the next row with a name.
    s.set(col::kFormula, 3, "SUJ[统筹小计]");
    EXPECT_EQ(s.amount(3), "6");
}

TEST(EvaluateRow, AppendsARowOnlyWhenEditingTheLastButOneRow)
{
    // Only an edit made with the cursor on the last-but-one row adds exactly one row; the same
    // edit at row 3 leaves the count unchanged.
    Sheet s;
    const int rows = s.sheet.grid().rowCount();
    s.sheet.setCurrentCell(5, rows - 2);
    s.set(col::kFormula, rows - 2, "1");
    EXPECT_EQ(s.sheet.grid().rowCount(), rows + 1);
    s.sheet.setCurrentCell(5, 3);
    s.set(col::kFormula, 3, "1");
    EXPECT_EQ(s.sheet.grid().rowCount(), rows + 1);
}

TEST(VariableCell, RefusesDigitOnlyNamesAndColoursOthers)
{
    // For this test's lifetime, the scope sends the worksheet's prompts to the scripted prompter,
    // which records their text.
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    Sheet s;
    // A name made only of digits is refused: the cell is cleared, one prompt is raised, no colour
    // is set and the cursor returns to the cell.
    s.set(col::kVariable, 3, "12");
    EXPECT_EQ(s.at(col::kVariable, 3), "");
    EXPECT_EQ(prompter.texts(), QStringList{"\"Tarvo工程量计算稿\"不允许定义单独数字为变量?"});
    EXPECT_FALSE(s.sheet.grid().cellStyle(col::kVariable, 3).background.isValid());
    EXPECT_EQ(s.sheet.currentCell(), QPoint(col::kVariable, 3));

    // 1.5 and 12a pass because only all-digit names are refused. Accepted names get the variable
    // colour, blank-only text drops it, and no further prompt is raised.
    for (const char *ok : {"L1", "1.5", "12a"}) {
        s.set(col::kVariable, 3, ok);
        EXPECT_EQ(s.at(col::kVariable, 3), ok);
        EXPECT_EQ(s.sheet.grid().cellStyle(col::kVariable, 3).background, s.settings.variable.toColor());
    }
    s.set(col::kVariable, 3, "  ");
    EXPECT_FALSE(s.sheet.grid().cellStyle(col::kVariable, 3).background.isValid());
    EXPECT_EQ(prompter.records().size(), 1);
}

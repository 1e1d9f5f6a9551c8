// Every example on the help pages is evaluated by the row engine and must
// show what the text says.

#include "windows/helptexts.h"

#include "platform/datagrid.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/recalc.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace tarvo;

namespace {

// "    formula  →  quantity" or "    formula  →  quantity（公式改写为 text）"
struct LineExample {
    // Page name and line number of the example, used in failure messages.
    QString where;
    // The formula text that appears before the arrow.
    QString typed;
    // The stated quantity, with any rewrite note removed.
    QString amount;
    QString rewritten; // empty: not stated
};

// A small sheet: the cells of each row by column, what the text says the
// formula cells turn into, and where it stands.
struct SheetExample {
    QString where;
    // One sheet column per table column after the 行 column, holding -1 for an unknown title so
    // that positions stay aligned with the cells.
    QVector<int> columns;
    QVector<QPair<int, QStringList>> rows; // sheet row, cells in column order
    QHash<int, QString> formulaShown;      // sheet row → formula cell text
};

struct Examples {
    QVector<LineExample> lines;
    QVector<SheetExample> sheets;
    // Descriptions of indented lines that look like examples but do not fit the notation. A page
    // must produce none of them.
    QStringList malformed;
};

// Maps the column titles used in help-page tables to sheet columns. The map is built once, on the
// first call.
const QHash<QString, int> &columnByTitle()
{
    static const QHash<QString, int> map = {
        {QStringLiteral("定额编号"), col::kCode},   {QStringLiteral("项目名称"), col::kName},
        {QStringLiteral("部位"), col::kPlace},      {QStringLiteral("变量"), col::kVariable},
        {QStringLiteral("计算公式"), col::kFormula}, {QStringLiteral("数量"), col::kAmount},
        {QStringLiteral("单位"), col::kUnit},       {QStringLiteral("基价"), col::kPrice},
        {QStringLiteral("合价"), col::kTotal},
    };
    return map;
}

// Splits a table line on '|' and trims each cell. The first cell is the row number.
QStringList cells(const QString &line)
{
    QStringList result = line.split(QLatin1Char('|'));
    for (QString &cell : result)
        cell = cell.trimmed();
    return result;
}

// Reads the lines once. A four-space "行 |" line starts a table, and the indented pipe lines that
// follow are its rows. An intro line gathers the six-space formula lines for the last table. A
// four-space line with a two-blank arrow is a line example. Any other four-space line containing
// an arrow or a pipe counts as malformed.
Examples parse(const QStringList &lines, const QString &page)
{
    // The lazy first group and the exact two-blank separators matter. "    2+3*4  →  20" gives
    // typed "2+3*4" and amount "20", while "    2+2 → 4" does not match and falls through to
    // malformed.
    static const QRegularExpression lineExample(QStringLiteral("^    (\\S.*?)  →  (.+)$"));
    static const QRegularExpression rewrite(QStringLiteral("^(.*?)（公式改写为 (.+)）$"));
    static const QRegularExpression shownIntro(QStringLiteral("^  第(\\d+)行的计算公式随即变为：$"));
    Examples found;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("%1 line %2").arg(page).arg(i + 1);
        if (line.startsWith(QStringLiteral("    行 |"))) {
            SheetExample sheet;
            sheet.where = where;
            const QStringList titles = cells(line);
            // Starts at 1 to skip the 行 title.
            for (int t = 1; t < titles.size(); ++t) {
                if (!columnByTitle().contains(titles[t]))
                    found.malformed << where + QStringLiteral(": unknown column ") + titles[t];
                sheet.columns << columnByTitle().value(titles[t], -1);
            }
            // The table continues while the next line is indented and contains a pipe. Advancing i
            // makes the outer loop resume after the table.
            while (i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("    "))
                   && lines[i + 1].contains(QLatin1Char('|'))) {
                QStringList row = cells(lines[++i]);
                bool ok = false;
                // takeFirst removes the row number, so the remaining cells line up with
                // sheet.columns.
                const int number = row.takeFirst().toInt(&ok);
                if (!ok || row.size() != sheet.columns.size())
                    found.malformed << QStringLiteral("%1 line %2: row cells").arg(page).arg(i + 1);
                // A malformed row is still kept, so the checks below still evaluate it.
                sheet.rows.append({number, row});
            }
            found.sheets.append(sheet);
        } else if (const auto m = shownIntro.match(line); m.hasMatch()) {
            QStringList shown;
            while (i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("      ")))
                shown << lines[++i].trimmed();
            if (found.sheets.isEmpty())
                found.malformed << where + QStringLiteral(": no sheet before it");
            else
                found.sheets.last().formulaShown.insert(m.captured(1).toInt(), shown.join(QLatin1Char('\n')));
        } else if (const auto m = lineExample.match(line); m.hasMatch()) {
            LineExample example{where, m.captured(1), m.captured(2), QString()};
            // An amount written as "x（公式改写为 y）" is split into the quantity x and the rewritten
            // formula y.
            if (const auto r = rewrite.match(example.amount); r.hasMatch()) {
                example.amount = r.captured(1);
                example.rewritten = r.captured(2);
            }
            found.lines.append(example);
        } else if (line.startsWith(QLatin1String("    "))
                   && (line.contains(QStringLiteral("→")) || line.contains(QLatin1Char('|')))) {
            found.malformed << where + QStringLiteral(": ") + line;
        }
    }
    return found;
}

// A new worksheet as the window makes it.
struct Sheet {
    Sheet()
    {
        sheet.applyNewContent();
        sheet.onShown();
        sheet.setCurrentCell(1, 1);
    }
    DataGrid &grid() { return sheet.grid(); }
    Settings settings;
    // settings is declared first, so it already exists when sheet is built from it.
    Worksheet sheet{settings};
};

// Fills in the sheet, types the formulas from the top, presses F9.
void evaluate(const SheetExample &example, Sheet &s)
{
    // The first pass writes every cell except the formula, amount and total columns, so values
    // such as variables are in place before any formula.
    for (const auto &[row, texts] : example.rows) {
        for (int c = 0; c < texts.size(); ++c) {
            const int column = example.columns[c];
            if (column != col::kFormula && column != col::kAmount && column != col::kTotal)
                s.grid().setText(column, row, texts[c]);
        }
    }
    const int formulaAt = int(example.columns.indexOf(col::kFormula));
    // The second pass types the non-empty formulas in the order the table lists its rows.
    for (const auto &[row, texts] : example.rows) {
        if (formulaAt >= 0 && !texts[formulaAt].isEmpty())
            s.grid().setText(col::kFormula, row, texts[formulaAt]);
    }
    // Runs after every cell is written, recomputing the whole sheet once.
    RecalcAll(s.sheet);
}

class HelpExamples : public ::testing::TestWithParam<HelpPage>
{
};

} // namespace

TEST_P(HelpExamples, ShowWhatTheEngineGives)
{
    // Named by the enum's integer value, for the messages.
    const QString page = QStringLiteral("page %1").arg(int(GetParam()));
    const QStringList lines = helpPageLines(GetParam());
    ASSERT_GT(lines.size(), 5) << "the page is built in";
    const Examples found = parse(lines, page);
    EXPECT_TRUE(found.malformed.isEmpty()) << found.malformed.join(QLatin1Char('\n')).toStdString();

    for (const LineExample &e : found.lines) {
        Sheet s;
        // Only typing the formula is expected to fill the amount; no recalculation is called for a
        // single line.
        s.grid().setText(col::kFormula, 1, e.typed);
        EXPECT_EQ(s.grid().text(col::kAmount, 1), e.amount) << e.where.toStdString() << ": " << e.typed.toStdString();
        if (!e.rewritten.isEmpty()) {
            EXPECT_EQ(s.grid().text(col::kFormula, 1), e.rewritten) << e.where.toStdString();
        }
    }
    for (const SheetExample &e : found.sheets) {
        Sheet s;
        evaluate(e, s);
        for (const auto &[row, texts] : e.rows) {
            for (int c = 0; c < texts.size(); ++c) {
                const int column = e.columns[c];
                // Only computed columns are compared; evaluate wrote the others.
                if (column == col::kAmount || column == col::kTotal) {
                    EXPECT_EQ(s.grid().text(column, row), texts[c])
                        << e.where.toStdString() << ": row " << row << " column " << column;
                }
            }
        }
        for (auto it = e.formulaShown.cbegin(); it != e.formulaShown.cend(); ++it)
            EXPECT_EQ(s.grid().text(col::kFormula, it.key()), it.value()) << e.where.toStdString();
    }

    if (GetParam() == HelpPage::Rules) {
        // The conventions page is where the examples are; a notation slip
        // that hid them all must not pass as "nothing to check".
        EXPECT_GE(found.lines.size(), 40);
        EXPECT_GE(found.sheets.size(), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(AllPages, HelpExamples,
                         ::testing::Values(HelpPage::Help, HelpPage::Rules, HelpPage::Updates));

// The checker itself: a wrong result on a page is caught.
TEST(HelpExamples, AWrongStatementIsCaught)
{
    // The first line states a wrong result. In the table, A is 2, so row 2 should give 6, not the
    // stated 5. The last line uses single blanks around the arrow.
    const Examples found = parse({QStringLiteral("    2+3*4  →  20"),
                                  QStringLiteral("    行 | 变量 | 计算公式 | 数量"),
                                  QStringLiteral("    1  | A    | 2        | 2"),
                                  QStringLiteral("    2  |      | A*3      | 5"),
                                  QStringLiteral("    2+2 → 4")},
                                 QStringLiteral("fixture"));
    ASSERT_EQ(found.lines.size(), 1);
    ASSERT_EQ(found.sheets.size(), 1);
    EXPECT_EQ(found.malformed.size(), 1); // single blanks around the arrow
    Sheet line;
    line.grid().setText(col::kFormula, 1, found.lines[0].typed);
    // The engine's amount differs from the stated 20, which is how a wrong line on a page turns
    // into a failure.
    EXPECT_NE(line.grid().text(col::kAmount, 1), found.lines[0].amount);
    Sheet sheet;
    evaluate(found.sheets[0], sheet);
    // The sheet checker reads the engine's 6 here, where the table stated 5.
    EXPECT_EQ(sheet.grid().text(col::kAmount, 2), QStringLiteral("6"));
}

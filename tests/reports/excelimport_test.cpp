#include "reports/excelimport.h"

#include "platform/datagrid.h"
#include "settings/settings.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <gtest/gtest.h>

using namespace tarvo;
using namespace tarvo::excelimport;

namespace {

// The import grid as the dialog holds it: row 0 and column 0 fixed, sheet
// row n in grid row n, column A in grid column 1.
void fillExcelGrid(DataGrid &grid, const QVector<QStringList> &rows)
{
    int cols = 0;
    for (const QStringList &r : rows)
        cols = qMax(cols, int(r.size()));
    grid.setColCount(cols + 1);
    grid.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setText(c + 1, r + 1, rows[r][c]);
    }
}

// Seven mapping texts, by field name.
QStringList mapping(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QStringList letters(kFieldCount);
    const QStringList names = fieldNames();
    for (const auto &[field, letter] : pairs)
        letters[names.indexOf(QString::fromUtf8(field))] = QString::fromUtf8(letter);
    return letters;
}

struct Sheet {
    explicit Sheet(int rows)
    {
        sheet.applyNewContent();
        sheet.grid().setRowCount(rows);
    }
    Settings settings;
    Worksheet sheet{settings};
};

const QVector<QStringList> kClientRows{
    {QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("算式"), QStringLiteral("编号"), QStringLiteral("x")},
    {QStringLiteral("挖土方"), QStringLiteral("m3"), QStringLiteral("2*3"), QStringLiteral("A1-1"), QStringLiteral("x")},
    {QStringLiteral("砖基础"), QStringLiteral("m3"), QStringLiteral("1.5*2"), QStringLiteral("A3-5"), QStringLiteral("x")},
    {QStringLiteral("楼地面"), QStringLiteral("m2"), QStringLiteral("4*4"), QStringLiteral("B1-1"), QStringLiteral("x")},
    {QStringLiteral("尾行"), QString(), QString(), QString(), QString()},
};

} // namespace

TEST(ExcelImport, LettersNameColumnsByTheirPlaceInTheAlphabet)
{
    const std::pair<const char *, int> cases[] = {
        {"A", 1}, {"Z", 26}, {"BC", 2}, {"CB", 0}, {"", 0}, {"a", 0}, {"AB1", 0},
    };
    for (const auto &[text, column] : cases)
        EXPECT_EQ(sourceColumn(QString::fromLatin1(text)), column) << text;
    EXPECT_EQ(mappedCount({QStringLiteral(" "), QString(), QStringLiteral("A")}), 1);
}

// Sheet rows 2 to 4 with the current cell in row 10 of a worksheet whose
// rows 11-50 are empty: rows 11-13 take them, row 14 stays empty, the
// worksheet has three rows more, and the rows are computed.
TEST(ExcelImport, RowsGoBelowTheCurrentRowWithOneEmptyRowAfter)
{
    Sheet s(51);
    DataGrid &g = s.sheet.grid();
    g.setText(col::kCode, 11, QStringLiteral("旧编号"));
    g.setText(col::kPrice, 11, QStringLiteral("12.5"));
    g.setText(col::kName, 12, QStringLiteral("原第12行"));
    s.sheet.setCurrentCell(col::kFormula, 10);
    DataGrid client;
    fillExcelGrid(client, kClientRows);

    EXPECT_EQ(importRows(s.sheet, client, mapping({{"项目名称", "A"}, {"计算公式", "C"}}), 2, 4), 3);
    EXPECT_EQ(g.rowCount(), 54);
    const QStringList names{g.text(col::kName, 11), g.text(col::kName, 12), g.text(col::kName, 13),
                            g.text(col::kName, 14), g.text(col::kName, 15)};
    EXPECT_EQ(names, (QStringList{QStringLiteral("挖土方"), QStringLiteral("砖基础"), QStringLiteral("楼地面"),
                                  QString(), QStringLiteral("原第12行")}));
    EXPECT_EQ(g.text(col::kFormula, 12), QStringLiteral("1.5*2"));
    // The unmapped target columns of the first written row become empty;
    // its other columns stay and the recalculation uses them.
    EXPECT_EQ(g.text(col::kCode, 11), QString());
    EXPECT_EQ(g.text(col::kUnit, 11), QString());
    EXPECT_EQ(g.text(col::kPrice, 11), QStringLiteral("12.5"));
    EXPECT_EQ(g.text(col::kAmount, 11), QStringLiteral("6"));
    EXPECT_EQ(g.text(col::kTotal, 11), QStringLiteral("75.00"));
    EXPECT_EQ(g.text(col::kAmount, 13), QStringLiteral("16"));
}

TEST(ExcelImport, EdgesOfRowsAndColumns)
{
    DataGrid client;
    fillExcelGrid(client, kClientRows);
    {
        // M on a five-column sheet: empty texts for that field.
        Sheet s(5);
        s.sheet.setCurrentCell(1, 1);
        s.sheet.grid().setText(col::kUnit, 2, QStringLiteral("旧"));
        importRows(s.sheet, client, mapping({{"项目名称", "A"}, {"单位", "M"}}), 2, 2);
        EXPECT_EQ(s.sheet.grid().text(col::kName, 2), QStringLiteral("挖土方"));
        EXPECT_EQ(s.sheet.grid().text(col::kUnit, 2), QString());
    }
    {
        // A begin row after the end row imports nothing, yet recalculates.
        Sheet s(5);
        {
            DataGrid::NotificationBlocker unevaluated(s.sheet.grid());
            s.sheet.grid().setText(col::kFormula, 3, QStringLiteral("2*4"));
        }
        ASSERT_EQ(s.sheet.grid().text(col::kAmount, 3), QString());
        EXPECT_EQ(importRows(s.sheet, client, mapping({{"项目名称", "A"}}), 4, 2), 0);
        EXPECT_EQ(s.sheet.grid().rowCount(), 5);
        EXPECT_EQ(s.sheet.grid().text(col::kAmount, 3), QStringLiteral("8"));
    }
    {
        // Begin below 1 starts at 1; an end past the sheet stops at its last
        // row; on the last worksheet row nothing is lost.
        Sheet s(3);
        s.sheet.setCurrentCell(1, 2);
        EXPECT_EQ(importRows(s.sheet, client, mapping({{"定额编号", "D"}}), 0, 999), 5);
        const DataGrid &g = s.sheet.grid();
        EXPECT_EQ(g.text(col::kCode, 3), QStringLiteral("编号"));
        EXPECT_EQ(g.text(col::kCode, 6), QStringLiteral("B1-1"));
        EXPECT_EQ(g.text(col::kName, 7), QString());
        EXPECT_EQ(g.rowCount(), 9);
    }
}

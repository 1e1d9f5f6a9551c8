/*
 * Checks the cell-format helpers against a worksheet's grid. startValues builds the style the
 * format dialog starts from for one cell, and apply writes a dialog result over a rectangle of
 * cells. The fixture gives each test new content with the modified flag cleared, so tests can see
 * whether apply marks the document. The tests cover which fields are taken over and which fields
 * each cell keeps, which cells a rectangle reaches, and when a row changes height.
 */
#include "settings/settings.h"
#include "worksheet/cellformat.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// What the dialog returns when nothing but the given fields is touched.
CellStyle dialogResult()
{
    // Every field not set here keeps its CellStyle default, alignment included.
    CellStyle f;
    f.fontName = QStringLiteral("黑体");
    f.fontSize = 12;
    f.bold = true;
    f.italic = true;
    f.fontColor = QColor(Qt::red);
    f.background = QColor(Qt::yellow);
    return f;
}

class CellFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSheet.applyNewContent();
        mSheet.setModified(false);
    }

    Settings mSettings;
    Worksheet mSheet{mSettings};
    // Bound after mSheet is built, because it is declared after it.
    DataGrid &mGrid = mSheet.grid();
};

} // namespace

TEST_F(CellFormatTest, StartValuesFillTheGridDefaultsAndKeepTheCellsOwn)
{
    // A cell with no style of its own gets the given font and size, black text and an invalid
    // background.
    const CellStyle plain = cellformat::startValues(mGrid, col::kRemark, 3, "宋体", 9);
    EXPECT_EQ(plain.fontName, "宋体");
    EXPECT_EQ(plain.fontSize, 9);
    EXPECT_EQ(plain.fontColor, QColor(Qt::black));
    EXPECT_FALSE(plain.background.isValid()) << "no own background: the dialog shows none";

    CellStyle own = mGrid.cellStyle(col::kRemark, 4);
    own.fontName = "楷体";
    own.fontSize = 14;
    own.bold = own.italic = own.underline = own.strikeOut = own.locked = own.wrap = true;
    own.background = QColor(Qt::yellow);
    own.fontColor = QColor(Qt::blue);
    mGrid.setCellStyle(col::kRemark, 4, own);
    // A cell's own style comes back unchanged, every flag included.
    EXPECT_EQ(cellformat::startValues(mGrid, col::kRemark, 4, "宋体", 9), own);
}

TEST_F(CellFormatTest, AppliesToEverySelectedCellAndDefaultAlignmentKeepsEachCellsOwn)
{
    CellStyle left = mGrid.cellStyle(2, 3);
    left.hAlign = HAlign::Left;
    left.vAlign = VAlign::Top;
    mGrid.setCellStyle(2, 3, left);
    CellStyle right = mGrid.cellStyle(4, 3);
    right.hAlign = HAlign::Right;
    mGrid.setCellStyle(4, 3, right);
    const CellStyle untouched = mGrid.cellStyle(5, 3);

    CellStyle format = dialogResult();
    format.locked = true;
    format.wrap = true;
    // QRect x is the column, so QPoint(2,3) to QPoint(4,4) covers columns 2–4 and rows 3–4, six
    // cells.
    cellformat::apply(mGrid, QRect(QPoint(2, 3), QPoint(4, 4)), format);

    for (int row = 3; row <= 4; ++row) {
        for (int col = 2; col <= 4; ++col) {
            const CellStyle s = mGrid.cellStyle(col, row);
            EXPECT_EQ(s.fontName, "黑体");
            EXPECT_EQ(s.fontSize, 12);
            EXPECT_TRUE(s.bold && s.italic && !s.underline && !s.strikeOut);
            EXPECT_EQ(s.fontColor, QColor(Qt::red));
            EXPECT_EQ(s.background, QColor(Qt::yellow)) << col << "," << row;
            EXPECT_TRUE(s.locked && s.wrap);
        }
    }
    // The format's alignments are left at their defaults, so each cell keeps its own alignment,
    // and a cell with none follows its column.
    EXPECT_EQ(mGrid.cellStyle(2, 3).hAlign, HAlign::Left);
    EXPECT_EQ(mGrid.cellStyle(2, 3).vAlign, VAlign::Top);
    EXPECT_EQ(mGrid.cellStyle(4, 3).hAlign, HAlign::Right);
    EXPECT_EQ(mGrid.cellStyle(3, 3).hAlign, mGrid.columnStyle(3).hAlign);
    EXPECT_EQ(mGrid.cellStyle(5, 3), untouched) << "outside the selection";

    // A chosen alignment is taken over; "none" clears the background.
    format.vAlign = VAlign::Bottom;
    format.hAlign = HAlign::Center;
    format.background = QColor();
    format.locked = false;
    // QRect(2, 3, 1, 1) is the single cell at column 2, row 3.
    cellformat::apply(mGrid, QRect(2, 3, 1, 1), format);
    EXPECT_EQ(mGrid.cellStyle(2, 3).vAlign, VAlign::Bottom);
    EXPECT_EQ(mGrid.cellStyle(2, 3).hAlign, HAlign::Center);
    EXPECT_FALSE(mGrid.cellStyle(2, 3).background.isValid());
    EXPECT_FALSE(mGrid.cellStyle(2, 3).locked) << "unlocking goes through the dialog too";
    EXPECT_FALSE(mSheet.isModified()) << "without text measurement no row changes height";
}

TEST_F(CellFormatTest, FixedTitleRowAndNumberColumnAreNeverStyled)
{
    const CellStyle title = mGrid.cellStyle(2, 0);
    const CellStyle number = mGrid.cellStyle(0, 2);
    // The area includes row 0 and column 0, yet only cells from (1,1) on are styled.
    cellformat::apply(mGrid, QRect(QPoint(0, 0), QPoint(2, 2)), dialogResult());
    EXPECT_EQ(mGrid.cellStyle(2, 0), title);
    EXPECT_EQ(mGrid.cellStyle(0, 2), number);
    EXPECT_EQ(mGrid.cellStyle(1, 1).background, QColor(Qt::yellow));
    // An area reaching past the grid is cut to it; a large one still reaches every cell.
    const QRect all(1, 1, mGrid.colCount() + 5, mGrid.rowCount() + 5);
    cellformat::apply(mGrid, all, dialogResult());
    EXPECT_EQ(mGrid.cellStyle(mGrid.colCount() - 1, mGrid.rowCount() - 1).fontName, "黑体");
}

TEST_F(CellFormatTest, WrappingFitsTheRowsAndOnlyThatMarksTheDocument)
{
    // One 10-pixel line per 4 characters of a wrapped text.
    mGrid.setTextHeightMeasurer([](const QString &text, const CellStyle &style, int) {
        // The 13-character remark below wraps into (13 + 3) / 4 = 4 lines, which gives 40 px.
        return style.wrap ? int((text.size() + 3) / 4) * 10 : 10;
    });
    mGrid.setAutoRowHeight(true);
    CellStyle noWrap = mGrid.cellStyle(col::kRemark, 5);
    // The cell starts unwrapped, so its first apply, with wrap false, needs no new height.
    noWrap.wrap = false;
    mGrid.setCellStyle(col::kRemark, 5, noWrap);
    mGrid.setText(col::kRemark, 5, "一段很长的备注文字需要换行");
    // The flag is cleared after setText, so only apply can set it.
    mSheet.setModified(false);
    const int before = mGrid.rowHeight(5);

    CellStyle format = dialogResult();
    cellformat::apply(mGrid, QRect(col::kRemark, 5, 1, 1), format);
    // dialogResult leaves wrap false, so the measured height does not change.
    EXPECT_EQ(mGrid.rowHeight(5), before);
    EXPECT_FALSE(mSheet.isModified()) << "a format that changes no height leaves the flag";

    format.wrap = true;
    cellformat::apply(mGrid, QRect(col::kRemark, 5, 1, 1), format);
    // With wrap on, the row grows to the 40 px traced above, and the document is marked as
    // modified.
    EXPECT_EQ(mGrid.rowHeight(5), 40);
    EXPECT_TRUE(mSheet.isModified());
}

/*
 * Holds the fixed column table of a worksheet grid and applies it to a DataGrid. Titles, widths,
 * alignments and hidden flags all come from one array indexed by column number. configureGrid and
 * configurePrintGrid set row heights and differ only in which columns wrap. applyNewContent
 * rebuilds a new worksheet from the table: row and column counts, the titles in row 0 with the
 * document-info record in the system column, then widths, alignments and hidden flags, all between
 * beginUpdate and endUpdate.
 */
#include "worksheet/worksheetlayout.h"

#include "platform/datagrid.h"
#include "worksheet/columns.h"
#include "worksheet/documentinfo.h"

#include <array>

namespace tarvo::worksheetlayout {

namespace {

// One entry of the column table; the array position is the column number, because applyNewContent
// reads kColumns[c] for the grid column c.
struct ColumnSpec {
    const char16_t *title;
    int width;
    HAlign align;
    bool hidden;
};

// Column 0 is the fixed column; its alignment is the grid's own.
constexpr std::array<ColumnSpec, col::kSystemCount> kColumns{{
    {u"序号", 30, HAlign::Default, false},
    {u"定额编号", 70, HAlign::Center, false},
    {u"项目名称", 200, HAlign::Left, false},
    {u"部位", 120, HAlign::Left, false},
    {u"变量", 40, HAlign::Center, false},
    {u"计算公式", 310, HAlign::Left, false},
    {u"数量", 70, HAlign::Right, false},
    {u"单位", 40, HAlign::Center, false},
    {u"基价", 60, HAlign::Right, true},
    {u"合价", 60, HAlign::Right, true},
    {u"备注", 70, HAlign::Default, false},
    {u"", 0, HAlign::Default, true},
}};

// Reads each column's style, changes only wrap and writes it back, so fonts, alignments and other
// fields set earlier on that column are kept.
void setWrap(DataGrid &grid, std::initializer_list<int> columns)
{
    for (int c : columns) {
        CellStyle style = grid.columnStyle(c);
        style.wrap = true;
        grid.setColumnStyle(c, style);
    }
}

} // namespace

// Any column outside the table, negative or from kSystemCount up, gets an empty title rather than
// an out-of-range read.
QString columnTitle(int col)
{
    if (col < 0 || col >= int(kColumns.size()))
        return QString();
    return QString::fromUtf16(kColumns[col].title);
}

// The column count only grows to kSystemCount and never shrinks, so extra columns already in the
// grid are kept; the variable and remark columns wrap here but not in the print copy.
void configureGrid(DataGrid &grid, int defaultRowHeight)
{
    if (grid.colCount() < col::kSystemCount)
        grid.setColCount(col::kSystemCount);
    grid.setDefaultRowHeight(defaultRowHeight);
    grid.setAutoRowHeight(true);
    setWrap(grid, {col::kName, col::kPlace, col::kVariable, col::kFormula, col::kRemark});
}

void configurePrintGrid(DataGrid &grid, int defaultRowHeight)
{
    if (grid.colCount() < col::kSystemCount)
        grid.setColCount(col::kSystemCount);
    grid.setDefaultRowHeight(defaultRowHeight);
    grid.setAutoRowHeight(true);
    setWrap(grid, {col::kName, col::kPlace, col::kFormula});
}

// Unlike the configure functions, this sets the column count to exactly kSystemCount, dropping any
// extra columns.
void applyNewContent(DataGrid &grid)
{
    grid.beginUpdate();
    grid.setRowCount(51);
    grid.setColCount(col::kSystemCount);
    for (int c = 0; c < col::kSystemCount; ++c)
        grid.setText(c, 0, columnTitle(c));
    // Comes after the title loop, so the document-info record replaces the title that loop wrote
    // into the system column.
    grid.setText(col::kSystem, 0, DocumentInfo::kNewRecord);
    for (int c = 0; c < col::kSystemCount; ++c)
        grid.setColWidth(c, kColumns[c].width);
    // Only columns kCode to kTotal take their alignment from the table; every other column keeps
    // the alignment its style already has.
    for (int c = col::kCode; c <= col::kTotal; ++c) {
        CellStyle style = grid.columnStyle(c);
        style.hAlign = kColumns[c].align;
        grid.setColumnStyle(c, style);
    }
    // Every column's flag is written, so a column hidden before is shown again unless the table
    // hides it.
    for (int c = 0; c < col::kSystemCount; ++c)
        grid.setColHidden(c, kColumns[c].hidden);
    grid.endUpdate();
}

} // namespace tarvo::worksheetlayout

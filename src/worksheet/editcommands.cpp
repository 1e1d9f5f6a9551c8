/*
 * Carries out the worksheet's edit commands on mSheet. These cover inserting and deleting rows and
 * columns, clearing, font and colour changes, row heights, subtotal rows, the drag sum of the
 * amount column, and the Enter-key route between columns. Row insertion, row deletion and the drag
 * sum go through the sheet's history; the others write the grid directly, and most of them mark
 * the sheet modified. dataRows is the shared clamp that keeps a selection off the title row and
 * inside the grid.
 */
#include "worksheet/editcommands.h"

#include "formula/numberformat.h"
#include "platform/prompter.h"
#include "worksheet/columns.h"
#include "worksheet/worksheet.h"

#include <algorithm>

namespace tarvo {

// Only the rows are clamped, to 1..rowCount-1; columns pass through unchanged and callers clamp
// them. When the grid has only the title row, top 1 and bottom 0 make the callers' loops run zero
// times.
QRect EditCommands::dataRows(const QRect &selection) const
{
    const DataGrid &grid = mSheet.grid();
    const int top = std::max(1, selection.top());
    const int bottom = std::min(grid.rowCount() - 1, selection.bottom());
    return QRect(QPoint(selection.left(), top), QPoint(selection.right(), bottom));
}

int EditCommands::insertRows(const QRect &selection)
{
    const DataGrid &grid = mSheet.grid();
    // A selection below the last row (an empty grid) inserts at the end.
    const int at = std::clamp(selection.top(), 1, std::max(1, grid.rowCount()));
    // An empty selection still inserts one row.
    const int count = std::max(1, selection.height());
    mSheet.history().insertRows(at, count);
    mSheet.setModified(true);
    return at;
}

int EditCommands::addRow()
{
    DataGrid &grid = mSheet.grid();
    grid.setRowCount(grid.rowCount() + 1);
    mSheet.setModified(true);
    return grid.rowCount() - 1;
}

bool EditCommands::deleteRows(const QRect &selection)
{
    mSheet.setModified(true);
    // The document is marked modified before the question is asked, so this happens even when the
    // user answers No.
    if (Prompter::instance().askYesNo(kDeleteRowsQuestion) != PromptAnswer::Yes)
        return false;
    const QRect rows = dataRows(selection);
    if (rows.height() <= 0)
        return false;
    GridHistory &history = mSheet.history();
    // Deleting every data row would leave only the title row, so one empty row is put back inside
    // the same macro, as one undo step.
    if (rows.height() >= mSheet.grid().rowCount() - 1) {
        // The view needs a data row to keep a current cell in.
        history.stack()->beginMacro(QStringLiteral("删除行"));
        history.deleteRows(rows.top(), rows.height());
        history.insertRows(1, 1);
        history.stack()->endMacro();
    } else {
        history.deleteRows(rows.top(), rows.height());
    }
    return true;
}

int EditCommands::addColumn(const QString &title, int alignment)
{
    mSheet.setModified(true);
    // A blank title adds no column and returns -1.
    if (title.trimmed().isEmpty())
        return -1;
    DataGrid &grid = mSheet.grid();
    const int col = grid.colCount();
    grid.setColCount(col + 1);
    grid.setText(col, 0, title);
    CellStyle style = grid.columnStyle(col);
    // The alignment codes match TInputDialog's: 2 means centre, 3 means right, and anything else
    // means left.
    style.hAlign = alignment == 2 ? HAlign::Center : alignment == 3 ? HAlign::Right : HAlign::Left;
    grid.setColumnStyle(col, style);
    return col;
}

bool EditCommands::deleteColumn(int col)
{
    Prompter &prompter = Prompter::instance();
    // System columns 0 to 11 are refused with a message before any question is asked.
    if (col < col::kFirstUser) {
        prompter.information(kSystemColumnMessage);
        return false;
    }
    if (col >= mSheet.grid().colCount()
        || prompter.askYesNo(kDeleteColumnQuestion) != PromptAnswer::Yes)
        return false;
    mSheet.grid().deleteCols(col, 1);
    return true;
}

void EditCommands::clear(const QRect &selection, QPoint current)
{
    DataGrid &grid = mSheet.grid();
    const QRect area = dataRows(selection);
    grid.beginUpdate();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int col = std::max(0, area.left()); col <= area.right() && col < grid.colCount(); ++col)
            grid.setText(col, row, QString());
    }
    auto dropBackground = [&grid](int col, int row) {
        if (!grid.isValid(col, row))
            return;
        CellStyle style = grid.cellStyle(col, row);
        style.background = QColor();
        grid.setCellStyle(col, row, style);
    };
    // In the variable column only the current cell loses its background, not every cell of the
    // selection.
    if (current.x() == col::kVariable)
        dropBackground(col::kVariable, current.y());
    // Clearing in the formula column also empties the amount and the hidden system marker of the
    // same rows. That is every selected row when more than one row is selected, and otherwise only
    // the current row.
    if (current.x() == col::kFormula) {
        const int first = area.height() > 1 ? area.top() : current.y();
        const int last = area.height() > 1 ? area.bottom() : current.y();
        for (int row = first; row <= last; ++row) {
            grid.setText(col::kAmount, row, QString());
            dropBackground(col::kAmount, row);
            grid.setText(col::kSystem, row, QString());
        }
    }
    grid.endUpdate();
    mSheet.setModified(true);
}

bool EditCommands::setFontStyle(const QRect &selection, QPoint current, bool boldRole)
{
    DataGrid &grid = mSheet.grid();
    if (!grid.isValid(current.x(), current.y()))
        return false;
    const CellStyle now = grid.cellStyle(current.x(), current.y());
    // Underlined or struck-out text blocks the toggle, and the method returns false.
    if (now.underline || now.strikeOut)
        return false;
    // The role's own flag toggles; the other one survives only as the pair
    // bold+italic turning into the other single style, and a single other
    // style gains this one.
    const bool mine = boldRole ? now.bold : now.italic;
    const bool other = boldRole ? now.italic : now.bold;
    bool newMine = !mine;
    bool newOther = other;
    // Worked examples for the bold role: bold+italic becomes italic, bold alone becomes plain,
    // italic alone becomes bold+italic, and plain becomes bold.
    if (mine && other) {
        newMine = false;
        newOther = true;
    }
    const bool bold = boldRole ? newMine : newOther;
    const bool italic = boldRole ? newOther : newMine;
    const QRect area = dataRows(selection);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        // Column 0, the number column, is never restyled.
        for (int col = std::max(1, area.left()); col <= area.right() && col < grid.colCount(); ++col) {
            CellStyle style = grid.cellStyle(col, row);
            style.bold = bold;
            style.italic = italic;
            grid.setCellStyle(col, row, style);
        }
    }
    mSheet.setModified(true);
    return true;
}

bool EditCommands::toggleBold(const QRect &selection, QPoint current)
{
    return setFontStyle(selection, current, true);
}

bool EditCommands::toggleItalic(const QRect &selection, QPoint current)
{
    return setFontStyle(selection, current, false);
}

void EditCommands::setFontColor(const QRect &selection, const QColor &color)
{
    DataGrid &grid = mSheet.grid();
    const QRect area = dataRows(selection);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int col = std::max(1, area.left()); col <= area.right() && col < grid.colCount(); ++col) {
            CellStyle style = grid.cellStyle(col, row);
            style.fontColor = color;
            grid.setCellStyle(col, row, style);
        }
    }
    mSheet.setModified(true);
}

void EditCommands::setBackgroundColor(const QRect &selection, const QColor &color)
{
    DataGrid &grid = mSheet.grid();
    const QRect area = dataRows(selection);
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int col = std::max(1, area.left()); col <= area.right() && col < grid.colCount(); ++col) {
            CellStyle style = grid.cellStyle(col, row);
            style.background = color;
            grid.setCellStyle(col, row, style);
        }
    }
    mSheet.setModified(true);
}

void EditCommands::setRowHeight(const QRect &selection, const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("19"))
        return;
    bool ok = false;
    // Any text that is not a whole number from 1 to kMaxRowHeight falls back to kStandardRowHeight
    // instead of being refused.
    int height = text.toInt(&ok);
    // A zero or absurd height would hide rows or make the sheet unusable.
    if (!ok || height < 1 || height > kMaxRowHeight)
        height = kStandardRowHeight;
    const QRect area = dataRows(selection);
    for (int row = area.top(); row <= area.bottom(); ++row)
        mSheet.grid().setRowHeight(row, height);
}

int EditCommands::addSubtotal(const QRect &selection, QPoint current)
{
    insertRows(selection);
    // The inserted block covers the rows the selection had, so the current
    // row is one of the new empty rows.
    const int row = std::clamp(current.y(), 1, mSheet.grid().rowCount() - 1);
    mSheet.grid().setText(col::kFormula, row, QStringLiteral("SUB"));
    return row;
}

void EditCommands::sendDragSum(QPoint current, const QString &dragSum)
{
    // Row 0, the title row, never takes the sum.
    if (!mSheet.grid().isValid(current.x(), current.y()) || current.y() < 1)
        return;
    mSheet.history().typeText(current.x(), current.y(), dragSum);
    mSheet.setModified(true);
}

QString EditCommands::dragSum(const QRect &selection) const
{
    // A sum is offered only for a selection that starts in the amount column and covers two or
    // more rows; otherwise the text is empty.
    if (selection.left() != col::kAmount || selection.height() < 2)
        return QString();
    const QRect area = dataRows(selection);
    double sum = 0.0;
    // Each amount is read through numberOrZero, and the total is formatted with the sheet's number
    // format.
    for (int row = area.top(); row <= area.bottom(); ++row)
        sum += double(numberOrZero(mSheet.grid().text(col::kAmount, row)));
    return formatNumber(sum, mSheet.numberFormat());
}

// Enter moves from code or name to the formula, from the formula to the unit, and from the unit to
// the next row's code. Any other column steps right, and the last column wraps to the next row's
// code; for example, colCount 13 and col 12 give (1, row + 1).
QPoint EditCommands::enterTarget(int col, int row, int colCount)
{
    switch (col) {
    case col::kCode:
    case col::kName:
        return QPoint(col::kFormula, row);
    case col::kFormula:
        return QPoint(col::kUnit, row);
    case col::kUnit:
        return QPoint(col::kCode, row + 1);
    default:
        break;
    }
    if (col < colCount - 1)
        return QPoint(col + 1, row);
    return QPoint(col::kCode, row + 1);
}

} // namespace tarvo

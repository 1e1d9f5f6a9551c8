#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

namespace tarvo {

class Worksheet;

// The grid editing commands of a worksheet document. Each takes the
// selection (x = column, y = row, as GridView::selectionRect gives it) and
// the current cell, so they run without a window. Questions and messages go
// through the Prompter; the window turns returned values into cursor moves.
// The undoable ones (rows) go through the worksheet's GridHistory.
class EditCommands
{
public:
    static inline const QString kDeleteRowsQuestion =
        QStringLiteral("你真的要删除当前选择的所有行吗?");
    static inline const QString kSystemColumnMessage = QStringLiteral(
        "您所选的是系统内置列,不能删除？请重新选择您要删除的自定义列。");
    static inline const QString kDeleteColumnQuestion =
        QStringLiteral("你真的要删除当前选择的列吗?");
    static constexpr int kStandardRowHeight = 19;

    explicit EditCommands(Worksheet &sheet) : mSheet(sheet) {}

    // Inserts as many empty rows as the selection spans at its top row, as
    // one undoable step. Returns the first inserted row.
    int insertRows(const QRect &selection);
    // Appends one empty row (RowCount + 1). Returns the new row.
    int addRow();
    // Asks, then deletes the selected rows as one undoable step. A sheet is
    // never left without a data row: deleting them all leaves one empty row.
    // Returns true when rows were deleted. Marks the document either way.
    bool deleteRows(const QRect &selection);
    // Appends a user column titled `title` (as entered) with the horizontal
    // alignment 1 left, 2 centre, 3 right. A blank title adds nothing.
    // Returns the new column or -1. Marks the document either way.
    int addColumn(const QString &title, int alignment);
    // Deletes a user column after asking; system columns are refused with a
    // message. Not undoable. Returns true when the column went.
    bool deleteColumn(int col);
    // Empties the selected texts (styles stay, locked cells too) without
    // notifications or undo; in column 4 the current row's variable cell
    // loses its colour, in column 5 the quantities and row markers of the
    // rows go as well. Nothing is evaluated again.
    void clear(const QRect &selection, QPoint current);

    // Bold and italic follow the current cell's style and set the result on
    // every selected cell; an underlined or struck-out current cell changes
    // nothing. Return true when styles were set.
    bool toggleBold(const QRect &selection, QPoint current);
    bool toggleItalic(const QRect &selection, QPoint current);
    void setFontColor(const QRect &selection, const QColor &color);
    void setBackgroundColor(const QRect &selection, const QColor &color);

    // The row-height dialog's answer: empty or exactly "19" changes nothing;
    // a text that is no whole number in 1..kMaxRowHeight counts as 19.
    static constexpr int kMaxRowHeight = 1000;
    void setRowHeight(const QRect &selection, const QString &text);

    // Inserts rows as insertRows() and turns the current row into a location
    // summary ("SUB"), which evaluates at once. Returns that row.
    int addSubtotal(const QRect &selection, QPoint current);

    // The current cell's text becomes the last drag-sum (may be empty).
    void sendDragSum(QPoint current, const QString &dragSum);

    // The drag-sum of a selection: the formatted sum of column 6 over its
    // rows when its leftmost column is 6 and it spans two rows or more, else
    // a null string.
    QString dragSum(const QRect &selection) const;

    // Where Enter moves from (col, row) in a grid of colCount columns.
    static QPoint enterTarget(int col, int row, int colCount);

private:
    QRect dataRows(const QRect &selection) const;
    bool setFontStyle(const QRect &selection, QPoint current, bool boldRole);

    Worksheet &mSheet;
};

} // namespace tarvo

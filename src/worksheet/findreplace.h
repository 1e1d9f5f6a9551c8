#pragma once

#include <QPoint>
#include <QString>

namespace tarvo {

class DataGrid;
class Worksheet;

// Find and replace on a worksheet. The search starts after the current cell
// (in the next row when the current cell is in the last column), goes row by
// row through the visible columns 1 .. ColCount-1 and never wraps; only from
// the last row does it start again at row 1, there from the column after the
// current one. Matching
// respects letter case; replacing ignores it. Messages go through the
// Prompter.
class FindReplace
{
public:
    static inline const QString kDoneMessage = QStringLiteral("查找完毕!");

    // The first cell after `current` whose text contains `text`, or (-1, -1).
    // A blank text finds nothing.
    static QPoint findNext(const DataGrid &grid, const QString &text, QPoint current);

    // Find next as the dialog runs it: the found cell, or (-1, -1) after
    // showing "查找完毕!" (not for a blank text).
    static QPoint findNextWithMessage(const DataGrid &grid, const QString &text, QPoint current);

    // Replaces every occurrence in the next found cell (one undoable step);
    // returns that cell or (-1, -1) without a message.
    static QPoint replaceOne(Worksheet &sheet, const QString &text, const QString &replacement,
                             QPoint current);

    // Replaces in every matching cell from the start of find next to the end
    // of the sheet, each cell once, as one step (applyEditsAsOneStep).
    // Returns the last changed cell or (-1, -1).
    static QPoint replaceAll(Worksheet &sheet, const QString &text, const QString &replacement,
                             QPoint current);
};

} // namespace tarvo

#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QKeyEvent;
class QWidget;

namespace tarvo {

// Why the current cell is about to move. Auto is the move after Enter.
enum class MoveDirection { Auto, Key, Tab, Mouse, Program };

// The owner's side of the grid view's events. Every position is in grid
// coordinates (column, row). Defaults give a plain text grid.
class GridViewHooks
{
public:
    virtual ~GridViewHooks() = default;

    // The current cell changed.
    virtual void currentChanged(int col, int row) { (void)col; (void)row; }
    // An editor is about to open on (col, row). Return a widget to use as the
    // editor for that cell, or nullptr for the grid's own text editor. A widget
    // created with `parent` belongs to the view, which deletes it when the edit
    // ends; a widget with any other parent stays the owner's: the view shows it
    // in the cell while editing, then hides it and gives it back to its parent.
    virtual QWidget *cellEditor(int col, int row, QWidget *parent)
    {
        (void)col; (void)row; (void)parent;
        return nullptr;
    }
    // A custom editor from cellEditor() saves: return the text the cell takes.
    virtual QString editorSaveCell(int col, int row, QWidget *editor, const QString &text)
    {
        (void)col; (void)row; (void)editor;
        return text;
    }
    // Asked before an editor opens on a cell that is not locked.
    virtual bool cellCanEdit(int col, int row) { (void)col; (void)row; return true; }
    // The left button was double-clicked on (col, row).
    virtual void cellDoubleClicked(int col, int row) { (void)col; (void)row; }
    // Background of a cell at paint time; `stored` is the cell's own
    // background (invalid when it has none).
    virtual QColor cellColor(int col, int row, const QColor &stored)
    {
        (void)col; (void)row;
        return stored;
    }
    // A key pressed in the in-place editor; return true when handled (the
    // editor then ignores it).
    virtual bool editorKeyPressed(int col, int row, QKeyEvent *event)
    {
        (void)col; (void)row; (void)event;
        return false;
    }
    // A character typed into the in-place editor; return false to drop it.
    virtual bool editorAcceptsKey(int col, int row, QChar ch)
    {
        (void)col; (void)row; (void)ch;
        return true;
    }
    // The editor's text is to be written into the cell: after Enter, Tab or
    // a move away, also when the text did not change (a formula must be
    // evaluated again); never after Escape. A worksheet records it in its
    // undo history. (A view without hooks writes it into the grid directly.)
    virtual void commitCellText(int col, int row, const QString &text) = 0;
    // The current cell is about to move from (col, row) to target; return
    // where it should go.
    virtual QPoint moveCurrent(int col, int row, QPoint target, MoveDirection direction)
    {
        (void)col; (void)row; (void)direction;
        return target;
    }
    // The selection changed; `dragging` is true while the left button is
    // held down over the grid.
    virtual void selectionChanged(const QRect &selection, bool dragging)
    {
        (void)selection; (void)dragging;
    }
    // The user dragged row `from` (by its number) to become row `to`. Return
    // true when the owner moved it (a worksheet records it for undo); false
    // lets the view move it in the grid itself.
    virtual bool moveRow(int from, int to) { (void)from; (void)to; return false; }
    // A paste is about to happen at the current cell; return false to stop
    // the grid's own paste (the owner pasted itself).
    virtual bool beforePaste(int col, int row) { (void)col; (void)row; return true; }
};

} // namespace tarvo

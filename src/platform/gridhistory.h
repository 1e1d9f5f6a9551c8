#pragma once

#include <QRect>
#include <QString>
#include <QUndoStack>
#include <QVector>

#include <functional>

namespace tarvo {

class DataGrid;

// One cell text written by an undoable edit.
struct CellEdit {
    int col = 0;
    int row = 0;
    QString text;
};

// The undo history of one grid: typed input, pasted cells, inserted, deleted
// and moved rows. It keeps at most kDepth commands. Each operation performs the
// change by pushing its command; texts are written through DataGrid::setText,
// so undo and redo keep the text-change contract (formulas re-evaluate).
// Commands store positions and values, never pointers to cells. The grid must
// outlive the history.
class GridHistory
{
public:
    static constexpr int kDepth = 5;

    explicit GridHistory(DataGrid &grid);

    QUndoStack *stack() { return &mStack; }

    // Writes the texts of a command of many cells when it is undone or
    // redone after its first run, so the owner can handle them as one step
    // (one evaluation pass) as it did the first time, instead of one
    // text-change notification per cell. Without a writer, each text goes
    // through DataGrid::setText.
    using BulkWriter = std::function<void(const QVector<CellEdit> &edits)>;
    void setBulkWriter(BulkWriter writer) { mBulkWriter = std::move(writer); }

    void typeText(int col, int row, const QString &text);
    void pasteCells(const QVector<CellEdit> &edits, const QString &label = QStringLiteral("粘贴"));
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    // Moves row `from` so that it becomes row `to` (both as the grid counts
    // them before the move); the rows between shift by one.
    void moveRow(int from, int to);

    bool canUndo() const { return mStack.canUndo(); }
    bool canRedo() const { return mStack.canRedo(); }
    void undo() { mStack.undo(); }
    void redo() { mStack.redo(); }
    void clear() { mStack.clear(); }
    int count() const { return mStack.count(); }

private:
    DataGrid &mGrid;
    BulkWriter mBulkWriter;
    QUndoStack mStack;
};

} // namespace tarvo

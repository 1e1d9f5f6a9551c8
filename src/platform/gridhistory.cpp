/*
 * Records grid edits as undoable commands on a QUndoStack whose undo limit is kDepth. Each public
 * method checks its arguments against the grid and pushes a command. QUndoStack::push runs the
 * command's redo() at once, so the edit itself happens through the command. Commands keep a
 * reference to the grid, so the grid must outlive the history.
 */
#include "platform/gridhistory.h"

#include "platform/datagrid.h"

#include <QPoint>
#include <QSet>
#include <QUndoCommand>

namespace tarvo {

namespace {

class SetTextsCommand : public QUndoCommand
{
public:
    // bulkWriter, when it holds a writer, writes a command of many cells
    // after its first run.
    SetTextsCommand(DataGrid &grid, QVector<CellEdit> edits, const QString &label,
                    const GridHistory::BulkWriter *bulkWriter)
        : QUndoCommand(label), mGrid(grid), mAfter(std::move(edits)),
          mBulkWriter(mAfter.size() > 1 ? bulkWriter : nullptr)
    {
        // A cell edited twice is restored to its first text, so undo can
        // write the cells in any order.
        QSet<QPoint> seen;
        // A single edit needs no set. With two edits to the same cell, "a" then "b", only the
        // first old text is kept: redo writes "a" then "b", and undo restores the original once.
        mBefore.reserve(mAfter.size());
        for (const CellEdit &e : mAfter) {
            if (mAfter.size() == 1 || !seen.contains(QPoint(e.col, e.row))) {
                if (mAfter.size() > 1)
                    seen.insert(QPoint(e.col, e.row));
                // Captured in the constructor, before push runs redo, so this is the text from
                // before the edit.
                mBefore.append({e.col, e.row, grid.text(e.col, e.row)});
            }
        }
    }

    void redo() override
    {
        // The first run, made by push, always writes cell by cell; later redos and every undo may
        // use the bulk writer.
        const bool first = mFirst;
        mFirst = false;
        write(mAfter, first);
    }
    void undo() override { write(mBefore, false); }

private:
    void write(const QVector<CellEdit> &edits, bool first)
    {
        // The pointer refers to the history's own member, checked at write time, so a writer set
        // after the push is still used.
        if (!first && mBulkWriter && *mBulkWriter) {
            (*mBulkWriter)(edits);
            return;
        }
        for (const CellEdit &e : edits)
            mGrid.setText(e.col, e.row, e.text);
    }

    DataGrid &mGrid;
    QVector<CellEdit> mAfter;
    QVector<CellEdit> mBefore;
    const GridHistory::BulkWriter *mBulkWriter;
    bool mFirst = true;
};

class InsertRowsCommand : public QUndoCommand
{
public:
    InsertRowsCommand(DataGrid &grid, int at, int count)
        : QUndoCommand(QStringLiteral("插入行")), mGrid(grid), mAt(at), mCount(count)
    {
    }

    void redo() override { mGrid.insertRows(mAt, mCount); }
    // QUndoStack undoes later commands first, so the rows at mAt are the ones this command
    // inserted.
    void undo() override { mGrid.deleteRows(mAt, mCount); }

private:
    DataGrid &mGrid;
    int mAt;
    int mCount;
};

class DeleteRowsCommand : public QUndoCommand
{
public:
    DeleteRowsCommand(DataGrid &grid, int at, int count)
        : QUndoCommand(QStringLiteral("删除行")), mGrid(grid), mAt(at)
    {
        // A count past the last row is clipped; redo then deletes exactly the rows captured here,
        // and undo reinserts them with their cells and heights.
        for (int row = at; row < at + count && row < grid.rowCount(); ++row)
            mRows.append(grid.rowData(row));
    }

    void redo() override { mGrid.deleteRows(mAt, int(mRows.size())); }
    void undo() override { mGrid.insertRowData(mAt, mRows); }

private:
    DataGrid &mGrid;
    int mAt;
    QVector<GridRow> mRows;
};

class MoveRowCommand : public QUndoCommand
{
public:
    MoveRowCommand(DataGrid &grid, int from, int to)
        : QUndoCommand(QStringLiteral("移动行")), mGrid(grid), mFrom(from), mTo(to)
    {
    }

    void redo() override { move(mFrom, mTo); }
    void undo() override { move(mTo, mFrom); }

private:
    void move(int from, int to)
    {
        // to is an index after the deletion. For example, moving row 2 to 5 removes it, the rows
        // below shift up, and it lands at index 5; undo moves row 5 back to 2.
        const GridRow row = mGrid.rowData(from);
        mGrid.deleteRows(from, 1);
        mGrid.insertRowData(to, {row});
    }

    DataGrid &mGrid;
    int mFrom;
    int mTo;
};

} // namespace

GridHistory::GridHistory(DataGrid &grid) : mGrid(grid)
{
    mStack.setUndoLimit(kDepth);
}

void GridHistory::typeText(int col, int row, const QString &text)
{
    if (!mGrid.isValid(col, row))
        return;
    // An edit that leaves the text as it was is written again (a formula is
    // evaluated anew) but is no step: it would only use up the history.
    if (mGrid.text(col, row) == text) {
        // The grid is written without pushing, so no undo step appears.
        mGrid.setText(col, row, text);
        return;
    }
    mStack.push(new SetTextsCommand(mGrid, {{col, row, text}}, QStringLiteral("输入"), nullptr));
}

void GridHistory::pasteCells(const QVector<CellEdit> &edits, const QString &label)
{
    // Positions outside the grid are dropped silently. A paste lying entirely outside pushes
    // nothing.
    QVector<CellEdit> valid;
    for (const CellEdit &e : edits) {
        if (mGrid.isValid(e.col, e.row))
            valid.append(e);
    }
    if (!valid.isEmpty())
        mStack.push(new SetTextsCommand(mGrid, valid, label, &mBulkWriter));
}

void GridHistory::insertRows(int at, int count)
{
    // Inserting at rowCount appends, whereas deleting requires an existing row.
    if (count <= 0 || at < 0 || at > mGrid.rowCount())
        return;
    mStack.push(new InsertRowsCommand(mGrid, at, count));
}

void GridHistory::deleteRows(int at, int count)
{
    if (count <= 0 || at < 0 || at >= mGrid.rowCount())
        return;
    mStack.push(new DeleteRowsCommand(mGrid, at, count));
}

void GridHistory::moveRow(int from, int to)
{
    // Both indexes must be existing rows. Moving a row onto itself is ignored, so it takes no
    // history step.
    if (from == to || from < 0 || to < 0 || from >= mGrid.rowCount() || to >= mGrid.rowCount())
        return;
    mStack.push(new MoveRowCommand(mGrid, from, to));
}

} // namespace tarvo

#include "platform/gridhistory.h"

#include "platform/datagrid.h"

#include <QUndoCommand>

namespace tarvo {

namespace {

class SetTextsCommand : public QUndoCommand
{
public:
    SetTextsCommand(DataGrid &grid, QVector<CellEdit> edits, const QString &label)
        : QUndoCommand(label), mGrid(grid), mAfter(std::move(edits))
    {
        mBefore.reserve(mAfter.size());
        for (const CellEdit &e : mAfter)
            mBefore.append({e.col, e.row, grid.text(e.col, e.row)});
    }

    void redo() override { apply(mAfter); }
    void undo() override
    {
        // Restore in reverse so a cell edited twice ends with its first text.
        for (auto it = mBefore.crbegin(); it != mBefore.crend(); ++it)
            mGrid.setText(it->col, it->row, it->text);
    }

private:
    void apply(const QVector<CellEdit> &edits)
    {
        for (const CellEdit &e : edits)
            mGrid.setText(e.col, e.row, e.text);
    }

    DataGrid &mGrid;
    QVector<CellEdit> mAfter;
    QVector<CellEdit> mBefore;
};

class InsertRowsCommand : public QUndoCommand
{
public:
    InsertRowsCommand(DataGrid &grid, int at, int count)
        : QUndoCommand(QStringLiteral("插入行")), mGrid(grid), mAt(at), mCount(count)
    {
    }

    void redo() override { mGrid.insertRows(mAt, mCount); }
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

} // namespace

GridHistory::GridHistory(DataGrid &grid) : mGrid(grid)
{
    mStack.setUndoLimit(kDepth);
}

void GridHistory::typeText(int col, int row, const QString &text)
{
    if (!mGrid.isValid(col, row))
        return;
    mStack.push(new SetTextsCommand(mGrid, {{col, row, text}}, QStringLiteral("输入")));
}

void GridHistory::pasteCells(const QVector<CellEdit> &edits, const QString &label)
{
    QVector<CellEdit> valid;
    for (const CellEdit &e : edits) {
        if (mGrid.isValid(e.col, e.row))
            valid.append(e);
    }
    if (!valid.isEmpty())
        mStack.push(new SetTextsCommand(mGrid, valid, label));
}

void GridHistory::insertRows(int at, int count)
{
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

} // namespace tarvo

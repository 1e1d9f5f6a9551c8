#pragma once

#include "platform/gridviewhooks.h"

#include <QPointer>
#include <QTableView>

namespace tarvo {

class DataGrid;
class GridTableModel;

// The on-screen grid: a QTableView over a DataGrid. Grid row 0 is shown as the
// fixed title row (the horizontal header) and grid column 0 as the fixed
// row-number column (the vertical header, showing 1, 2, ...). Column widths,
// hidden columns, row heights, cell styles and merged areas come from the
// grid; resizing a header writes back into the grid. Locked cells never get
// an editor. Every event goes to the installed GridViewHooks.
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setGrid(DataGrid *grid);
    DataGrid *grid() const { return mGrid; }
    void setHooks(GridViewHooks *hooks) { mHooks = hooks; }

    // Current cell and selection in grid coordinates; (-1, -1) when none.
    QPoint currentCell() const;
    void setCurrentCell(int col, int row, MoveDirection direction = MoveDirection::Program);
    // The bounding rectangle of the selection (x = column, y = row), or the
    // current cell alone.
    QRect selectionRect() const;
    void selectRect(const QRect &area);

    // The in-place editor. editCurrent() opens it on the current cell (F2);
    // the text and caret accessors work on the open editor (a line or text
    // editor, or a custom one that has a lineEdit(), such as a combo box).
    bool editCurrent();
    bool isEditing() const;
    QString editorText() const;
    void setEditorText(const QString &text);
    int editorCursorPosition() const;
    void setEditorCursorPosition(int pos);
    QString editorSelectedText() const;
    void insertIntoEditor(const QString &text); // replaces the editor's selection
    void commitEditor();  // writes the editor's text and closes it
    void cancelEditor();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    friend class GridItemDelegate;
    // ... implementation members
    QPointer<DataGrid> mGrid;
    GridViewHooks *mHooks = nullptr;
    GridTableModel *mModel = nullptr;
    bool mLeftButtonDown = false;
};

} // namespace tarvo

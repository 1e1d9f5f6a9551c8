#pragma once

#include "platform/cellstyle.h"
#include "platform/datagrid.h"
#include "widgets/gridviewhooks.h"

#include <QPointer>
#include <QTableView>

class QAbstractButton;

namespace tarvo {

class GridItemDelegate;
class GridTableModel;

// The on-screen grid: a QTableView over a DataGrid. Grid row 0 is shown as the
// fixed title row (the horizontal header) and grid column 0 as the fixed
// row-number column (the vertical header, showing 1, 2, ...). Column widths,
// hidden columns, row heights, cell styles and merged areas come from the
// grid; resizing a header writes back into the grid. Locked cells never get
// an editor. Every event goes to the installed GridViewHooks; without hooks
// the view edits the grid directly.
//
// Setting a grid installs on it a text-height measurer that uses this view's
// fonts, so the grid can fit rows to wrapped text. While the grid's updates
// are suspended the view does not repaint; when they resume it rereads the
// whole grid and keeps its current cell and selection where they were.
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    void setGrid(DataGrid *grid);
    DataGrid *grid() const { return mGrid; }
    void setHooks(GridViewHooks *hooks);
    GridViewHooks *hooks() const { return mHooks; }
    GridTableModel *gridModel() const { return mModel; }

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

    // The height a text with the given style needs in a column of the given
    // width: what the grid's text-height measurer answers.
    int measureCellText(const QString &text, const CellStyle &style, int colWidth) const;

    // Grid rows drawn with an outline over their cells (the rows that fed a
    // total, say); an empty list draws none.
    void setOutlinedRows(const QVector<int> &rows);
    const QVector<int> &outlinedRows() const { return mOutlinedRows; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

public:
    // Typing never jumps to a cell by its text: in a worksheet a typed key
    // starts editing.
    void keyboardSearch(const QString &search) override;

private:
    friend class GridItemDelegate;

    void writeCell(int col, int row, const QString &text);
    // AnyKeyPressed opens an empty editor (typing replaces the text).
    bool startEditing(EditTrigger trigger);
    void closeOpenEditor(bool commit);
    // Commits and closes the editor, then moves the current cell (Enter, Tab,
    // arrow keys), unless the owner placed the current cell while committing.
    void finishEdit(MoveDirection direction, CursorAction action);
    void moveCurrentBy(MoveDirection direction, CursorAction action);
    QPoint askMove(QPoint target, MoveDirection direction) const;
    QPoint clampToGrid(QPoint cell) const;
    void setCurrentGridCell(QPoint cell);

    // Grid -> view.
    void syncAll();
    void applyColumn(int col);
    void applyRowHeight(int row);
    void applyDefaultRowHeight();
    void applyOwnRowHeights(int first, int last);
    void applySpans();
    void updateRowNumberWidth();
    void onRowsInserted(int at, int count);
    void onRowsRemoved();
    void onColsChanged();
    void onRowHeightChanged(int row);
    void onModelAboutToReset();
    void onModelReset();
    // View -> grid.
    void onColumnResized(int section, int oldSize, int newSize);
    void onRowResized(int section, int oldSize, int newSize);
    // A row dragged by its number: the header goes back to its order and the
    // row moves in the grid, so the numbers stay 1, 2, 3 ...
    void onRowSectionMoved(int logical, int oldVisual, int newVisual);
    // Beyond the last column and row: the work-space colour, not paper.
    void paintWorkSpace(QPaintEvent *event);

    QPointer<DataGrid> mGrid;
    GridViewHooks *mHooks = nullptr;
    GridTableModel *mModel = nullptr;
    GridItemDelegate *mDelegate = nullptr;
    QPointer<QAbstractButton> mCorner; // the top-left fixed cell
    bool mLeftButtonDown = false;
    bool mApplying = false;    // the view is being set from the grid
    bool mWritingBack = false; // the grid is being set from the view
    bool mSwitchingGrid = false;
    bool mRestoringHeader = false;
    bool mForwardingKey = false;
    int mCurrentPlacements = 0; // calls that set the current cell on purpose
    bool mHasSpans = false;
    QPoint mSavedCurrent{-1, -1};
    QRect mSavedSelection;
    QVector<int> mOutlinedRows;
};

} // namespace tarvo

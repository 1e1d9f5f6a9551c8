#pragma once

#include "widgets/gridviewhooks.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace tarvo {

class GridView;
class Worksheet;

// The window side of worksheet editing: the unit editor CBoxUnit, the
// context menu PopupMenu1, the grid events that need the view (Enter moves,
// drag-sum, locked-cell messages, drops) and every editing command as the
// menus run it on the current selection. The commands themselves are
// EditCommands, ClipboardText, FindReplace and SymbolInsert; this class
// supplies the selection, the clipboard and the dialogs. Owned by the
// worksheet window (its parent), whose widgets it is given.
class ChildEditor : public QObject
{
    Q_OBJECT
public:
    static inline const QString kLockedEditMessage = QStringLiteral(
        "当前单元格已被锁定，如果您想修改此单元格,\r请通过\"设置单元格格式\"菜单中取消锁定!");
    static inline const QString kLockedClickMessage = QStringLiteral(
        "当前单元格已被锁定，如果您想修改此单元格,\r请通过\"设置单元格格式\"菜单中取消锁定单元格");

    // The unit list of column 7, in order.
    static const QStringList &units();

    ChildEditor(Worksheet &sheet, GridView *view, QLineEdit *txtClipboard, QTreeWidget *tree,
                QMenu *popupMenu, QWidget *owner);

    QComboBox *unitBox() const { return mCBoxUnit; }
    // The last drag-sum (TxtClipboard's text).
    QString dragSumText() const;

    // Grid events, forwarded by the window's GridViewHooks.
    QWidget *cellEditor(int col, int row);
    QString editorSaveCell(int col, const QString &text) const;
    bool cellCanEdit(int col, int row);
    void cellDoubleClicked(int col, int row);
    QPoint moveCurrent(int col, int row, QPoint target, MoveDirection direction);
    void selectionChanged(const QRect &selection, bool dragging);

    // Drags onto the grid: only from this window's own norm tree. A drop
    // reports "拖拉节点套定额" and, when the tree has a selected node and the
    // point (viewport coordinates) lies on a cell, hands that cell to the
    // norm-drop handler, which applies the node to its row.
    using NormDropHandler = std::function<void(QObject *source, int col, int row)>;
    bool dragOver(QObject *source) const;
    void dragDrop(QObject *source, const QPoint &viewportPos);
    void setNormDropHandler(NormDropHandler handler) { mNormDrop = std::move(handler); }

    // The editing commands on the current selection.
    void insertRows();
    void addRow();
    void deleteRows();
    void addColumn();
    void deleteColumn();
    void clear();
    void editCell();
    void cut();
    void copy();
    void paste();
    void insertCopied();
    void bold();
    void italic();
    void fontColor();
    void backgroundColor();
    void rowHeight();
    void addSubtotal();
    void sendDragSum();
    // A symbol command by its menu name (MenXkhL … MenT).
    void insertSymbol(const QString &command);
    // Find and replace dialogs' buttons.
    void findNext(const QString &text);
    void replaceOne(const QString &text, const QString &replacement);
    void replaceAll(const QString &text, const QString &replacement);

    // A context-menu item by its name (PmenCut … PmenPrint).
    QAction *popupAction(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPopupMenu();
    void showPopupMenu(const QPoint &pos);
    QRect selection() const;
    QPoint current() const;
    void finishEditing();
    void moveTo(QPoint cell);

    Worksheet &mSheet;
    GridView *mView;
    QObject *mViewport = nullptr; // only compared, never dereferenced
    QLineEdit *mTxtClipboard;
    QTreeWidget *mTree;
    QMenu *mPopupMenu;
    QWidget *mOwner;
    QComboBox *mCBoxUnit;
    NormDropHandler mNormDrop;
};

} // namespace tarvo

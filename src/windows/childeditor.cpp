/*
 * ChildEditor ties the worksheet's grid view to the editing commands. It creates the hidden unit
 * combo box and the context menu, and it filters drag and drop on the view's viewport. It answers
 * the grid hook calls and wraps each command so that any open cell editor is committed before the
 * selection or current cell goes to EditCommands, ClipboardText, FindReplace or SymbolInsert.
 * Windows share ClipboardText's insert-copied state: copy sets it to 1, insertCopied sets -1 just
 * before pasting, and every paste resets it to 0. A drag-sum goes to status panel 3, to the
 * TxtClipboard line edit and to the system clipboard.
 */
#include "windows/childeditor.h"

#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"
#include "platform/prompter.h"
#include "platform/statussink.h"
#include "worksheet/clipboardtext.h"
#include "worksheet/columns.h"
#include "worksheet/editcommands.h"
#include "worksheet/findreplace.h"
#include "worksheet/symbolinsert.h"
#include "windows/tinputdialog.h"
#include "worksheet/worksheet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace tarvo {

namespace {

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

// A function-local static, built once on first call; its order is the order of the unit combo's
// items.
const QStringList &ChildEditor::units()
{
    static const QStringList list = {
        "m",  "m2", "m3", "t",  "kg", "km", "米", "平米", "立米", "千米", "延长米",
        "吨", "个", "元", "包", "台", "本", "部", "层", "处",  "把",  "工日", "台班",
        "盒", "户", "环", "基", "架", "发", "座", "付", "副",  "扇",  "升",  "束",
        "条", "筒", "头", "只", "轴", "项", "芯", "系统", "蹲位", "套", "组", "排",
        "樘", "面", "棵", "株"};
    return list;
}

ChildEditor::ChildEditor(Worksheet &sheet, GridView *view, QLineEdit *txtClipboard,
                         QTreeWidget *tree, QMenu *popupMenu, QWidget *owner)
    : QObject(owner), mSheet(sheet), mView(view), mTxtClipboard(txtClipboard), mTree(tree),
      mPopupMenu(popupMenu), mOwner(owner)
{
    // Parented to the owner window and hidden; the view gets it through cellEditor when the unit
    // column is edited.
    mCBoxUnit = new QComboBox(owner);
    mCBoxUnit->setObjectName(QStringLiteral("CBoxUnit"));
    mCBoxUnit->setEditable(true);
    // Typed units are not added to the list, yet editorSaveCell reads currentText, so a unit typed
    // by hand is still saved.
    mCBoxUnit->setInsertPolicy(QComboBox::NoInsert);
    mCBoxUnit->setMaxVisibleItems(10);
    mCBoxUnit->addItems(units());
    mCBoxUnit->view()->setMinimumWidth(70);
    mCBoxUnit->hide();

    // The menu is filled before the view starts sending context-menu requests, so showPopupMenu
    // always finds PmenInsCopy.
    buildPopupMenu();
    mView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mView, &QWidget::customContextMenuRequested, this, &ChildEditor::showPopupMenu);
    mView->setAcceptDrops(true);
    // Drag events go to the viewport, so it must accept drops too; the filter installed next
    // handles them there.
    mView->viewport()->setAcceptDrops(true);
    mViewport = mView->viewport();
    mViewport->installEventFilter(this);
}

// A linear search over the menu's actions by objectName; returns nullptr when no action has that
// name.
QAction *ChildEditor::popupAction(const QString &name) const
{
    for (QAction *action : mPopupMenu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The table's order is the menu's order, and separatorAfter puts a separator below its item.
void ChildEditor::buildPopupMenu()
{
    struct Item {
        const char *name;
        QString caption;
        void (ChildEditor::*run)();
        bool separatorAfter;
    };
    // Items without a function here belong to other windows, which connect
    // them by name.
    const Item items[] = {
        {"PmenCut", QStringLiteral("剪切(&X)"), &ChildEditor::cut, false},
        {"PmenCopy", QStringLiteral("复制(&C)"), &ChildEditor::copy, false},
        {"PmenPaste", QStringLiteral("粘贴(&P)"), &ChildEditor::paste, false},
        {"PmenInsCopy", QStringLiteral("插入复制项(&T)"), &ChildEditor::insertCopied, true},
        {"PmenInsRow", QStringLiteral("插入行(&I)"), &ChildEditor::insertRows, false},
        {"PmenAddRow", QStringLiteral("添加行(&A)"), &ChildEditor::addRow, false},
        {"PmenDelRow", QStringLiteral("删除行(&D)"), &ChildEditor::deleteRows, true},
        {"PmenAddCol", QStringLiteral("添加列(&L)"), &ChildEditor::addColumn, false},
        {"PmenDelCol", QStringLiteral("删除列(&E)"), &ChildEditor::deleteColumn, true},
        {"PmenFormat", QStringLiteral("设置单元格格式(&F)"), nullptr, false},
        {"PmenSendSum", QStringLiteral("发送拖拉求和值(&Q)"), &ChildEditor::sendDragSum, false},
        {"PmenAddSub", QStringLiteral("添加工程量汇总(&S)    F1"), &ChildEditor::addSubtotal, false},
        {"PmenSumTotal", QStringLiteral("分类汇总(&O)"), nullptr, true},
        {"PmenRowHeight", QStringLiteral("设置行高(&R)"), &ChildEditor::rowHeight, false},
        {"PmenColTitle", QStringLiteral("设置列标题(&C)"), nullptr, false},
        {"PmenAffix", QStringLiteral("前后添加算式(&B)"), nullptr, false},
        {"PmenImportExcel", QStringLiteral("导入Excel(&E)"), nullptr, true},
        {"PmenClear", QStringLiteral("清除内容(&Q)"), &ChildEditor::clear, true},
        {"PmenPreview", QStringLiteral("打印预览(&V)"), nullptr, false},
        {"PmenPrint", QStringLiteral("打印(&P)"), nullptr, false},
    };
    for (const Item &item : items) {
        QAction *action = mPopupMenu->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.name));
        // Items with a null function get no connection here and do nothing until another window
        // connects them.
        if (item.run)
            connect(action, &QAction::triggered, this, item.run);
        if (item.separatorAfter)
            mPopupMenu->addSeparator();
    }
}

void ChildEditor::showPopupMenu(const QPoint &pos)
{
    // Decided each time: a Copy in any worksheet offers the inserted paste.
    popupAction(QStringLiteral("PmenInsCopy"))->setVisible(ClipboardText::insertCopiedState() == 1);
    mPopupMenu->popup(mView->viewport()->mapToGlobal(pos));
}

QRect ChildEditor::selection() const
{
    return mView->selectionRect();
}

QPoint ChildEditor::current() const
{
    return mView->currentCell();
}

void ChildEditor::finishEditing()
{
    if (mView->isEditing())
        mView->commitEditor();
}

// A negative column means there is nothing to move to, and the current cell stays where it is.
void ChildEditor::moveTo(QPoint cell)
{
    if (cell.x() >= 0)
        mView->setCurrentCell(cell.x(), cell.y());
}

QString ChildEditor::dragSumText() const
{
    return mTxtClipboard->text();
}

// ---- grid events ----

QWidget *ChildEditor::cellEditor(int col, int row)
{
    (void)row;
    // Shown on every edit start of any cell. The combo is the editor only for the unit column;
    // every other column gets nullptr.
    mSheet.status().setPanelText(0, QStringLiteral("输入状态"));
    return col == col::kUnit ? mCBoxUnit : nullptr;
}

QString ChildEditor::editorSaveCell(int col, const QString &text) const
{
    // For the unit column the saved text is the combo's text, and the text passed in is ignored.
    return col == col::kUnit ? mCBoxUnit->currentText() : text;
}

bool ChildEditor::cellCanEdit(int col, int row)
{
    (void)row;
    // The amount column can never be edited. A locked current cell only shows a message and still
    // returns true; the test uses the current cell, not col and row.
    if (col == col::kAmount)
        return false;
    const QPoint cur = current();
    if (mSheet.grid().isValid(cur.x(), cur.y()) && mSheet.grid().cellStyle(cur.x(), cur.y()).locked)
        Prompter::instance().information(kLockedEditMessage);
    return true;
}

void ChildEditor::cellDoubleClicked(int col, int row)
{
    (void)col;
    (void)row;
    const QPoint cur = current();
    if (mSheet.grid().isValid(cur.x(), cur.y()) && mSheet.grid().cellStyle(cur.x(), cur.y()).locked)
        Prompter::instance().information(kLockedClickMessage);
}

QPoint ChildEditor::moveCurrent(int col, int row, QPoint target, MoveDirection direction)
{
    // Only Auto moves are redirected. When enterTarget's row is at or past rowCount, a row is
    // appended first, so the returned cell exists: on a 10-row grid a target row of 10 adds row
    // 10.
    if (direction != MoveDirection::Auto)
        return target;
    const QPoint next = EditCommands::enterTarget(col, row, mSheet.grid().colCount());
    // Enter on the last row goes on in a new row, as take-off goes on.
    if (next.y() >= mSheet.grid().rowCount())
        EditCommands(mSheet).addRow();
    return next;
}

void ChildEditor::selectionChanged(const QRect &selection, bool dragging)
{
    // Only drags produce a sum. A null sum blanks panel 3; otherwise the sum also becomes
    // dragSumText, which sendDragSum reads later.
    if (!dragging)
        return;
    const QString sum = EditCommands(mSheet).dragSum(selection);
    if (sum.isNull()) {
        mSheet.status().setPanelText(3, QString());
        return;
    }
    mSheet.status().setPanelText(3, QStringLiteral("求和:") + sum);
    mTxtClipboard->setText(sum);
    setClipboardText(sum);
}

bool ChildEditor::dragOver(QObject *source) const
{
    // Only this window's norm tree is accepted, and a null source never is.
    return source && source == mTree;
}

void ChildEditor::dragDrop(QObject *source, const QPoint &viewportPos)
{
    // The status text is set even when the drop is then rejected.
    mSheet.status().setPanelText(0, QStringLiteral("拖拉节点套定额"));
    if (!dragOver(source) || !mTree->currentItem())
        return;
    const QModelIndex index = mView->indexAt(viewportPos);
    if (!index.isValid() || !mNormDrop)
        return;
    // Maps the view's model index to the grid's column (x) and row (y).
    const QPoint cell = GridTableModel::gridCell(index);
    mNormDrop(source, cell.x(), cell.y());
    // The drag started in the norm tree; the user goes on typing in the sheet.
    mView->setFocus(Qt::OtherFocusReason);
}

bool ChildEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the pointer kept at installation: while the grid is being
    // destroyed, its viewport's last events arrive after the view is gone.
    if (watched == mViewport) {
        switch (event->type()) {
        // DragEnter shares the DragMove branch because QDragEnterEvent derives from
        // QDragMoveEvent. Returning true keeps the view's own drag handling from running.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (dragOver(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            dragDrop(drop->source(), drop->position().toPoint());
            // A drop is always accepted here, even when dragDrop ignored it.
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- commands ----

void ChildEditor::insertRows()
{
    finishEditing();
    EditCommands(mSheet).insertRows(selection());
}

void ChildEditor::addRow()
{
    finishEditing();
    EditCommands(mSheet).addRow();
}

void ChildEditor::deleteRows()
{
    finishEditing();
    EditCommands(mSheet).deleteRows(selection());
}

void ChildEditor::addColumn()
{
    finishEditing();
    QString title = QStringLiteral("自定义列");
    int alignment = 1;
    // The dialog starts with the title "自定义列" and alignment 1. If it is cancelled the column is
    // still added, with an empty title.
    if (!TInputDialog::askWithAlignment(mOwner, QStringLiteral("添加列"),
                                        QStringLiteral("请输入新增列标题的名称:"), title, alignment))
        title.clear();
    EditCommands(mSheet).addColumn(title, alignment);
}

void ChildEditor::deleteColumn()
{
    finishEditing();
    // Deletes the current cell's column, whatever the selection spans.
    EditCommands(mSheet).deleteColumn(current().x());
}

void ChildEditor::clear()
{
    finishEditing();
    EditCommands(mSheet).clear(selection(), current());
}

void ChildEditor::editCell()
{
    mView->editCurrent();
}

void ChildEditor::cut()
{
    // While editing, only the editor's selected text is cut: it goes to the clipboard and is then
    // replaced with an empty string.
    if (mView->isEditing()) {
        // Nothing selected: nothing to cut, and the clipboard keeps its text.
        const QString selected = mView->editorSelectedText();
        if (!selected.isEmpty()) {
            setClipboardText(selected);
            mView->insertIntoEditor(QString());
        }
        return;
    }
    setClipboardText(ClipboardText::cut(mSheet, selection()));
}

void ChildEditor::copy()
{
    if (mView->isEditing()) {
        const QString selected = mView->editorSelectedText();
        if (!selected.isEmpty())
            setClipboardText(selected);
    } else {
        setClipboardText(ClipboardText::copy(mSheet.grid(), selection()));
    }
    // Set even when nothing was copied, so the menu offers the inserted paste from then on.
    ClipboardText::setInsertCopiedState(1);
}

void ChildEditor::paste()
{
    // Inside an editor the clipboard text goes in as plain text, and any pending insert request is
    // dropped.
    if (mView->isEditing()) {
        mView->insertIntoEditor(clipboardText());
        ClipboardText::setInsertCopiedState(0);
        return;
    }
    const QPoint at = current();
    // -1 only straight after insertCopied. The reset that follows makes the next plain paste
    // overwrite again.
    const bool inserting = ClipboardText::insertCopiedState() == -1;
    const QRect area = ClipboardText::paste(mSheet, clipboardText(), at, inserting);
    ClipboardText::setInsertCopiedState(0);
    // After a paste the pasted area is selected and the current cell moves to its top row in the
    // column where the paste began.
    if (!area.isEmpty()) {
        mView->selectRect(area);
        mView->setCurrentCell(at.x(), area.top());
    }
}

void ChildEditor::insertCopied()
{
    finishEditing();
    // paste reads -1 and then sets the state to 0, so PmenInsCopy stays hidden until the next
    // copy.
    ClipboardText::setInsertCopiedState(-1);
    paste();
}

void ChildEditor::bold()
{
    // The viewport is repainted only when toggleBold returns false.
    if (!EditCommands(mSheet).toggleBold(selection(), current()))
        mView->viewport()->update();
}

void ChildEditor::italic()
{
    if (!EditCommands(mSheet).toggleItalic(selection(), current()))
        mView->viewport()->update();
}

void ChildEditor::fontColor()
{
    // Cancelling the dialog gives an invalid colour, and then nothing changes.
    const QColor color = QColorDialog::getColor(Qt::black, mOwner);
    if (color.isValid())
        EditCommands(mSheet).setFontColor(selection(), color);
}

void ChildEditor::backgroundColor()
{
    const QColor color = QColorDialog::getColor(Qt::white, mOwner);
    if (color.isValid())
        EditCommands(mSheet).setBackgroundColor(selection(), color);
}

void ChildEditor::rowHeight()
{
    QString text = QStringLiteral("19");
    // The text starts at "19" and is passed on as typed.
    if (TInputDialog::ask(mOwner, QStringLiteral("设置行高"),
                          QStringLiteral("请输入新的行高值(像素)-[默认19像素]"), text))
        EditCommands(mSheet).setRowHeight(selection(), text);
}

void ChildEditor::addSubtotal()
{
    finishEditing();
    const QPoint cur = current();
    const int row = EditCommands(mSheet).addSubtotal(selection(), cur);
    // The current cell moves to the row addSubtotal returns and keeps its column.
    mView->setCurrentCell(cur.x(), row);
}

void ChildEditor::sendDragSum()
{
    finishEditing();
    EditCommands(mSheet).sendDragSum(current(), dragSumText());
}

void ChildEditor::insertSymbol(const QString &command)
{
    const auto symbol = SymbolInsert::forCommand(command);
    // An unknown command does nothing.
    if (!symbol)
        return;
    if (mView->isEditing()) {
        // In an editor the insertion depends on the selected text. The caret then steps back
        // caretBack characters: with the caret at 10 and caretBack 1 it ends at 9.
        const QString insertion = symbol->editorInsertion(mView->editorSelectedText());
        // The transfer goes through the clipboard, which keeps the text.
        setClipboardText(insertion);
        mView->insertIntoEditor(insertion);
        if (symbol->caretBack() > 0)
            mView->setEditorCursorPosition(mView->editorCursorPosition() - symbol->caretBack());
        if (symbol->clearsDragSum())
            mTxtClipboard->clear();
        return;
    }
    const QPoint cur = current();
    const DataGrid &grid = mSheet.grid();
    // Outside an editor the header row 0, invalid cells, the amount column and locked cells are
    // skipped.
    if (cur.y() < 1 || !grid.isValid(cur.x(), cur.y()) || cur.x() == col::kAmount
        || grid.cellStyle(cur.x(), cur.y()).locked)
        return;
    // The new text is built from the cell's current text and is written through the sheet's
    // history.
    mSheet.history().typeText(cur.x(), cur.y(), symbol->cellText(grid.text(cur.x(), cur.y())));
    if (symbol->opensEditor() && mView->editCurrent())
        mView->setEditorCursorPosition(int(mView->editorText().size()));
}

void ChildEditor::findNext(const QString &text)
{
    finishEditing();
    // The search starts at the current cell; a result with a negative column leaves the current
    // cell where it is.
    moveTo(FindReplace::findNextWithMessage(mSheet.grid(), text, current()));
}

void ChildEditor::replaceOne(const QString &text, const QString &replacement)
{
    finishEditing();
    moveTo(FindReplace::replaceOne(mSheet, text, replacement, current()));
}

void ChildEditor::replaceAll(const QString &text, const QString &replacement)
{
    finishEditing();
    moveTo(FindReplace::replaceAll(mSheet, text, replacement, current()));
}

} // namespace tarvo

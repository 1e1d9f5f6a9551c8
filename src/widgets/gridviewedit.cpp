// GridView: the in-place editor and the keyboard and mouse input that opens,
// commits and cancels it and moves the current cell.

#include "platform/datagrid.h"
#include "widgets/griditemdelegate.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace tarvo {

namespace {

bool isPrintableText(const QString &text)
{
    // Empty text, such as a bare modifier key produces, and text containing a non-printable
    // character do not count as typed text.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

// ---- editing ---------------------------------------------------------------

void GridView::writeCell(int col, int row, const QString &text)
{
    // With hooks installed, the grid is never written here; the hooks decide whether and how the
    // text is stored.
    if (mHooks)
        mHooks->commitCellText(col, row, text);
    else if (mGrid)
        mGrid->setText(col, row, text);
}

bool GridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!mGrid || !index.isValid())
        return false;
    // AllEditTriggers, which editCurrent() passes, bypasses the view's own trigger set.
    const bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    // Triggers that do not open an editor, and events for the cell that already has the editor, go
    // to the base class unchanged.
    if (!opens || (mDelegate->editor() && mModel->indexOf(mDelegate->editorCell().x(),
                                                          mDelegate->editorCell().y()) == index))
        return QTableView::edit(index, trigger, event);
    const QPoint cell = GridTableModel::gridCell(index);
    // Locked cells, and cells the hooks refuse, are turned down before the delegate is told
    // anything.
    if (mGrid->cellStyle(cell.x(), cell.y()).locked)
        return false;
    if (mHooks && !mHooks->cellCanEdit(cell.x(), cell.y()))
        return false;
    // The empty-start flag is set only for the base-class edit call, so later opens start with the
    // cell's text.
    mDelegate->setStartEmpty(trigger == AnyKeyPressed);
    // The typed key is delivered by keyPressEvent itself, and a double click
    // must not reach the new editor (it would select a word, not put the
    // caret at the end).
    const bool opened = QTableView::edit(index, trigger, nullptr);
    mDelegate->setStartEmpty(false);
    // Focus moves into the editor only when the view itself had focus, so an editor opened from
    // code does not take focus from another widget.
    if (opened && mDelegate->inputWidget() && hasFocus())
        mDelegate->inputWidget()->setFocus();
    // Success is reported only if an editor is actually open afterwards.
    return opened && isEditing();
}

bool GridView::startEditing(EditTrigger trigger)
{
    // An editor that is already open counts as success, so a typed key goes to it instead of
    // reopening it.
    if (isEditing())
        return true;
    return edit(currentIndex(), trigger, nullptr);
}

bool GridView::editCurrent()
{
    return startEditing(AllEditTriggers);
}

bool GridView::isEditing() const
{
    return mDelegate->editor() != nullptr;
}

QString GridView::editorText() const
{
    return isEditing() ? GridItemDelegate::textOf(mDelegate->editor()) : QString();
}

void GridView::setEditorText(const QString &text)
{
    if (isEditing())
        GridItemDelegate::setTextOf(mDelegate->editor(), text);
}

int GridView::editorCursorPosition() const
{
    // -1 means no editor is open.
    return isEditing() ? GridItemDelegate::caretOf(mDelegate->editor()) : -1;
}

void GridView::setEditorCursorPosition(int pos)
{
    if (isEditing())
        GridItemDelegate::setCaretOf(mDelegate->editor(), pos);
}

QString GridView::editorSelectedText() const
{
    return isEditing() ? GridItemDelegate::selectedTextOf(mDelegate->editor()) : QString();
}

void GridView::insertIntoEditor(const QString &text)
{
    if (isEditing())
        GridItemDelegate::insertInto(mDelegate->editor(), text);
}

void GridView::commitEditor()
{
    closeOpenEditor(true);
}

void GridView::cancelEditor()
{
    closeOpenEditor(false);
}

void GridView::closeOpenEditor(bool commit)
{
    // A QPointer is used because commitData() can release the editor through a model reset.
    QPointer<QWidget> editor = mDelegate->editor();
    if (!editor)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Focus is read before committing, because closing the editor moves it away.
    const bool hadFocus = focus && (focus == editor || editor->isAncestorOf(focus));
    if (commit) {
        mDelegate->setCommitting(true);
        commitData(editor);
        mDelegate->setCommitting(false);
    }
    // Committing may have reset the model, which already released the editor.
    if (editor && mDelegate->editor() == editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hadFocus && !hasFocus())
        setFocus();
}

void GridView::finishEdit(MoveDirection direction, CursorAction action)
{
    // An owner that places the current cell while committing (a rejected
    // entry goes back to its cell) has the last word.
    const int placements = mCurrentPlacements;
    closeOpenEditor(true);
    // An unchanged count means nothing placed the current cell during the commit, so the usual
    // move applies. A hook that calls setCurrentCell() while committing raises the count and
    // cancels the move.
    if (mCurrentPlacements == placements)
        moveCurrentBy(direction, action);
}

// ---- input ------------------------------------------------------------------

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the view while its editor is open but not focused belong
    // to the editor. A key the focused editor ignores comes back here through
    // its parents: that one is the view's.
    QWidget *focus = QApplication::focusWidget();
    QWidget *editor = mDelegate->editor();
    const bool editorFocused = editor && focus && (focus == editor || editor->isAncestorOf(focus));
    // mForwardingKey stops a loop when the editor ignores the forwarded key and the key comes back
    // to the view.
    if (editor && !editorFocused && !mForwardingKey && mDelegate->inputWidget()) {
        QScopedValueRollback forwarding(mForwardingKey, true);
        QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
        return;
    }
    if (!isEditing() && currentIndex().isValid()) {
        const Qt::KeyboardModifiers mods = event->modifiers();
        // Plain Enter with no editor moves down. With Ctrl or Alt held, Enter goes to the base
        // class instead.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            moveCurrentBy(MoveDirection::Auto, MoveDown);
            event->accept();
            return;
        }
        // A printable key opens an empty editor and is then resent to it as its first character.
        // The event is accepted even when the cell cannot be edited, so the key is dropped.
        if (isPrintableText(event->text())
            && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (startEditing(AnyKeyPressed) && mDelegate->inputWidget())
                QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::inputMethodEvent(QInputMethodEvent *event)
{
    // Chinese text arrives as an input-method commit rather than key presses.
    const bool hasText = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
    // Preedit text counts as well, so the editor opens as soon as composition starts and receives
    // the composition itself.
    if (hasText && currentIndex().isValid()) {
        if (startEditing(AnyKeyPressed) && mDelegate->inputWidget()) {
            QCoreApplication::sendEvent(mDelegate->inputWidget(), event);
            event->accept();
        } else {
            // Ignoring the event lets it propagate when the cell cannot be edited.
            event->ignore();
        }
        return;
    }
    QTableView::inputMethodEvent(event);
}

void GridView::keyboardSearch(const QString &search)
{
    (void)search;
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // The flag is set before the base class runs, so selection changes made during the press are
    // reported as part of a drag.
    if (event->button() == Qt::LeftButton)
        mLeftButtonDown = true;
    const QModelIndex clicked = indexAt(event->position().toPoint());
    // Shift and Ctrl clicks extend or toggle the selection and are not offered to the hooks.
    if (mHooks && clicked.isValid() && clicked != currentIndex()
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        const QPoint proposed = GridTableModel::gridCell(clicked);
        const QPoint target = askMove(proposed, MoveDirection::Mouse);
        if (target != proposed) {
            // The owner sends the click elsewhere; no drag selection starts.
            mLeftButtonDown = false;
            // The open editor is committed before the current cell jumps, so its text reaches the
            // grid or the hooks first.
            if (isEditing())
                closeOpenEditor(true);
            setCurrentGridCell(target);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mLeftButtonDown = false;
    QTableView::mouseReleaseEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The hooks are told first; the base class then handles the double click as usual.
    if (event->button() == Qt::LeftButton && mHooks) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QPoint cell = GridTableModel::gridCell(index);
            mHooks->cellDoubleClicked(cell.x(), cell.y());
        }
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A font change updates the base font that cells without their own font fall back to, and
    // recomputes the row-number width.
    if (event->type() == QEvent::FontChange) {
        mModel->setBaseFont(font());
        updateRowNumberWidth();
        viewport()->update();
    }
}

} // namespace tarvo

/*
 * Paints grid cells and runs the single in-place editor of a GridView. createEditor takes a widget
 * from the view's hooks or else makes a GridTextEditor. It records that editor, its focus-proxy
 * input widget and its grid cell in mutable members. setEditorData and destroyEditor recognise
 * that editor by pointer and leave any other to the base class. Keys and input-method commits on
 * the input widget pass through eventFilter to the hooks, and then to the view's finishEdit or
 * cancelEditor. The static text helpers give one interface over the supported editor kinds.
 */
#include "widgets/griditemdelegate.h"

#include "platform/datagrid.h"
#include "widgets/gridtablemodel.h"
#include "widgets/gridtexteditor.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tarvo {

namespace {

// Converts every line break to QChar::LineSeparator, which QTextLayout treats as a forced break
// within one paragraph. The "\r\n" pair is replaced first so it becomes one break, not two.
QString layoutText(QString text)
{
    // Cell texts from other programs may break lines with "\r\n" or a lone "\r".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Worked example: "a\r\nb\rc" becomes "a\nb\nc", then three lines split by line separators.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Lays the text out in lines no wider than `width` (when wrapping) with each
// line placed for the horizontal alignment; returns the total height.
qreal layOut(QTextLayout &layout, const QFont &font, int width, bool wrap, Qt::Alignment align)
{
    layout.setFont(font);
    QTextOption option;
    // Without wrapping, lines end only at the line separators. With wrapping, a word longer than
    // the width is split anywhere.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Keeps the line width positive when the cell's text area is zero or negative wide.
        line.setLineWidth(std::max(width, 1));
        const qreal spare = width - line.naturalTextWidth();
        qreal x = 0;
        if (align & Qt::AlignHCenter)
            x = spare / 2;
        else if (align & Qt::AlignRight)
            x = spare;
        line.setPosition(QPointF(x, y));
        // Lines stack downward, and the sum of their heights is the returned total.
        y += line.height();
    }
    layout.endLayout();
    return y;
}

QPlainTextEdit *plainEditor(const QWidget *w)
{
    // qobject_cast needs a non-const pointer, so the caller's constness is dropped here.
    return qobject_cast<QPlainTextEdit *>(const_cast<QWidget *>(w));
}

QLineEdit *lineEditor(const QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(const_cast<QWidget *>(w)))
        return le;
    // A combo box counts through its own line edit, which is null when the combo box is not
    // editable.
    if (auto *combo = qobject_cast<QComboBox *>(const_cast<QWidget *>(w)))
        return combo->lineEdit();
    return nullptr;
}

bool isLineBreakKey(const QKeyEvent *e)
{
    // Enter held with Alt or Ctrl breaks a line inside the cell instead of committing.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

} // namespace

GridItemDelegate::GridItemDelegate(GridView *view) : QStyledItemDelegate(view), mView(view) {}

int GridItemDelegate::textHeight(const QString &text, const QFont &font, int width, bool wrap)
{
    // Empty text needs height 0, not the height of one empty line.
    if (text.isEmpty())
        return 0;
    QTextLayout layout(layoutText(text));
    // Uses the same layOut as paint, so a row sized by this result shows all that paint draws. The
    // fractional total is rounded up: two lines of 15.4 give 31.
    return int(std::ceil(layOut(layout, font, width, wrap, Qt::AlignLeft)));
}

void GridItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills text, font, alignment, colours and state from the model's roles.
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear(); // the style paints background, selection and focus; the text is ours
    const QWidget *widget = opt.widget;
    // Without a widget in the option, the application style draws the item.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;

    // Example: a 100 × 20 cell leaves a 94 × 18 text area after the 3- and 1-pixel margins.
    const QRect area = opt.rect.adjusted(kTextMargin, kTextVMargin, -kTextMargin, -kTextVMargin);
    const bool wrap = index.data(GridTableModel::WrapRole).toBool();
    QTextLayout layout(layoutText(text));
    const qreal height = layOut(layout, opt.font, area.width(), wrap, opt.displayAlignment);
    // Text taller than its cell shows its first lines rather than a cut middle.
    const qreal spare = std::max<qreal>(area.height() - height, 0);
    // Example: an 18-pixel area with 14-pixel text starts 2 pixels lower when centred and 4 when
    // bottom-aligned. Text 30 pixels high gets spare 0 and starts at the top.
    qreal top = area.top();
    if (opt.displayAlignment & Qt::AlignVCenter)
        top += spare / 2;
    else if (opt.displayAlignment & Qt::AlignBottom)
        top += spare;

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal
                                                                           : QPalette::Disabled;
    painter->save();
    // Clipping to the cell keeps overflowing or negatively offset lines off the neighbouring
    // cells.
    painter->setClipRect(opt.rect);
    // The pen follows the selection and enabled state, so the text stays readable over the
    // highlight.
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(area.left(), top));
    painter->restore();
}

QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    (void)option;
    // The model has no header row or column, so model (0, 0) is grid cell (1, 1).
    const QPoint cell = GridTableModel::gridCell(index);
    QWidget *editor = nullptr;
    // Only one editor is tracked at a time; each createEditor resets the record before filling it.
    mCustom = false;
    mKeptParent = nullptr;
    if (mView->mHooks) {
        // The hooks may return a widget they keep. Its old parent is remembered, so destroyEditor
        // hands it back instead of deleting it.
        editor = mView->mHooks->cellEditor(cell.x(), cell.y(), parent);
        if (editor) {
            mCustom = true;
            if (editor->parentWidget() != parent) {
                mKeptParent = editor->parentWidget();
                editor->setParent(parent);
            }
        }
    }
    if (!editor) {
        auto *text = new GridTextEditor(parent);
        text->setWrapping(index.data(GridTableModel::WrapRole).toBool());
        editor = text;
    }
    // The editor takes the cell's styled font, so the text keeps its face and size while edited.
    editor->setFont(qvariant_cast<QFont>(index.data(Qt::FontRole)));
    mEditor = editor;
    mInput = editor;
    // Follows the focus-proxy chain down to the widget that actually receives keys, such as a
    // combo box's line edit.
    while (mInput->focusProxy())
        mInput = mInput->focusProxy();
    // The item view already filters events of the editor itself; only a distinct input widget
    // needs the filter installed here.
    if (mInput != editor)
        mInput->installEventFilter(const_cast<GridItemDelegate *>(this));
    mCell = cell;
    return editor;
}

void GridItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Editors that createEditor did not make keep the base class behaviour.
    if (editor != mEditor) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // mStartEmpty is consumed here and cleared below, so it applies to one opening of the editor
    // only.
    const QString text = mStartEmpty ? QString() : index.data(Qt::EditRole).toString();
    setTextOf(editor, text);
    // The caret goes to the end of the text, so typing continues it; with an empty start it is 0.
    setCaretOf(editor, int(text.size()));
    // Clears any selection in the line edit, so the first keystroke adds to the text rather than
    // replacing it.
    if (auto *le = lineEditor(editor))
        le->deselect();
    mStartEmpty = false;
}

void GridItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    QString text = textOf(editor);
    // Only the owner's custom editor passes through editorSaveCell, which may rewrite the text
    // before the model gets it. Other editors' text goes in unchanged.
    if (editor == mEditor && mCustom && mView->mHooks)
        text = mView->mHooks->editorSaveCell(mCell.x(), mCell.y(), editor, text);
    // EditRole is the only role the model's setData accepts.
    model->setData(index, text, Qt::EditRole);
}

void GridItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    (void)index;
    // The editor covers the whole cell, including the margins that paint leaves around the text.
    editor->setGeometry(option.rect);
}

void GridItemDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor != mEditor) {
        QStyledItemDelegate::destroyEditor(editor, index);
        return;
    }
    // Removes the filter installed in createEditor, so a kept custom widget no longer routes its
    // keys here.
    if (mInput && mInput != editor)
        mInput->removeEventFilter(const_cast<GridItemDelegate *>(this));
    // Copied before the members are cleared. The QPointer is null if the old parent has been
    // deleted since, and then the editor is deleted instead.
    QPointer<QWidget> keptParent = mKeptParent;
    const bool kept = mCustom && keptParent;
    // State is cleared before the widget is hidden or reparented, so events those steps raise find
    // no open editor in eventFilter.
    mEditor = nullptr;
    mInput = nullptr;
    mKeptParent = nullptr;
    mCell = QPoint(-1, -1);
    mCustom = false;
    if (kept) {
        editor->hide();
        editor->setParent(keptParent);
    } else {
        // deleteLater rather than delete, since the editor may still be inside its own event
        // handling.
        editor->deleteLater();
    }
}

bool GridItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    // An editor already released (the model was reset while committing) may
    // still see its focus leave; it has nothing more to commit.
    if (!mEditor || (object != mEditor && object != mInput))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys the input widget ignored travel on to a combo box itself; they
        // were seen already.
        return object == mInput && handleKey(static_cast<QKeyEvent *>(event));
    // Claims these keys before shortcuts can take them, so they arrive as KeyPress and handleKey
    // can commit, cancel or move.
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->accept();
            return true;
        default:
            return QStyledItemDelegate::eventFilter(mEditor, event);
        }
    }
    case QEvent::InputMethod:
        // Input-method commits are filtered only on the input widget.
        return object == mInput && filterInputMethod(object, static_cast<QInputMethodEvent *>(event));
    case QEvent::FocusOut:
        // While the view writes the editor's text back, a loss of focus must not start a second
        // commit.
        if (mCommitting)
            return false;
        // Judged for the whole editor: focus moving into a combo box's list stays inside.
        return QStyledItemDelegate::eventFilter(mEditor, event);
    default:
        // Other events on a separate input widget pass untouched; those on the editor get the base
        // handling.
        return object == mEditor ? QStyledItemDelegate::eventFilter(object, event) : false;
    }
}

bool GridItemDelegate::handleKey(QKeyEvent *event)
{
    // Copied because the hook may end the edit, which resets mCell.
    const QPoint cell = mCell;
    if (mView->mHooks && mView->mHooks->editorKeyPressed(cell.x(), cell.y(), event))
        return true;
    if (!mEditor)
        return true; // the hook ended the edit
    // Null for a custom editor; line breaks and edge tests then fall back to the QLineEdit cases.
    auto *text = qobject_cast<GridTextEditor *>(mEditor.data());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with Alt or Ctrl inserts a newline only into a GridTextEditor; any other editor
        // just swallows the key.
        if (isLineBreakKey(event)) {
            if (text)
                text->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // Plain Enter commits through the view, with MoveDirection::Auto and MoveDown as the
        // cursor action.
        mView->finishEdit(MoveDirection::Auto, QAbstractItemView::MoveDown);
        return true;
    case Qt::Key_Tab:
        // Shift+Tab may arrive as Key_Tab with Shift or as Key_Backtab; both move to the previous
        // cell.
        mView->finishEdit(MoveDirection::Tab, (event->modifiers() & Qt::ShiftModifier)
                                                  ? QAbstractItemView::MovePrevious
                                                  : QAbstractItemView::MoveNext);
        return true;
    case Qt::Key_Backtab:
        mView->finishEdit(MoveDirection::Tab, QAbstractItemView::MovePrevious);
        return true;
    case Qt::Key_Escape:
        mView->cancelEditor();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Up and Down leave a one-line editor, as in a spreadsheet; a combo
        // box keeps them for its list.
        const bool up = event->key() == Qt::Key_Up;
        // A GridTextEditor leaves only from its first or last line, and a plain QLineEdit always
        // leaves. A combo box or other custom widget keeps the keys.
        const bool leaves = text ? text->atEdgeLine(up) : bool(qobject_cast<QLineEdit *>(mEditor));
        // Shift with an arrow stays in the editor, so text can be selected.
        if (!leaves || (event->modifiers() & Qt::ShiftModifier))
            return false;
        mView->finishEdit(MoveDirection::Key, up ? QAbstractItemView::MoveUp
                                                 : QAbstractItemView::MoveDown);
        return true;
    }
    default:
        break;
    }
    // Any other key: its text is checked against the hook one character at a time. The first
    // refused printable character swallows the key.
    const QString typed = event->text();
    if (!mView->mHooks || typed.isEmpty()
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Example: a hook that refuses letters swallows "a" but lets "5" through to the editor.
    for (QChar ch : typed) {
        if (!ch.isPrint())
            return false;
        if (!mView->mHooks->editorAcceptsKey(cell.x(), cell.y(), ch))
            return true;
    }
    return false;
}

bool GridItemDelegate::filterInputMethod(QObject *target, QInputMethodEvent *event)
{
    // mForwarding stops the filtered copy sent below from being filtered again when it comes back
    // through this filter.
    if (mForwarding || !mView->mHooks || event->commitString().isEmpty())
        return false;
    QString kept;
    for (QChar ch : event->commitString()) {
        if (mView->mHooks->editorAcceptsKey(mCell.x(), mCell.y(), ch))
            kept += ch;
    }
    // Nothing was refused, so the original event goes on unchanged.
    if (kept == event->commitString())
        return false;
    // Rebuilds the event with the same preedit and replacement range but only the accepted
    // characters. Example: commit "1a2" with letters refused becomes "12".
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    mForwarding = true;
    // The filtered copy goes straight to the input widget, and returning true eats the original.
    QCoreApplication::sendEvent(target, &filtered);
    mForwarding = false;
    return true;
}

QString GridItemDelegate::textOf(const QWidget *editor)
{
    // GridTextEditor is tested before the generic widget kinds, so its own accessor is used.
    if (auto *text = qobject_cast<const GridTextEditor *>(editor))
        return text->text();
    if (auto *plain = plainEditor(editor))
        return plain->toPlainText();
    // Tested before lineEditor, so a non-editable combo box still yields its current text.
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (auto *le = lineEditor(editor))
        return le->text();
    if (!editor)
        return {};
    // Any other widget reads its USER property, for example a spin box's value, converted to text.
    const QMetaProperty user = editor->metaObject()->userProperty();
    return user.isValid() ? user.read(editor).toString() : QString();
}

void GridItemDelegate::setTextOf(QWidget *editor, const QString &text)
{
    // Same kinds as textOf, except that a combo box with a line edit is written through the line
    // edit.
    if (auto *grid = qobject_cast<GridTextEditor *>(editor))
        grid->setText(text);
    else if (auto *plain = plainEditor(editor))
        plain->setPlainText(text);
    else if (auto *le = lineEditor(editor))
        le->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentText(text);
    else if (editor) {
        const QMetaProperty user = editor->metaObject()->userProperty();
        if (user.isValid())
            user.write(editor, text);
    }
}

int GridItemDelegate::caretOf(const QWidget *editor)
{
    if (auto *plain = plainEditor(editor))
        return plain->textCursor().position();
    if (auto *le = lineEditor(editor))
        return le->cursorPosition();
    // An editor without a caret reports the text length, that is, the end of the text.
    return int(textOf(editor).size());
}

void GridItemDelegate::setCaretOf(QWidget *editor, int pos)
{
    if (auto *grid = qobject_cast<GridTextEditor *>(editor)) {
        grid->setCursorPosition(pos);
    } else if (auto *plain = plainEditor(editor)) {
        QTextCursor c = plain->textCursor();
        // characterCount includes the document's closing paragraph separator, hence the −1.
        // Clamping keeps pos inside the text.
        c.setPosition(std::clamp(pos, 0, plain->document()->characterCount() - 1));
        plain->setTextCursor(c);
    } else if (auto *le = lineEditor(editor)) {
        le->setCursorPosition(pos);
    }
}

QString GridItemDelegate::selectedTextOf(const QWidget *editor)
{
    if (auto *grid = qobject_cast<const GridTextEditor *>(editor))
        return grid->selectedText();
    if (auto *plain = plainEditor(editor))
        return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto *le = lineEditor(editor))
        return le->selectedText();
    return {};
}

void GridItemDelegate::insertInto(QWidget *editor, const QString &text)
{
    // Inserts at the caret where the widget has one; any other widget gets the text appended.
    if (auto *plain = plainEditor(editor))
        plain->insertPlainText(text);
    else if (auto *le = lineEditor(editor))
        le->insert(text);
    else
        setTextOf(editor, textOf(editor) + text);
}

} // namespace tarvo

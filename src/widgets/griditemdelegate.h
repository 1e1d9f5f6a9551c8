#pragma once

#include <QPoint>
#include <QPointer>
#include <QStyledItemDelegate>

class QInputMethodEvent;
class QKeyEvent;

namespace tarvo {

class GridView;

// Paints grid cells with their styles and runs the in-place editor of a
// GridView: it creates the editor (the grid's own GridTextEditor or the
// owner's widget), routes the editor's keys to the owner's hooks first, and
// turns Enter, Tab, Escape and arrow keys at the editor's edge into the
// view's commit, cancel and move.
//
// Cell text is laid out by one routine for painting and for measuring, so a
// row fitted with textHeight() shows all of its wrapped text. Wrapped text
// breaks at word boundaries and, where a word is too long for the cell (a
// formula has no blanks), anywhere.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Blank space between the cell's edge and its text: left and right, top and bottom.
    static constexpr int kTextMargin = 3;
    static constexpr int kTextVMargin = 1;

    explicit GridItemDelegate(GridView *view);

    // The height the text needs in a text area `width` pixels wide; without
    // wrapping only its line breaks count.
    static int textHeight(const QString &text, const QFont &font, int width, bool wrap);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // The open editor, the widget inside it that takes the keys (a combo
    // box's line edit), and its cell in grid coordinates; null when closed.
    QWidget *editor() const { return mEditor; }
    QWidget *inputWidget() const { return mInput; }
    QPoint editorCell() const { return mCell; }
    // The next editor starts empty (typing replaces the text) rather than
    // with the cell's text and the caret at its end.
    void setStartEmpty(bool empty) { mStartEmpty = empty; }
    // While the view writes the editor's text, losing focus must not commit again.
    void setCommitting(bool on) { mCommitting = on; }

    // Text and caret of any supported editor: GridTextEditor, QPlainTextEdit,
    // QLineEdit, QComboBox (its line edit), else the widget's user property.
    static QString textOf(const QWidget *editor);
    static void setTextOf(QWidget *editor, const QString &text);
    static int caretOf(const QWidget *editor);
    static void setCaretOf(QWidget *editor, int pos);
    static QString selectedTextOf(const QWidget *editor);
    static void insertInto(QWidget *editor, const QString &text);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    bool filterInputMethod(QObject *target, QInputMethodEvent *event);

    GridView *mView;
    // Editing state; mutable because Qt's editor callbacks are const.
    mutable QPointer<QWidget> mEditor;
    mutable QPointer<QWidget> mInput;
    mutable QPointer<QWidget> mKeptParent; // the owner's editor goes back here
    mutable QPoint mCell{-1, -1};
    mutable bool mCustom = false;
    mutable bool mStartEmpty = false;
    bool mCommitting = false;
    bool mForwarding = false;
};

} // namespace tarvo

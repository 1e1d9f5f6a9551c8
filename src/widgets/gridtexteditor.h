#pragma once

#include <QPlainTextEdit>

namespace tarvo {

// The grid's own in-place text editor. A plain-text editor rather than a line
// edit so that cell texts with line breaks survive editing; it looks and acts
// like a one-line editor for texts without breaks. Enter, Tab and Escape are
// handled by the view before they reach it; Alt+Enter or Ctrl+Enter insert a
// line break.
class GridTextEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit GridTextEditor(QWidget *parent = nullptr);

    // The cell text: line breaks as "\n", or as "\r\n" when the text that was
    // loaded used them.
    QString text() const;
    void setText(const QString &text);
    int cursorPosition() const;
    void setCursorPosition(int pos);
    QString selectedText() const;
    void setWrapping(bool wrap);
    // True when the caret is on the first (up) or last (down) line, so a
    // further move in that direction leaves the editor.
    bool atEdgeLine(bool up) const;

private:
    bool mCrLf = false;
};

} // namespace tarvo

/*
 * Wraps QPlainTextEdit as a borderless cell editor without scroll bars, and keeps each cell's
 * original line-break style. setText() records whether the loaded text used CRLF, and text()
 * restores that style after turning the document's paragraph and line separators into newlines.
 * atEdgeLine() looks at the text layout of the caret's block to tell whether an up or down move
 * would leave the first or last visual line.
 */
#include "widgets/gridtexteditor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace tarvo {

GridTextEditor::GridTextEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(1);
    setAutoFillBackground(true);
}

QString GridTextEditor::text() const
{
    // toPlainText() would turn non-breaking spaces into blanks; keep the text as typed.
    QString t = document()->toRawText();
    // Block breaks come back from toRawText() as paragraph separators and soft breaks as line
    // separators. Both become '\n' before any CRLF expansion, so each break is expanded exactly
    // once.
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (mCrLf)
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void GridTextEditor::setText(const QString &text)
{
    mCrLf = text.contains(QLatin1String("\r\n"));
    setPlainText(text);
}

int GridTextEditor::cursorPosition() const
{
    return textCursor().position();
}

void GridTextEditor::setCursorPosition(int pos)
{
    QTextCursor c = textCursor();
    // characterCount() includes the document's closing paragraph separator, so the last caret
    // position is characterCount() - 1. For "abc" the count is 4, so a request for 10 is clamped
    // to 3.
    c.setPosition(std::clamp(pos, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

QString GridTextEditor::selectedText() const
{
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void GridTextEditor::setWrapping(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool GridTextEditor::atEdgeLine(bool up) const
{
    const QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    const QTextLayout *layout = block.layout();
    const int inBlock = c.position() - block.position();
    if (up) {
        if (block != document()->firstBlock())
            return false;
        return !layout || layout->lineCount() == 0 || layout->lineForTextPosition(inBlock).lineNumber() == 0;
    }
    if (block != document()->lastBlock())
        return false;
    return !layout || layout->lineCount() == 0
        || layout->lineForTextPosition(inBlock).lineNumber() == layout->lineCount() - 1;
}

} // namespace tarvo

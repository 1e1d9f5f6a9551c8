#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace tarvo {

// The input dialog of the row-height and add-column commands: a caption, a
// word-wrapped prompt, a one-line text box with the initial text selected,
// and 确定/取消 (Enter presses 确定). The text is returned trimmed. The extended form adds the choice of a column's text
// alignment (1 left, 2 centre, 3 right). Sized in dialog units of its font
// (宋体 9 pt), centred on the screen.
class TInputDialog : public QDialog
{
    Q_OBJECT
public:
    TInputDialog(const QString &caption, const QString &prompt, const QString &text,
                 bool withAlignment, QWidget *parent = nullptr);

    QString text() const;
    int alignment() const;

    // Runs the dialog modally; returns whether OK was pressed and fills text
    // (and alignment for the extended form).
    static bool ask(QWidget *parent, const QString &caption, const QString &prompt, QString &text);
    static bool askWithAlignment(QWidget *parent, const QString &caption, const QString &prompt,
                                 QString &text, int &alignment);

private:
    QLineEdit *mText;
    QButtonGroup *mAlign = nullptr;
};

} // namespace tarvo

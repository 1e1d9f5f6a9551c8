/*
 * Turns prompt requests into modal message boxes and maps the pressed button back to a
 * PromptAnswer. Each public call goes through run, which picks a parent, builds the box with
 * createBox, runs it with exec and hands the result to answerFor. createBox and answerFor are
 * static, so a box can be built, and an answer mapped, without showing anything.
 */
#include "widgets/messageboxprompter.h"

#include <QApplication>
#include <QPushButton>

namespace tarvo {

namespace {

// Texts from the Windows program separate lines by a carriage return alone,
// which a label would not break on.
QString displayText(QString text)
{
    // The pair is replaced first; replacing the lone carriage return first would turn each CR LF
    // into two line breaks and leave a blank line between "a" and "b".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void addButton(QMessageBox &box, QMessageBox::StandardButton which, const QString &label)
{
    // addButton returns the created standard button, whose label is replaced here so the box shows
    // the given text.
    box.addButton(which)->setText(label);
}

} // namespace

MessageBoxPrompter::MessageBoxPrompter(QWidget *parent)
    : mParent(parent)
{
}

std::unique_ptr<QMessageBox> MessageBoxPrompter::createBox(PromptKind kind, const QString &text,
                                                           QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // File names and formulas may hold "<"; never let them be read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(text));
    if (kind == PromptKind::Plain) {
        box->setWindowTitle(QGuiApplication::applicationDisplayName());
        box->setIcon(QMessageBox::NoIcon);
    } else {
        box->setWindowTitle(QStringLiteral("提示"));
        box->setIcon(QMessageBox::Information);
    }
    // The default button answers Enter; the escape button gives the result when the box is closed
    // without a click, which is what answerFor maps.
    switch (kind) {
    case PromptKind::Information:
    case PromptKind::Plain:
        addButton(*box, QMessageBox::Ok, QStringLiteral("确定"));
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case PromptKind::YesNo:
        addButton(*box, QMessageBox::Yes, QStringLiteral("是"));
        addButton(*box, QMessageBox::No, QStringLiteral("否"));
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case PromptKind::YesNoCancel:
        addButton(*box, QMessageBox::Yes, QStringLiteral("是"));
        addButton(*box, QMessageBox::No, QStringLiteral("否"));
        addButton(*box, QMessageBox::Cancel, QStringLiteral("取消"));
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return box;
}

PromptAnswer MessageBoxPrompter::answerFor(PromptKind kind, int result)
{
    switch (kind) {
    case PromptKind::Information:
    case PromptKind::Plain:
        return PromptAnswer::Ok;
    case PromptKind::YesNo:
        return result == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
    case PromptKind::YesNoCancel:
        if (result == QMessageBox::Yes)
            return PromptAnswer::Yes;
        if (result == QMessageBox::No)
            return PromptAnswer::No;
        return PromptAnswer::Cancel;
    }
    // Reached only with a kind outside the four listed values.
    return PromptAnswer::Cancel;
}

PromptAnswer MessageBoxPrompter::run(PromptKind kind, const QString &text)
{
    // mParent is a QPointer, so it reads null once that window is gone and the active window is
    // used instead.
    QWidget *parent = mParent ? mParent.data() : QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box = createBox(kind, text, parent);
    // The parent may be destroyed while the box runs, and the box with it.
    const QPointer<QMessageBox> alive = box.get();
    const int result = box->exec();
    // When the box died with its parent, the pointer is released without deleting, as the object
    // is already destroyed; otherwise unique_ptr deletes the box on return.
    if (!alive)
        (void)box.release();
    return answerFor(kind, result);
}

void MessageBoxPrompter::information(const QString &text)
{
    run(PromptKind::Information, text);
}

void MessageBoxPrompter::plainMessage(const QString &text)
{
    run(PromptKind::Plain, text);
}

PromptAnswer MessageBoxPrompter::askYesNo(const QString &text)
{
    return run(PromptKind::YesNo, text);
}

PromptAnswer MessageBoxPrompter::askYesNoCancel(const QString &text)
{
    return run(PromptKind::YesNoCancel, text);
}

} // namespace tarvo

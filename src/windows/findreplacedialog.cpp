/*
 * FindReplaceDialog builds a modeless find or replace dialog from one constructor. Replace mode
 * adds a second field and two more buttons. Each action button emits a signal that carries the
 * current field texts, so a receiver can act without reading the dialog. Cancel only hides the
 * dialog, which keeps it and its texts for the next time it is shown.
 */
#include "windows/findreplacedialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo {

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget *parent) : QDialog(parent)
{
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialogText") : QStringLiteral("FindDialogText"));
    setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
    // Modeless, so the sheet can still be edited while the dialog is open.
    setModal(false);

    auto *form = new QFormLayout;
    mFind = new QLineEdit(this);
    mFind->setObjectName(QStringLiteral("TxtFind"));
    form->addRow(QStringLiteral("查找内容(&N):"), mFind);
    if (replace) {
        mReplace = new QLineEdit(this);
        mReplace->setObjectName(QStringLiteral("TxtReplace"));
        form->addRow(QStringLiteral("替换为(&P):"), mReplace);
    }

    auto *buttons = new QVBoxLayout;
    auto addButton = [this, buttons](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // No button takes Enter by itself; the next lines make find-next the only default.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton *next = addButton("BtnFindNext", QStringLiteral("查找下一个(&F)"));
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { emit findNextRequested(findText()); });
    if (replace) {
        connect(addButton("BtnReplace", QStringLiteral("替换(&R)")), &QPushButton::clicked, this,
                [this] { emit replaceRequested(findText(), replaceText()); });
        connect(addButton("BtnReplaceAll", QStringLiteral("全部替换(&A)")), &QPushButton::clicked,
                this, [this] { emit replaceAllRequested(findText(), replaceText()); });
    }
    connect(addButton("BtnCancel", QStringLiteral("取消")), &QPushButton::clicked, this, &QDialog::hide);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
}

QString FindReplaceDialog::findText() const
{
    return mFind->text();
}

void FindReplaceDialog::setFindText(const QString &text)
{
    mFind->setText(text);
}

QString FindReplaceDialog::replaceText() const
{
    // In find mode there is no replace field, and the result is a null string.
    return mReplace ? mReplace->text() : QString();
}

} // namespace tarvo

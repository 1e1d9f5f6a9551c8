/*
 * Builds a modeless dialog with one text field and 查找下一个 / 取消 buttons. The find button emits
 * findRequested with the field's text and leaves the dialog open; cancel closes it. The dialog
 * searches nothing itself.
 */
#include "windows/normfinddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tarvo {

NormFindDialog::NormFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("查找"));
    setModal(false);
    mTxtFind = new QLineEdit(this);
    mTxtFind->setObjectName(QStringLiteral("TxtFind"));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *find = buttons->addButton(QStringLiteral("查找下一个(&F)"), QDialogButtonBox::AcceptRole);
    find->setObjectName(QStringLiteral("BtnFind"));
    // As the default button it is pressed by Enter in the text field.
    find->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("查找内容(&N):"), mTxtFind);
    layout->addRow(buttons);
    // The button box's own accepted/rejected signals are not connected, so these clicked
    // connections are all the buttons do.
    connect(find, &QPushButton::clicked, this, [this] { emit findRequested(findText()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString NormFindDialog::findText() const
{
    return mTxtFind->text();
}

void NormFindDialog::setFindText(const QString &text)
{
    mTxtFind->setText(text);
}

} // namespace tarvo

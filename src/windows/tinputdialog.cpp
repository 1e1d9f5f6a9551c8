/*
 * Lays out a fixed-size prompt dialog by hand, in dialog units taken from its own font, and runs
 * it modally through the static ask helpers. The constructor places the prompt, the line edit, the
 * optional row of three alignment radio buttons and the OK/Cancel pair from top to bottom,
 * carrying a running y coordinate. The dialog's height is that y plus the button height and a
 * margin. text() and alignment() read the result once exec has returned Accepted.
 */
#include "windows/tinputdialog.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace tarvo {

TInputDialog::TInputDialog(const QString &caption, const QString &prompt, const QString &text,
                           bool withAlignment, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("宋体"), 9));
    // Dialog units: a quarter of the average letter width, an eighth of the
    // font height.
    const QFontMetrics fm(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average letter width is the advance of all 52 letters divided by 52. For example, 312 px
    // gives 6 px per letter and 1.5 px per horizontal unit, so dx(184) = 276.
    const double unitX = fm.horizontalAdvance(letters) / 52.0 / 4.0;
    const double unitY = fm.height() / 8.0;
    // Both lambdas round half up to whole pixels; with a 16 px font height, dy gives 2 px per
    // unit, so dy(14) = 28.
    auto dx = [unitX](int units) { return int(units * unitX + 0.5); };
    auto dy = [unitY](int units) { return int(units * unitY + 0.5); };

    auto *label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setWordWrap(true);
    // The prompt is two font lines tall, which leaves room for a prompt that wraps once.
    label->setGeometry(dx(8), dy(8), dx(184), fm.height() * 2);
    int y = label->geometry().bottom() + dy(4);

    // One line: Enter reaches the default button instead of breaking the line.
    mText = new QLineEdit(text, this);
    mText->setObjectName(QStringLiteral("Edit"));
    const int editHeight = mText->sizeHint().height();
    mText->setGeometry(dx(8), y, dx(184), editHeight);
    mText->selectAll();
    mText->setFocus(); // typing replaces the selected initial text
    y += editHeight;

    if (withAlignment) {
        y += dy(4);
        auto *alignLabel = new QLabel(QStringLiteral("列文本对齐："), this);
        alignLabel->setGeometry(dx(8), y, fm.horizontalAdvance(alignLabel->text()) + 4, fm.height() + 6);
        // mAlign stays null when there is no alignment row, and alignment() relies on that to
        // answer.
        mAlign = new QButtonGroup(this);
        int x = alignLabel->geometry().right() + 4;
        const char *names[] = {"RadioLeft", "RadioCenter", "RadioRight"};
        const QString captions[] = {QStringLiteral("左对齐"), QStringLiteral("居中"),
                                    QStringLiteral("右对齐")};
        for (int i = 0; i < 3; ++i) {
            auto *radio = new QRadioButton(captions[i], this);
            radio->setObjectName(QString::fromLatin1(names[i]));
            radio->setGeometry(x, y, 60, fm.height() + 6);
            // Button ids 1, 2 and 3 are the alignment codes that alignment() returns; the first
            // one, left, starts checked.
            mAlign->addButton(radio, i + 1);
            x += 60;
        }
        mAlign->button(1)->setChecked(true);
        y += fm.height() + 6;
    }
    y += 10;

    auto *ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    ok->setGeometry(dx(90), y, dx(50), dy(14));
    auto *cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setGeometry(dx(143), y, dx(50), dy(14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A width of 200 units leaves a 7-unit margin to the right of the cancel button, which ends at
    // unit 193.
    setFixedSize(dx(200), y + dy(14) + dy(8));

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TInputDialog::text() const
{
    return mText->text().trimmed();
}

int TInputDialog::alignment() const
{
    // Without the alignment row the answer is 1, which means left.
    return mAlign ? mAlign->checkedId() : 1;
}

bool TInputDialog::ask(QWidget *parent, const QString &caption, const QString &prompt, QString &text)
{
    TInputDialog dialog(caption, prompt, text, false, parent);
    // On Cancel, or when the dialog is closed, the caller's text and alignment are left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.text();
    return true;
}

bool TInputDialog::askWithAlignment(QWidget *parent, const QString &caption, const QString &prompt,
                                    QString &text, int &alignment)
{
    TInputDialog dialog(caption, prompt, text, true, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.text();
    alignment = dialog.alignment();
    return true;
}

} // namespace tarvo

/*
 * Builds the formula affix dialog and, on OK, hands its settings to FormulaAffixes for the
 * selected rows of the worksheet in front. The constructor lays out two tick box and edit pairs
 * plus the bracket option, then keeps each edit in step with its box, once at start and again on
 * every click. BtnOKClick reads the widgets only when the SummaryContext yields a child window,
 * and in every case closes the dialog with accept().
 */
#include "windows/tfrmaddexp.h"

#include "reports/formulaaffixes.h"
#include "widgets/gridview.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tarvo {

// The context is held by value in mContext and asked for the worksheet in front only when OK is
// pressed, not when the dialog is built.
TFrmAddExp::TFrmAddExp(const SummaryContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      mContext(context),
      mCheckBoxLeft(new QCheckBox(QStringLiteral("前面"), this)),
      mTxtLeft(new QLineEdit(this)),
      mCheckBoxRight(new QCheckBox(QStringLiteral("后面"), this)),
      mTxtRight(new QLineEdit(this)),
      mCheckBoxSign(new QCheckBox(QStringLiteral("将原计算式用()后，再添加前后内容"), this))
{
    setObjectName(QStringLiteral("FrmAddExp"));
    setWindowTitle(QStringLiteral("公式前后添加内容"));
    mCheckBoxLeft->setObjectName(QStringLiteral("CheckBoxLeft"));
    mTxtLeft->setObjectName(QStringLiteral("TxtLeft"));
    mCheckBoxRight->setObjectName(QStringLiteral("CheckBoxRight"));
    mTxtRight->setObjectName(QStringLiteral("TxtRight"));
    mCheckBoxSign->setObjectName(QStringLiteral("CheckBoxSign"));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(mCheckBoxLeft, 0, 0);
    fields->addWidget(mTxtLeft, 0, 1);
    fields->addWidget(mCheckBoxRight, 1, 0);
    fields->addWidget(mTxtRight, 1, 1);
    fields->addWidget(mCheckBoxSign, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Set after the layouts are built: the layouts still place the widgets, but the dialog keeps
    // this size and cannot be resized.
    setFixedSize(316, 141);

    // Run once before the connections so each edit starts in the state of its box; an unticked box
    // gives a disabled, button-coloured edit.
    followCheckBox(mCheckBoxLeft, mTxtLeft);
    followCheckBox(mCheckBoxRight, mTxtRight);
    connect(mCheckBoxLeft, &QCheckBox::clicked, this, [this] { followCheckBox(mCheckBoxLeft, mTxtLeft); });
    connect(mCheckBoxRight, &QCheckBox::clicked, this,
            [this] { followCheckBox(mCheckBoxRight, mTxtRight); });
    connect(mCheckBoxSign, &QCheckBox::clicked, this,
            [this] { followCheckBox(mCheckBoxRight, mTxtRight); });
    connect(ok, &QPushButton::clicked, this, &TFrmAddExp::BtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An edit is usable only while its box is ticked; unusable it takes the
// button-face colour.
void TFrmAddExp::followCheckBox(QCheckBox *box, QLineEdit *edit)
{
    const bool on = box->isChecked();
    edit->setEnabled(on);
    // The colour comes from the application palette rather than the edit's own, so ticking a box
    // again restores the standard Base colour and not the colour set last time.
    const QPalette standard = QApplication::palette();
    QPalette palette = edit->palette();
    // Ticked takes the Active Base colour and unticked takes the Active Button colour, written
    // into the edit's Base role.
    palette.setColor(QPalette::Base, standard.color(QPalette::Active, on ? QPalette::Base : QPalette::Button));
    edit->setPalette(palette);
}

void TFrmAddExp::BtnOKClick()
{
    if (TFrmChild *child = mContext.child()) {
        GridView *view = child->eGrid();
        // A cell that is still being edited is committed first, so its text is in the grid before
        // the affixes are applied to it.
        if (view->isEditing())
            view->commitEditor();
        // Only the rows of the selection are used. QRect's bottom is inclusive, so selecting rows
        // 3 to 5 passes top 3 and bottom 5; the selected columns are ignored.
        const QRect selection = view->selectionRect();
        FormulaAffixes affixes;
        affixes.useLeft = mCheckBoxLeft->isChecked();
        affixes.left = mTxtLeft->text();
        affixes.useRight = mCheckBoxRight->isChecked();
        affixes.right = mTxtRight->text();
        affixes.parenthesize = mCheckBoxSign->isChecked();
        affixes.apply(child->sheet().grid(), selection.top(), selection.bottom());
    }
    // Reached whether or not a worksheet is in front, so OK always closes the dialog as Accepted.
    accept();
}

} // namespace tarvo

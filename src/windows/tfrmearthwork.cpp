/*
 * Runs a foundation-pit volume calculator on one tab, with Sum and Clear buttons. Keystrokes in
 * the depth field, caught by eventFilter, and changes of soil class or method call suggestSlope.
 * suggestSlope copies earthwork::suggestedSlope's answer into all four slope fields. BtnSumClick
 * turns the inputs, shape included, into an earthwork::PitInput and shows the three volumes
 * earthwork::computeVolumes returns, or clears them and reports when it returns none. The shape
 * buttons enable the radius field only for a circular pit.
 */
#include "windows/tfrmearthwork.h"

#include "formula/numberformat.h"
#include "platform/prompter.h"
#include "tools/earthwork.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

namespace {

QLineEdit *field(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Lists start with nothing selected, so until a choice is made their current index is -1.
QComboBox *dropDown(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

// Only the Base role changes, which colours the background of an edit field.
void setBase(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    widget->setPalette(p);
}

} // namespace

TFrmEarthwork::TFrmEarthwork(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmEarthwork"));
    setWindowTitle(QStringLiteral("土方计算"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildPage(), QStringLiteral("土方计算"));

    mBtnSum = new QPushButton(QStringLiteral("计算(&S)"), this);
    mBtnSum->setObjectName(QStringLiteral("BtnSum"));
    // Neither button is auto-default, so pressing Enter in a field presses neither.
    mBtnSum->setAutoDefault(false);
    mBtnClear = new QPushButton(QStringLiteral("清除(&C)"), this);
    mBtnClear->setObjectName(QStringLiteral("BtnClear"));
    mBtnClear->setAutoDefault(false);
    connect(mBtnSum, &QPushButton::clicked, this, &TFrmEarthwork::BtnSumClick);
    connect(mBtnClear, &QPushButton::clicked, this, &TFrmEarthwork::BtnClearClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mBtnSum);
    buttons->addWidget(mBtnClear);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    setFixedSize(497, 455);
}

QWidget *TFrmEarthwork::buildPage()
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(QStringLiteral("土方参数"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));

    mTxtWidth = field("TxtWidth", group);
    mTxtGDepth = field("TxtGDepth", group);
    mTxtSDepth = field("TxtSDepth", group);
    mTxtKLength = field("TxtKLength", group);
    mTxtKWith = field("TxtKWith", group);
    mTxtPI = field("TxtPI", group);
    mTxtUp = field("TxtUp", group);
    mTxtDown = field("TxtDown", group);
    mTxtLeft = field("TxtLeft", group);
    mTxtRight = field("TxtRight", group);
    mTxtbulk = field("Txtbulk", group);
    mTxtbulk->setReadOnly(true);
    mTxtSbulk = field("TxtSbulk", group);
    mTxtGbulk = field("TxtGbulk", group);
    for (QLineEdit *result : {mTxtbulk, mTxtSbulk, mTxtGbulk})
        setBase(result, palette().color(QPalette::ToolTipBase));
    // Item order gives the indices suggestedSlope receives: 0 to 2 here, or -1 before a choice.
    mCBoxType = dropDown("CBoxType", {QStringLiteral("一、二类土"), QStringLiteral("三类土"),
                                      QStringLiteral("四类土")}, group);
    mCBoxConst = dropDown("CBoxConst", {QStringLiteral("人工"), QStringLiteral("机施坑上"),
                                        QStringLiteral("机施坑内")}, group);
    mRBtnPower = new QRadioButton(QStringLiteral("方形"), group);
    mRBtnPower->setObjectName(QStringLiteral("RBtnPower"));
    // Rectangular is the starting shape; the RBtnClick call at the end of buildPage greys the
    // radius field to match.
    mRBtnPower->setChecked(true);
    mRBtnRound = new QRadioButton(QStringLiteral("圆形"), group);
    mRBtnRound->setObjectName(QStringLiteral("RBtnRound"));

    auto *grid = new QGridLayout(group);
    // Each logical column takes two grid columns, label then field, so column 1 lands in grid
    // columns 2 and 3. The buddy lets the label's mnemonic focus the field.
    const auto add = [grid, group](int row, int column, const QString &label, QWidget *w) {
        auto *l = new QLabel(label, group);
        l->setBuddy(w);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };
    add(0, 0, QStringLiteral("工作面宽(m)："), mTxtWidth);
    add(1, 0, QStringLiteral("挖土深度(m)："), mTxtGDepth);
    add(1, 1, QStringLiteral("湿土深度(m)："), mTxtSDepth);
    add(2, 0, QStringLiteral("坑度长度(m)："), mTxtKLength);
    add(2, 1, QStringLiteral("坑度宽度(m)："), mTxtKWith);
    add(3, 0, QStringLiteral("土 质 类 别："), mCBoxType);
    add(3, 1, QStringLiteral("施 工 方 法："), mCBoxConst);
    auto *shape = new QWidget(group);
    auto *shapeLayout = new QHBoxLayout(shape);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->addWidget(mRBtnPower);
    shapeLayout->addWidget(mRBtnRound);
    add(4, 0, QStringLiteral("基坑类型："), shape);
    add(4, 1, QStringLiteral("坑底半径(m)："), mTxtPI);
    // The heading spans all four grid columns of row 5.
    grid->addWidget(new QLabel(QStringLiteral("土方四边放坡系数(K)"), group), 5, 0, 1, 4);
    add(6, 0, QStringLiteral("上 边 系 数："), mTxtUp);
    add(6, 1, QStringLiteral("下 边 系 数："), mTxtDown);
    add(7, 0, QStringLiteral("左 边 系 数："), mTxtLeft);
    add(7, 1, QStringLiteral("右 边 系 数："), mTxtRight);
    add(8, 0, QStringLiteral("土方体积(m3)："), mTxtbulk);
    add(9, 0, QStringLiteral("湿土体积(m3)："), mTxtSbulk);
    add(9, 1, QStringLiteral("干土体积(m3)："), mTxtGbulk);

    auto *formulas = new QLabel(QStringLiteral("方形公式：V=(B+KH+2C)×(L+KH+2C)H+K^2H^3/3\n"
                                               "圆形公式：V=πH/ 3[(R+C)^2+(R+C)×(R+C+KH)+(R+C+KH)^2]"),
                                page);
    formulas->setObjectName(QStringLiteral("LblFormula"));
    // Disabled, so the formulas show greyed out as reference text.
    formulas->setEnabled(false);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(formulas);

    mTxtGDepth->installEventFilter(this);
    // currentIndexChanged also fires on setCurrentIndex, so BtnClearClick's reset of the lists
    // runs suggestSlope too.
    connect(mCBoxType, &QComboBox::currentIndexChanged, this, [this] { suggestSlope(mTxtGDepth->text()); });
    connect(mCBoxConst, &QComboBox::currentIndexChanged, this, [this] { suggestSlope(mTxtGDepth->text()); });
    // One connection covers both buttons: they are auto-exclusive in the same group, so checking
    // either one toggles mRBtnPower.
    connect(mRBtnPower, &QRadioButton::toggled, this, &TFrmEarthwork::RBtnClick);
    RBtnClick();
    return page;
}

// The filter runs before the field handles the key, so the text is still the old one: with 1. in
// the field, typing 5 suggests from 1., not 1.5. Keys that produce no text, such as arrows, are
// ignored.
bool TFrmEarthwork::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mTxtGDepth && event->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent *>(event)->text().isEmpty())
        suggestSlope(mTxtGDepth->text());
    return QDialog::eventFilter(watched, event);
}

// When suggestedSlope gives no value, the four fields keep their text; otherwise all four get the
// same suggested text.
void TFrmEarthwork::suggestSlope(const QString &depthText)
{
    const auto slope = earthwork::suggestedSlope(numberOrZero(depthText), mCBoxType->currentIndex(),
                                                 mCBoxConst->currentIndex());
    if (!slope)
        return;
    for (QLineEdit *k : {mTxtUp, mTxtDown, mTxtLeft, mTxtRight})
        k->setText(*slope);
}

void TFrmEarthwork::RBtnClick()
{
    const bool round = mRBtnRound->isChecked();
    mTxtPI->setEnabled(round);
    // White marks the radius as in use; the button colour marks it as not used.
    setBase(mTxtPI, round ? QColor(Qt::white) : palette().color(QPalette::Button));
}

void TFrmEarthwork::BtnSumClick()
{
    earthwork::PitInput in;
    in.shape = mRBtnRound->isChecked() ? earthwork::PitShape::Circular : earthwork::PitShape::Rectangular;
    in.width = numberOrZero(mTxtWidth->text());
    in.depth = numberOrZero(mTxtGDepth->text());
    in.wetDepth = numberOrZero(mTxtSDepth->text());
    in.length = numberOrZero(mTxtKLength->text());
    in.breadth = numberOrZero(mTxtKWith->text());
    in.radius = numberOrZero(mTxtPI->text());
    // Only the upper-side coefficient is passed on; the down, left and right fields are not read
    // here.
    in.slope = numberOrZero(mTxtUp->text());
    const auto volumes = earthwork::computeVolumes(in);
    // With no result, the three result fields are cleared so no old volumes remain beside the
    // message.
    if (!volumes) {
        for (QLineEdit *result : {mTxtbulk, mTxtSbulk, mTxtGbulk})
            result->clear();
        Prompter::instance().information(kTooLargeMessage);
        return;
    }
    mTxtbulk->setText(volumes->total);
    mTxtSbulk->setText(volumes->wet);
    mTxtGbulk->setText(volumes->dry);
}

void TFrmEarthwork::BtnClearClick()
{
    // The lists first: their change suggests a slope, which the clearing
    // below must not leave behind.
    mCBoxType->setCurrentIndex(-1);
    mCBoxConst->setCurrentIndex(-1);
    // The radius field and the shape choice keep their values.
    for (QLineEdit *edit : {mTxtWidth, mTxtGDepth, mTxtSDepth, mTxtKLength, mTxtKWith, mTxtUp, mTxtDown,
                            mTxtLeft, mTxtRight, mTxtbulk, mTxtSbulk, mTxtGbulk})
        edit->clear();
}

} // namespace tarvo

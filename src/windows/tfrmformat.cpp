/*
 * Edits a cell style for the current selection. execFor commits any open editor, takes start
 * values from the current cell, runs the dialog modally and applies format() to the selection when
 * it is accepted. Inside, mWork holds the font side of the style: the font page's handlers change
 * it and redraw the font preview. Alignment, background, wrap and lock live only in their controls
 * until format() merges them in. fillFrom sets the controls from the start style without touching
 * mWork, which already begins as a copy of it.
 */
#include "windows/tfrmformat.h"

#include "settings/settings.h"
#include "widgets/colorpicker.h"
#include "widgets/gridview.h"
#include "worksheet/cellformat.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

namespace {

const QString kPreviewText = QStringLiteral("Tarvo工程量计算稿");
const QString kStandardFont = QStringLiteral("宋体");
// Fallback point size for the preview and for a size entry that is not a number.
constexpr int kStandardSize = 9;

// Indices of the form and line lists; they must match the item order given to CBoxForm and
// CBoxLine.
enum FormIndex { FormRegular, FormBold, FormItalic };
enum LineIndex { LineNone, LineUnder, LineStrike };

QComboBox *makeCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

// The label joins the buddy's parent, so the buddy must already have one.
QLabel *labelFor(QWidget *buddy, const QString &text)
{
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// The alignment lists: 默认, then the three alignments in enum order.
HAlign hAlignAt(int index)
{
    // Both no selection (-1) and 默认 (0) give Default; 2 gives HAlign(2).
    return index >= 1 && index <= 3 ? HAlign(index) : HAlign::Default;
}

VAlign vAlignAt(int index)
{
    return index >= 1 && index <= 3 ? VAlign(index) : VAlign::Default;
}

} // namespace

// mWork starts as a copy of the start style and then collects the font page's changes.
TFrmFormat::TFrmFormat(const CellStyle &start, QWidget *parent) : QDialog(parent), mWork(start)
{
    setObjectName(QStringLiteral("TFrmFormat"));
    setWindowTitle(QStringLiteral("单元格格式"));
    setFont(QFont(kStandardFont, 9));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint)
                   & ~Qt::WindowContextHelpButtonHint);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildFontPage(), QStringLiteral("字体"));
    tabs->addTab(buildGeneralPage(), QStringLiteral("综合"));

    mBtnOk = new QPushButton(QStringLiteral("确定"), this);
    mBtnOk->setObjectName(QStringLiteral("BtnOk"));
    mBtnOk->setDefault(true);
    mBtnClose = new QPushButton(QStringLiteral("取消"), this);
    mBtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(mBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(mBtnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mBtnOk);
    buttons->addWidget(mBtnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    // The controls exist before fillFrom sets them, and the previews are drawn last from mWork and
    // the filled controls.
    fillFrom(start);
    updateFontPreview();
    updateLayoutPreview();
    // SetFixedSize pins the dialog to the layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TFrmFormat::buildFontPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabFont"));
    auto *grid = new QGridLayout(page);

    mNxFontBox = new QFontComboBox(page);
    mNxFontBox->setObjectName(QStringLiteral("NxFontBox"));
    mNxFontBox->setEditable(false);
    mNxFontBox->setMaxVisibleItems(15);
    mCBoxForm = makeCombo(page, "CBoxForm", {QStringLiteral("常规"), QStringLiteral("加粗"), QStringLiteral("倾斜")});
    mCBoxSize = makeCombo(page, "CBoxSize",
                          {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                           QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                           QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                           QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"),
                           QStringLiteral("48"), QStringLiteral("72")});
    mCBoxSize->setEditable(true);
    // A typed size counts only when it is chosen from the list.
    mCBoxSize->setInsertPolicy(QComboBox::NoInsert);
    mCBoxLine = makeCombo(page, "CBoxLine", {QStringLiteral("无"), QStringLiteral("单下划线"), QStringLiteral("删除线")});
    mNxColor = new ColorPicker(page);
    mNxColor->setObjectName(QStringLiteral("NxColor"));
    mCkBoxStdFont = new QCheckBox(QStringLiteral("标准字体"), page);
    mCkBoxStdFont->setObjectName(QStringLiteral("CkBoxStdFont"));

    grid->addWidget(labelFor(mNxFontBox, QStringLiteral("字体：")), 0, 0);
    grid->addWidget(mNxFontBox, 0, 1, 1, 3);
    grid->addWidget(labelFor(mCBoxForm, QStringLiteral("字  形：")), 1, 0);
    grid->addWidget(mCBoxForm, 1, 1);
    grid->addWidget(labelFor(mCBoxSize, QStringLiteral("字号：")), 1, 2);
    grid->addWidget(mCBoxSize, 1, 3);
    grid->addWidget(labelFor(mCBoxLine, QStringLiteral("下划线：")), 2, 0);
    grid->addWidget(mCBoxLine, 2, 1);
    grid->addWidget(labelFor(mNxColor, QStringLiteral("颜色：")), 2, 2);
    grid->addWidget(mNxColor, 2, 3);
    grid->addWidget(mCkBoxStdFont, 3, 0, 1, 2);

    auto *preview = new QGroupBox(QStringLiteral("预览"), page);
    auto *shape = new QFrame(preview);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setAutoFillBackground(true);
    QPalette white = shape->palette();
    white.setColor(QPalette::Window, Qt::white);
    shape->setPalette(white);
    shape->setFrameShape(QFrame::Box);
    shape->setMinimumSize(300, 60);
    mLblFont = new QLabel(kPreviewText, shape);
    mLblFont->setObjectName(QStringLiteral("LblFont"));
    mLblFont->setAlignment(Qt::AlignCenter);
    auto *shapeLayout = new QVBoxLayout(shape);
    shapeLayout->addWidget(mLblFont);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(shape);
    grid->addWidget(preview, 4, 0, 1, 4);

    // activated fires only for a user choice, so fillFrom's setCurrentFont does not reach mWork
    // through here.
    connect(mNxFontBox, qOverload<int>(&QComboBox::activated), this, [this] {
        mWork.fontName = mNxFontBox->currentFont().family();
        updateFontPreview();
    });
    connect(mNxColor, &ColorPicker::colorChosen, this, [this](const QColor &color) {
        mWork.fontColor = color;
        updateFontPreview();
    });
    // Each handler gets the chosen index and updates mWork before redrawing the font preview.
    connect(mCBoxSize, qOverload<int>(&QComboBox::activated), this, &TFrmFormat::CBoxSizeChange);
    connect(mCBoxLine, qOverload<int>(&QComboBox::activated), this, &TFrmFormat::CBoxLineChange);
    connect(mCBoxForm, qOverload<int>(&QComboBox::activated), this, &TFrmFormat::CBoxFormChange);
    // clicked fires on every click, checked or not, so clicking the box again resets the font
    // again.
    connect(mCkBoxStdFont, &QCheckBox::clicked, this, &TFrmFormat::CkBoxStdFontClick);
    return page;
}

QWidget *TFrmFormat::buildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabGeneral"));
    auto *layout = new QGridLayout(page);

    auto *align = new QGroupBox(QStringLiteral("对齐"), page);
    auto *alignLayout = new QGridLayout(align);
    // Item order must stay 默认 then the three alignments, since hAlignAt and vAlignAt map indices 1
    // to 3 straight onto the enum values.
    mCBoxLevel = makeCombo(align, "CBoxLevel", {QStringLiteral("默认"), QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")});
    mCBoxUpr = makeCombo(align, "CBoxUpr", {QStringLiteral("默认"), QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下")});
    alignLayout->addWidget(labelFor(mCBoxLevel, QStringLiteral("水平对齐：")), 0, 0);
    alignLayout->addWidget(mCBoxLevel, 0, 1);
    alignLayout->addWidget(labelFor(mCBoxUpr, QStringLiteral("垂直对齐：")), 1, 0);
    alignLayout->addWidget(mCBoxUpr, 1, 1);
    mNxBjColor = new ColorPicker(align);
    mNxBjColor->setObjectName(QStringLiteral("NxBjColor"));
    alignLayout->addWidget(labelFor(mNxBjColor, QStringLiteral("背景颜色")), 2, 0);
    alignLayout->addWidget(mNxBjColor, 2, 1);

    auto *general = new QGroupBox(QStringLiteral("综合"), page);
    auto *generalLayout = new QVBoxLayout(general);
    mCkBoxWrap = new QCheckBox(QStringLiteral("自动换行"), general);
    mCkBoxWrap->setObjectName(QStringLiteral("CkBoxWrap"));
    mCkBoxLock = new QCheckBox(QStringLiteral("锁定单元格"), general);
    mCkBoxLock->setObjectName(QStringLiteral("CkBoxLock"));
    generalLayout->addWidget(mCkBoxWrap);
    generalLayout->addWidget(mCkBoxLock);

    auto *preview = new QGroupBox(QStringLiteral("预览"), page);
    mSpColor = new QFrame(preview);
    mSpColor->setObjectName(QStringLiteral("SpColor"));
    mSpColor->setAutoFillBackground(true);
    mSpColor->setFrameShape(QFrame::Box);
    mSpColor->setMinimumSize(300, 60);
    mLblFontSet = new QLabel(kPreviewText, mSpColor);
    mLblFontSet->setObjectName(QStringLiteral("LblFontSet"));
    auto *shapeLayout = new QVBoxLayout(mSpColor);
    shapeLayout->addWidget(mLblFontSet);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(mSpColor);

    layout->addWidget(align, 0, 0);
    layout->addWidget(general, 0, 1);
    layout->addWidget(preview, 1, 0, 1, 2);

    // These only redraw the preview; the alignment and background reach the result when format()
    // reads the controls.
    connect(mCBoxLevel, qOverload<int>(&QComboBox::activated), this, &TFrmFormat::updateLayoutPreview);
    connect(mCBoxUpr, qOverload<int>(&QComboBox::activated), this, &TFrmFormat::updateLayoutPreview);
    connect(mNxBjColor, &ColorPicker::colorChosen, this, &TFrmFormat::updateLayoutPreview);
    return page;
}

void TFrmFormat::fillFrom(const CellStyle &start)
{
    // Programmatic changes only set the controls; the preview already
    // carries the cell's font.
    const QSignalBlocker blockFont(mNxFontBox);
    mNxFontBox->setCurrentFont(QFont(start.fontName));
    // A size in the list is selected; the edit text is set either way, so a size outside the list,
    // such as 13, still shows.
    const int sizeIndex = mCBoxSize->findText(QString::number(start.fontSize));
    if (sizeIndex >= 0)
        mCBoxSize->setCurrentIndex(sizeIndex);
    mCBoxSize->setEditText(QString::number(start.fontSize));
    mNxColor->setColor(start.fontColor);
    // Italic wins over bold, so a bold italic cell opens as 倾斜; likewise strike-out wins over
    // underline on the next line.
    mCBoxForm->setCurrentIndex(start.italic ? FormItalic : start.bold ? FormBold : FormRegular);
    mCBoxLine->setCurrentIndex(start.strikeOut ? LineStrike : start.underline ? LineUnder : LineNone);
    mNxBjColor->setColor(start.background);
    mCkBoxLock->setChecked(start.locked);
    mCkBoxWrap->setChecked(start.wrap);
}

void TFrmFormat::showEvent(QShowEvent *event)
{
    // Centring runs after the base showEvent, once the dialog has its size, and puts its centre on
    // the centre of the screen's available area.
    QDialog::showEvent(event);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFrmFormat::updateFontPreview()
{
    // A size of zero or less draws at 9 points.
    QFont font(mWork.fontName, mWork.fontSize > 0 ? mWork.fontSize : kStandardSize);
    font.setBold(mWork.bold);
    font.setItalic(mWork.italic);
    font.setUnderline(mWork.underline);
    font.setStrikeOut(mWork.strikeOut);
    mLblFont->setFont(font);
    QPalette palette = mLblFont->palette();
    // An invalid colour draws black.
    palette.setColor(QPalette::WindowText, mWork.fontColor.isValid() ? mWork.fontColor : QColor(Qt::black));
    mLblFont->setPalette(palette);
}

void TFrmFormat::updateLayoutPreview()
{
    // Index 0 (默认), 2 (居中) and -1 all centre the preview; 1 and 3 pick the sides.
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (mCBoxLevel->currentIndex() == 1)
        horizontal = Qt::AlignLeft;
    else if (mCBoxLevel->currentIndex() == 3)
        horizontal = Qt::AlignRight;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (mCBoxUpr->currentIndex() == 1)
        vertical = Qt::AlignTop;
    else if (mCBoxUpr->currentIndex() == 3)
        vertical = Qt::AlignBottom;
    mLblFontSet->setAlignment(horizontal | vertical);
    QPalette palette = mSpColor->palette();
    const QColor background = mNxBjColor->color();
    // With no valid background chosen, the frame takes the palette's Base colour.
    palette.setColor(QPalette::Window, background.isValid() ? background : palette.color(QPalette::Base));
    mSpColor->setPalette(palette);
}

void TFrmFormat::CBoxSizeChange(int index)
{
    bool ok = false;
    // List items are numbers, so ok is normally true; a non-number falls back to 9.
    const int size = mCBoxSize->itemText(index).toInt(&ok);
    mWork.fontSize = ok ? size : kStandardSize;
    updateFontPreview();
}

void TFrmFormat::CBoxLineChange(int index)
{
    // Each choice clears the other flag, and 无 clears both.
    mWork.underline = index == LineUnder;
    mWork.strikeOut = index == LineStrike;
    updateFontPreview();
}

void TFrmFormat::CBoxFormChange(int index)
{
    // Bold and italic add to each other: choosing 倾斜 then 加粗 leaves both set, and only 常规 clears
    // them.
    if (index == FormRegular) {
        mWork.bold = false;
        mWork.italic = false;
    } else if (index == FormBold) {
        mWork.bold = true;
    } else if (index == FormItalic) {
        mWork.italic = true;
    }
    updateFontPreview();
}

// Programmatic setCurrentIndex does not emit activated, so after the controls are reset, mWork is
// set here by hand to the same standard values.
void TFrmFormat::CkBoxStdFontClick()
{
    {
        const QSignalBlocker blockFont(mNxFontBox);
        mNxFontBox->setCurrentFont(QFont(kStandardFont));
    }
    // findText("9") finds the third item, index 2.
    mCBoxSize->setCurrentIndex(mCBoxSize->findText(QString::number(kStandardSize)));
    mCBoxForm->setCurrentIndex(FormRegular);
    mCBoxLine->setCurrentIndex(LineNone);
    mNxColor->setColor(Qt::black);
    mWork.fontName = kStandardFont;
    mWork.fontSize = kStandardSize;
    mWork.fontColor = QColor(Qt::black);
    mWork.bold = mWork.italic = mWork.underline = mWork.strikeOut = false;
    updateFontPreview();
}

// Font fields come from mWork; alignment, background, wrap and lock are read from their controls
// at this moment.
CellStyle TFrmFormat::format() const
{
    CellStyle result = mWork;
    result.hAlign = hAlignAt(mCBoxLevel->currentIndex());
    result.vAlign = vAlignAt(mCBoxUpr->currentIndex());
    // Passed on as the picker holds it, which may be an invalid colour.
    result.background = mNxBjColor->color();
    result.wrap = mCkBoxWrap->isChecked();
    result.locked = mCkBoxLock->isChecked();
    return result;
}

// Runs the dialog modally on the child's sheet and returns the exec result, Accepted or Rejected.
int TFrmFormat::execFor(TFrmChild &child)
{
    Worksheet &sheet = child.sheet();
    GridView *grid = child.eGrid();
    // An open editor stores its text before the format changes.
    if (grid->isEditing())
        grid->commitEditor();
    // A grid cursor outside the sheet's grid is replaced by the sheet's own current cell.
    QPoint current = grid->currentCell();
    if (!sheet.grid().isValid(current.x(), current.y()))
        current = sheet.currentCell();
    // The selection is taken before the dialog runs, and it is where the accepted format goes.
    const QRect selection = grid->selectionRect();
    // Start values come from that one cell, with the sheet settings' font name and size passed in
    // as well.
    const CellStyle start = cellformat::startValues(sheet.grid(), current.x(), current.y(),
                                                    sheet.settings().fontName,
                                                    sheet.settings().fontSize);
    TFrmFormat dialog(start, &child);
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        cellformat::apply(sheet.grid(), selection, dialog.format());
    return result;
}

} // namespace tarvo

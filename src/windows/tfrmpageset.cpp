/*
 * Builds the page-setup dialog from two tabs and loads the PageInfo and ReportFormat sections of
 * the ini file at mIniPath into the controls; OK writes both sections back. The constructor
 * creates every control through buildPagePage and buildGeneralPage before calling load, so load,
 * pageInfo and reportFormat may use every member pointer. The size edits get a key filter that
 * admits only digits and "." as typed text. The "改变" buttons fill the font and size edits through
 * chooseFont, using either the process-wide FontChooser or QFontDialog. BtnOKClick reloads the
 * file before writing, so the save starts from the file's current content.
 */
#include "windows/tfrmpageset.h"

#include "platform/inifile.h"
#include "platform/prompter.h"
#include "settings/pagesettings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvo {

namespace {

// Shared by every TFrmPageSet in the process and set only through setFontChooser; while it is
// empty, chooseFont falls back to QFontDialog.
TFrmPageSet::FontChooser gFontChooser;

// The size edits take digits, "." and Backspace; other typed characters are
// dropped, keys that type nothing (arrows, Tab, Enter) pass.
class SizeKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true drops the event. Typing "5" or "." passes, "a" is dropped. Keys with empty
    // text (arrows) or a control character (Tab, Enter), Backspace and the clipboard, select-all
    // and undo shortcuts always pass.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto allowed = [](const QString &text) {
            return std::all_of(text.cbegin(), text.cend(),
                               [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
        };
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            if (key->key() == Qt::Key_Backspace || text.isEmpty() || text.at(0).unicode() < 0x20
                || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy)
                || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::SelectAll)
                || key->matches(QKeySequence::Undo))
                return false;
            return !allowed(text);
        }
        // The filter passes an input-method event only when the committed text is all digits or
        // "." and nothing is being composed. An event with neither commit nor preedit text passes,
        // because all_of is true on an empty string.
        if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            return !allowed(im->commitString()) || !im->preeditString().isEmpty();
        }
        return QObject::eventFilter(watched, event);
    }
};

// A section title: a navy label followed by a sunken horizontal rule that takes up the rest of the
// row.
QWidget *heading(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    auto *label = new QLabel(text, row);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    auto *rule = new QFrame(row);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label);
    layout->addWidget(rule, 1);
    return row;
}

QSpinBox *spin(const char *name, int minimum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Each spin box shares the upper bound 9999; only the lower bound differs, 0 for margins and 1
    // for line and row sizes.
    box->setRange(minimum, 9999);
    return box;
}

// A sheet of paper, upright or on its side, for the orientation choice.
QLabel *paperPicture(bool portrait, QWidget *parent)
{
    // Portrait is a 24 x 32 sheet and landscape 32 x 24, each centred in a 34 x 34 transparent
    // pixmap; the portrait sheet therefore starts at (5, 1).
    const QSize size = portrait ? QSize(24, 32) : QSize(32, 24);
    QPixmap pixmap(34, 34);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect sheet(QPoint((34 - size.width()) / 2, (34 - size.height()) / 2), size);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(sheet);
    // Grey text lines run every 4 px from 5 px below the top, inset 4 px at the sides, and stop 3
    // px above the bottom edge. The portrait sheet (top 1, bottom 32) gets lines at y 6 to 26, six
    // lines; landscape (top 5, bottom 28) gets four, at 10 to 22.
    for (int y = sheet.top() + 5; y < sheet.bottom() - 3; y += 4)
        painter.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
    // The painter must be finished before the pixmap is handed to the label.
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

} // namespace

TFrmPageSet::TFrmPageSet(const QString &iniPath, QWidget *parent) : QDialog(parent), mIniPath(iniPath)
{
    setObjectName(QStringLiteral("TFrmPageSet"));
    setWindowTitle(QStringLiteral("页面设置"));
    setFixedSize(439, 305);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(buildPagePage(), QStringLiteral(" 页面 "));
    pages->addTab(buildGeneralPage(), QStringLiteral(" 综合 "));
    layout->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    mBtnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    mBtnOK->setObjectName(QStringLiteral("BtnOK"));
    mBtnOK->setDefault(true);
    mBtnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    mBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(mBtnOK);
    buttons->addWidget(mBtnCancel);
    layout->addLayout(buttons);
    connect(mBtnOK, &QPushButton::clicked, this, &TFrmPageSet::BtnOKClick);
    connect(mBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Default-constructed settings are used when the file is missing or fails to load. A load
    // failure is not reported here; OK reloads the file and reports it then.
    PageInfo page;
    ReportFormat format;
    IniFile ini;
    if (QFileInfo::exists(mIniPath) && ini.load(mIniPath)) {
        page = PageInfo::read(ini);
        format = ReportFormat::read(ini);
    }
    load(page, format);
}

QWidget *TFrmPageSet::buildPagePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("方 向"), page));
    auto *orientation = new QHBoxLayout;
    mRadioBtnZX = new QRadioButton(QStringLiteral("纵向"), page);
    mRadioBtnZX->setObjectName(QStringLiteral("RadioBtnZX"));
    mRadioBtnHX = new QRadioButton(QStringLiteral("横向"), page);
    mRadioBtnHX->setObjectName(QStringLiteral("RadioBtnHX"));
    orientation->addWidget(paperPicture(true, page));
    orientation->addWidget(mRadioBtnZX);
    orientation->addSpacing(24);
    orientation->addWidget(paperPicture(false, page));
    orientation->addWidget(mRadioBtnHX);
    orientation->addStretch(1);
    layout->addLayout(orientation);

    layout->addWidget(heading(QStringLiteral("边  距"), page));
    auto *grid = new QGridLayout;
    // Each entry stores the new spin box through a pointer to its member field, so the six margin
    // controls are created in one loop.
    const struct {
        QSpinBox **box;
        const char *name;
        const char16_t *label;
    } margins[] = {
        {&mRzSpinUp, "RzSpinUp", u"上边距："},         {&mRzSpinDown, "RzSpinDown", u"下边距："},
        {&mRzSpinLeft, "RzSpinLeft", u"左边距："},     {&mRzSpinRight, "RzSpinRight", u"右边距："},
        {&mRzSpinHeader, "RzSpinHeader", u"页眉高："}, {&mRzSpinFooter, "RzSpinFooter", u"页脚高："},
    };
    int i = 0;
    for (const auto &m : margins) {
        *m.box = spin(m.name, 0, page);
        auto *label = new QLabel(QString::fromUtf16(m.label), page);
        label->setBuddy(*m.box);
        // Two margins per grid row: i = 0 goes to row 0, columns 0 and 1; i = 1 to row 0, columns
        // 2 and 3; i = 5 to row 2, columns 2 and 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(*m.box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    layout->addLayout(grid);
    auto *centring = new QHBoxLayout;
    // CheckBoxVA carries the horizontal caption and CheckBoxHA the vertical one; load and pageInfo
    // map them to centerHorzAlign and centerVertAlign in the same way, so both must change
    // together.
    mCheckBoxVA = new QCheckBox(QStringLiteral("水平居中"), page);
    mCheckBoxVA->setObjectName(QStringLiteral("CheckBoxVA"));
    mCheckBoxHA = new QCheckBox(QStringLiteral("垂直居中"), page);
    mCheckBoxHA->setObjectName(QStringLiteral("CheckBoxHA"));
    centring->addWidget(mCheckBoxVA);
    centring->addWidget(mCheckBoxHA);
    centring->addStretch(1);
    layout->addLayout(centring);
    layout->addStretch(1);
    return page;
}

QLineEdit *TFrmPageSet::sizeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The filter is a child of the edit, so it is deleted with the edit.
    edit->installEventFilter(new SizeKeyFilter(edit));
    return edit;
}

QWidget *TFrmPageSet::buildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("线 条"), page));
    auto *lines = new QHBoxLayout;
    mCheckBoxBorLine = new QCheckBox(QStringLiteral("外边框线加粗"), page);
    mCheckBoxBorLine->setObjectName(QStringLiteral("CheckBoxBorLine"));
    mCheckBoxExtendPrint = new QCheckBox(QStringLiteral("表格满页打印"), page);
    mCheckBoxExtendPrint->setObjectName(QStringLiteral("CheckBoxExtendPrint"));
    mRzSpinLineTwips = spin("RzSpinLineTwips", 1, page);
    lines->addWidget(mCheckBoxBorLine);
    lines->addWidget(mCheckBoxExtendPrint);
    lines->addWidget(new QLabel(QStringLiteral("线条大小："), page));
    lines->addWidget(mRzSpinLineTwips);
    lines->addWidget(new QLabel(QStringLiteral("Twips"), page));
    lines->addStretch(1);
    layout->addLayout(lines);

    layout->addWidget(heading(QStringLiteral("表 格"), page));
    auto *grid = new QGridLayout;
    const struct {
        QLineEdit **font;
        const char *fontName;
        const char16_t *fontLabel;
        QLineEdit **size;
        const char *sizeName;
        const char16_t *sizeLabel;
        int defaultSize;
    } rows[] = {
        {&mTxtCaptionFont, "TxtCaptionFont", u"标题字体：", &mTxtCaptionSize, "TxtCaptionSize", u"标题字号：",
         ReportFormat::kDefaultCaptionSize},
        {&mTxtHeadFont, "TxtHeadFont", u"表头字体：", &mTxtHeadSize, "TxtHeadSize", u"表头字号：",
         ReportFormat::kDefaultHeadSize},
        {&mTxtContentFont, "TxtContentFont", u"内容字体：", &mTxtContentSize, "TxtContentSize", u"内容字号：",
         ReportFormat::kDefaultContentSize},
    };
    int r = 0;
    for (const auto &row : rows) {
        *row.font = new QLineEdit(page);
        (*row.font)->setObjectName(QString::fromLatin1(row.fontName));
        *row.size = sizeEdit(row.sizeName, page);
        auto *change = new QPushButton(QStringLiteral("改变"), page);
        // The buttons are named BtnChange1 to BtnChange3, in the order caption, head, content.
        change->setObjectName(QStringLiteral("BtnChange%1").arg(r + 1));
        QLineEdit *font = *row.font;
        QLineEdit *size = *row.size;
        const int fallback = row.defaultSize;
        // The lambda captures the row's two edits and its default size by value, so each button
        // edits only its own row.
        connect(change, &QPushButton::clicked, this, [this, font, size, fallback] { chooseFont(font, size, fallback); });
        grid->addWidget(new QLabel(QString::fromUtf16(row.fontLabel), page), r, 0);
        grid->addWidget(font, r, 1);
        grid->addWidget(change, r, 2);
        grid->addWidget(new QLabel(QString::fromUtf16(row.sizeLabel), page), r, 3);
        grid->addWidget(size, r, 4);
        ++r;
    }
    mRzSpinRowHeight = spin("RzSpinRowHeight", 1, page);
    mRzSpinContentHeight = spin("RzSpinContentHeight", 1, page);
    grid->addWidget(new QLabel(QStringLiteral("表头行高："), page), r, 0);
    grid->addWidget(mRzSpinRowHeight, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("内容行高："), page), r, 3);
    grid->addWidget(mRzSpinContentHeight, r, 4);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

// Orientation 1 checks portrait (ZX) and any other value checks landscape. Centring is on only for
// exactly 1, while ruling and full-page printing are on for any nonzero value. A lineTwips of 0 or
// less shows the PageInfo default. QSpinBox clamps stored values outside its range.
void TFrmPageSet::load(const PageInfo &page, const ReportFormat &format)
{
    const PageInfo defaults;
    mRzSpinUp->setValue(page.up);
    mRzSpinDown->setValue(page.down);
    mRzSpinLeft->setValue(page.left);
    mRzSpinRight->setValue(page.right);
    mRzSpinHeader->setValue(page.header);
    mRzSpinFooter->setValue(page.footer);
    mCheckBoxVA->setChecked(page.centerHorzAlign == 1);
    mCheckBoxHA->setChecked(page.centerVertAlign == 1);
    mRadioBtnZX->setChecked(page.orientation == 1);
    mRadioBtnHX->setChecked(page.orientation != 1);
    mCheckBoxBorLine->setChecked(page.bordersLine != 0);
    mCheckBoxExtendPrint->setChecked(page.extendPrint != 0);
    mRzSpinLineTwips->setValue(page.lineTwips > 0 ? page.lineTwips : defaults.lineTwips);
    mTxtCaptionFont->setText(format.captionFont);
    mTxtCaptionSize->setText(format.captionSize);
    mTxtHeadFont->setText(format.headFont);
    mTxtHeadSize->setText(format.headSize);
    mTxtContentFont->setText(format.contentFont);
    mTxtContentSize->setText(format.contentSize);
    mRzSpinRowHeight->setValue(format.headRowHeight);
    mRzSpinContentHeight->setValue(format.contentHeight);
}

// The inverse of load, except that every flag is written as 0 or 1 and orientation is 1 only when
// portrait is checked.
PageInfo TFrmPageSet::pageInfo() const
{
    PageInfo p;
    p.up = mRzSpinUp->value();
    p.down = mRzSpinDown->value();
    p.left = mRzSpinLeft->value();
    p.right = mRzSpinRight->value();
    p.header = mRzSpinHeader->value();
    p.footer = mRzSpinFooter->value();
    p.centerHorzAlign = mCheckBoxVA->isChecked() ? 1 : 0;
    p.centerVertAlign = mCheckBoxHA->isChecked() ? 1 : 0;
    p.orientation = mRadioBtnZX->isChecked() ? 1 : 0;
    p.bordersLine = mCheckBoxBorLine->isChecked() ? 1 : 0;
    p.extendPrint = mCheckBoxExtendPrint->isChecked() ? 1 : 0;
    // lineTwips is never written below 1.
    p.lineTwips = std::max(mRzSpinLineTwips->value(), 1);
    return p;
}

// The sizes are returned as the edits' text, unchecked, so "12.5" is stored as typed.
ReportFormat TFrmPageSet::reportFormat() const
{
    ReportFormat f;
    f.captionFont = mTxtCaptionFont->text();
    f.captionSize = mTxtCaptionSize->text();
    f.headFont = mTxtHeadFont->text();
    f.headSize = mTxtHeadSize->text();
    f.contentFont = mTxtContentFont->text();
    f.contentSize = mTxtContentSize->text();
    f.headRowHeight = mRzSpinRowHeight->value();
    f.contentHeight = mRzSpinContentHeight->value();
    return f;
}

void TFrmPageSet::chooseFont(QLineEdit *nameEdit, QLineEdit *sizeEdit, int defaultSize)
{
    // The dialog needs a whole size; a size such as 12.5 starts it from the
    // row's default, the size that would print.
    int size = 0;
    // The text is trimmed first, so " 14 " gives 14. "12.5", an empty edit, or "0" start the
    // dialog from the row's default size.
    if (!IniFile::parseInteger(QStringView(sizeEdit->text()).trimmed(), &size) || size <= 0)
        size = defaultSize;
    QFont initial(nameEdit->text());
    initial.setPointSize(size);
    // chosen stays empty when the user cancels, and then neither edit changes.
    std::optional<QFont> chosen;
    if (gFontChooser) {
        chosen = gFontChooser(initial);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        if (ok)
            chosen = font;
    }
    if (!chosen)
        return;
    nameEdit->setText(chosen->family());
    sizeEdit->setText(QString::number(chosen->pointSize()));
}

void TFrmPageSet::BtnOKClick()
{
    // The file is read first, then both sections are written into it and saved. A missing file
    // starts from an empty IniFile, so OK creates it.
    IniFile ini;
    if (QFileInfo::exists(mIniPath) && !ini.load(mIniPath)) {
        // Writing now would replace a file we could not read with our two sections.
        Prompter::instance().information(ini.errorString());
        return;
    }
    pageInfo().write(ini);
    reportFormat().write(ini);
    // A failed save keeps the dialog open with the user's values, so they can retry or cancel.
    if (!ini.save(mIniPath)) {
        Prompter::instance().information(ini.errorString());
        return;
    }
    // accept() runs only after a successful save, so QDialog::Accepted means the file was written.
    accept();
}

int TFrmPageSet::execFor(const QString &iniPath, QWidget *parent)
{
    TFrmPageSet dialog(iniPath, parent);
    // The fixed 439 x 305 rectangle has its centre at (219, 152), which is placed on the centre of
    // the available area of the dialog's screen; with no screen the dialog keeps its default
    // position.
    if (const QScreen *screen = dialog.screen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    return dialog.exec();
}

void TFrmPageSet::setFontChooser(FontChooser chooser)
{
    // An empty chooser makes chooseFont use QFontDialog again for all later dialogs.
    gFontChooser = std::move(chooser);
}

} // namespace tarvo

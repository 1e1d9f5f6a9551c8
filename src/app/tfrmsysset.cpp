/*
 * Runs the options dialog, which edits the System and Color sections of the configuration file and
 * then copies them into the shared Settings record. The constructor builds the controls. FormShow
 * fills them with built-in defaults and lets readFile overlay whatever the file holds. OK goes
 * through accept() into BtnOKClick. That reloads the file, lets writeFile put the dialog's values
 * into it and saves it, and only after a successful save calls applyToSettings. The three tool
 * buttons change their read-only fields through FileChooser, and applyGridSettings pushes a
 * Settings record's font and row height into a worksheet window.
 */
#include "app/tfrmsysset.h"

#include "app/wincolorpicker.h"
#include "app/filechooser.h"
#include "settings/settings.h"
#include "platform/datagrid.h"
#include "widgets/gridview.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvo {

namespace {

// Short alias for the System section name, used by every read and write below.
const QString &kSys = Settings::kSystemSection;

// Each switch is stored as the text "1" or "0"; readFile ticks a box only for the exact text "1".
QString onOff(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A group heading: navy text followed by a rule.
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
    // The rule gets stretch 1 so it fills the rest of the row after the label.
    layout->addWidget(rule, 1);
    return row;
}

// Sets the objectName that the fixed control names refer to and returns the same pointer, so a
// control can be made, named and stored in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TFrmsysset::TFrmsysset(const ProgramFolder &folder, Settings &settings, QWidget *parent)
    : QDialog(parent), mFolder(folder), mSettings(settings)
{
    setObjectName(QStringLiteral("Frmsysset"));
    setWindowTitle(QStringLiteral("选项"));
    // buildControls must run first because FormShow writes into the controls it creates; the fixed
    // size is taken after both, so the loaded texts count in the size hint.
    buildControls();
    FormShow();
    // Fixed, and at least the classic size; larger where the fonts need it,
    // so that no caption or colour text is cut.
    setFixedSize(sizeHint().expandedTo(QSize(432, 485)));
}

// Builds two tabs: 常规 holds every setting grouped under headings, and 意见反馈 holds only the feedback
// address. The OK and Cancel row sits below the tabs, outside both.
void TFrmsysset::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    mPages = named(new QTabWidget(this), "PageControl1");
    auto *page = named(new QWidget(mPages), "TabSheet1");
    mPages->addTab(page, QStringLiteral("常规"));
    outer->addWidget(mPages);
    auto *v = new QVBoxLayout(page);
    v->setSpacing(3);

    v->addWidget(heading(QStringLiteral("自动保存"), page));
    auto *autoRow = new QHBoxLayout;
    mChkBoxAutoSave = named(new QCheckBox(QStringLiteral("自动保存"), page), "ChkBoxAutoSave");
    mTxttime = named(new QLineEdit(page), "txttime");
    // Digits only: anything else typed is dropped.
    mTxttime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), mTxttime));
    mTxttime->setMaximumWidth(50);
    mChkBoxHint = named(new QCheckBox(QStringLiteral("弹出保存提示窗口"), page), "ChkBoxHint");
    autoRow->addWidget(mChkBoxAutoSave);
    autoRow->addWidget(new QLabel(QStringLiteral("每隔"), page));
    autoRow->addWidget(mTxttime);
    autoRow->addWidget(new QLabel(QStringLiteral("分钟"), page));
    autoRow->addWidget(mChkBoxHint);
    autoRow->addStretch();
    v->addLayout(autoRow);

    v->addWidget(heading(QStringLiteral("综合选项"), page));
    auto *general = new QGridLayout;
    mChBotlb = named(new QCheckBox(QStringLiteral("启动时显示“符号栏”"), page), "ChBotlb");
    mCbxRecalc = named(new QCheckBox(QStringLiteral("保存或打印时自动重算公式"), page), "CbxRecalc");
    general->addWidget(mChBotlb, 0, 0, 1, 2);
    general->addWidget(mCbxRecalc, 0, 2, 1, 2);
    mTxtname = named(new QLineEdit(page), "txtname");
    // Read-only, so the library text comes only from the file, from the settings or from the
    // BtnOpen chooser.
    mTxtname->setReadOnly(true);
    mBtnOpen = named(new QToolButton(page), "BtnOpen");
    mBtnOpen->setText(QStringLiteral("..."));
    general->addWidget(new QLabel(QStringLiteral("默认的定额库："), page), 1, 0);
    general->addWidget(mTxtname, 1, 1, 1, 2);
    general->addWidget(mBtnOpen, 1, 3);
    mTxtPath = named(new QLineEdit(page), "TxtPath");
    mTxtPath->setReadOnly(true);
    mBtnPath = named(new QToolButton(page), "BtnPath");
    mBtnPath->setText(QStringLiteral("..."));
    general->addWidget(new QLabel(QStringLiteral("文件默认路径："), page), 2, 0);
    general->addWidget(mTxtPath, 2, 1, 1, 2);
    general->addWidget(mBtnPath, 2, 3);
    mChBxBak = named(new QCheckBox(QStringLiteral("自动创建工程备份文件"), page), "ChBxBak");
    general->addWidget(mChBxBak, 3, 0, 1, 4);
    v->addLayout(general);

    v->addWidget(heading(QStringLiteral("表格选项"), page));
    auto *table = new QHBoxLayout;
    const QString fontHint = QStringLiteral("请点击“A”按钮进行选择");
    mTxtFont = named(new QLineEdit(page), "TxtFont");
    mTxtSize = named(new QLineEdit(page), "TxtSize");
    // Font name and size are changed only through the font dialog behind the "A" button, as the
    // tooltip tells the user.
    for (QLineEdit *edit : {mTxtFont, mTxtSize}) {
        edit->setReadOnly(true);
        edit->setToolTip(fontHint);
    }
    mTxtSize->setMaximumWidth(30);
    mBtnFont = named(new QToolButton(page), "BtnFont");
    mBtnFont->setText(QStringLiteral("A"));
    mSpEdit = named(new QSpinBox(page), "SpEdit");
    // Row height in pixels from 1 to 999; a file value outside that range is clamped by the spin
    // box when readFile sets it.
    mSpEdit->setRange(1, 999);
    table->addWidget(new QLabel(QStringLiteral("表格字体："), page));
    table->addWidget(mTxtFont);
    table->addWidget(new QLabel(QStringLiteral("表格字号："), page));
    table->addWidget(mTxtSize);
    table->addWidget(new QLabel(QStringLiteral("号"), page));
    table->addWidget(mBtnFont);
    v->addLayout(table);
    auto *rowHeight = new QHBoxLayout;
    rowHeight->addWidget(new QLabel(QStringLiteral("表格默认行高(像素)："), page));
    rowHeight->addWidget(mSpEdit);
    rowHeight->addStretch();
    v->addLayout(rowHeight);

    v->addWidget(heading(QStringLiteral("打印选项"), page));
    mChBColor = named(new QCheckBox(QStringLiteral("打印表格背景颜色"), page), "ChBColor");
    mChBPrintMul = named(new QCheckBox(QStringLiteral("打印时，自动将\"*、/\" 转换为\"×、÷\""), page), "ChBPrintMul");
    mChBPrintDeh = named(new QCheckBox(QStringLiteral("只打印有定额编号的项目(或SUB汇总项目)"), page), "ChBPrintDeh");
    v->addWidget(mChBColor);
    v->addWidget(mChBPrintMul);
    v->addWidget(mChBPrintDeh);

    v->addWidget(heading(QStringLiteral("表格颜色"), page));
    auto *colors = new QGridLayout;
    const QString rowHint = QStringLiteral("当定额编号中输入\"!\"时，此行的颜色");
    // slot points at the member that receives the picker, so one loop can create all six pickers
    // and store each one in its own field.
    struct Picker { WinColorPicker **slot; const char *name; const char *label; QString hint; };
    const Picker pickers[] = {
        {&mNxColorBL, "NxColorBL", "变量列：", QStringLiteral("表格中“变量”列的颜色")},
        {&mNxColorSL, "NxColorSL", "数量列：", QStringLiteral("表格中“数量”列的颜色")},
        {&mNxColorZJ, "NxColorZJ", "编号 *：", QStringLiteral("当定额编号中输入\"*\"时，此行的颜色")},
        {&mNxColorSUB, "NxColorSUB", "SUB求和：", rowHint},
        {&mNxColorSUJ, "NxColorSUJ", "SUJ求和：", rowHint},
        {&mNxColorSUN, "NxColorSUN", "SUN求和：", rowHint},
    };
    // Lays the six pickers out in three rows of two label and picker pairs. Entry i goes to row i
    // / 2, with its label in column (i % 2) * 2 and its picker one column to the right. For
    // example, i = 3 (SUB) lands in row 1, with the label in column 2 and the picker in column 3.
    for (int i = 0; i < 6; ++i) {
        const Picker &p = pickers[i];
        *p.slot = named(new WinColorPicker(page), p.name);
        (*p.slot)->setToolTip(p.hint);
        colors->addWidget(new QLabel(QString::fromUtf8(p.label), page), i / 2, (i % 2) * 2);
        colors->addWidget(*p.slot, i / 2, (i % 2) * 2 + 1);
    }
    v->addLayout(colors);
    v->addStretch();

    auto *feedback = named(new QWidget(mPages), "TabSheet2");
    mPages->addTab(feedback, QStringLiteral("意见反馈"));
    auto *fv = new QVBoxLayout(feedback);
    fv->addWidget(new QLabel(QStringLiteral("意见反馈网址（http或https）："), feedback));
    mTxtFeedbackUrl = named(new QLineEdit(feedback), "TxtFeedbackUrl");
    mTxtFeedbackUrl->setPlaceholderText(QStringLiteral("https://"));
    fv->addWidget(mTxtFeedbackUrl);
    fv->addStretch();

    auto *buttons = new QHBoxLayout;
    mBtnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "BtnOK");
    // Default button, so Enter in a field triggers OK and goes through accept() and the file
    // write.
    mBtnOK->setDefault(true);
    mBtnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "BtnCancel");
    buttons->addStretch();
    buttons->addWidget(mBtnOK);
    buttons->addWidget(mBtnCancel);
    outer->addLayout(buttons);

    // OK reaches the overridden accept(), which closes only when BtnOKClick succeeds; Cancel
    // rejects without touching the file or the settings.
    connect(mBtnOK, &QPushButton::clicked, this, &TFrmsysset::accept);
    connect(mBtnCancel, &QPushButton::clicked, this, &TFrmsysset::reject);
    connect(mBtnOpen, &QToolButton::clicked, this, &TFrmsysset::BtnOpenClick);
    connect(mBtnPath, &QToolButton::clicked, this, &TFrmsysset::BtnPathClick);
    connect(mBtnFont, &QToolButton::clicked, this, &TFrmsysset::BtnFontClick);
}

// Puts the defaults into every control and lets readFile overwrite them from the file. It then
// settles the two values that depend on what was found: the library text and the auto-save box.
void TFrmsysset::FormShow()
{
    // The state of a missing file: the two switches that default to on are ticked.
    mChBotlb->setChecked(true);
    mCbxRecalc->setChecked(true);
    mTxtFont->setText(QStringLiteral("宋体"));
    mTxtSize->setText(QStringLiteral("9"));
    mSpEdit->setValue(19);
    mNxColorBL->setColor(Settings::kDefaultVariable);
    mNxColorSL->setColor(Settings::kDefaultAmount);
    mNxColorZJ->setColor(Settings::kDefaultChapter);
    mNxColorSUB->setColor(Settings::kDefaultSub);
    mNxColorSUJ->setColor(Settings::kDefaultSuj);
    mNxColorSUN->setColor(Settings::kDefaultSun);

    // An absent file leaves the defaults above. A file that exists but fails to load is reported
    // and also leaves the defaults, with mDekInFile still false.
    const QString path = mFolder.configFile();
    if (QFileInfo::exists(path)) {
        IniFile ini;
        if (ini.load(path))
            readFile(ini);
        else
            Prompter::instance().information(ini.errorString());
    }
    // Without a library of the user's own the one in use is shown (the
    // sample library); OK writes it only when the user picked another.
    if (!mDekInFile)
        mTxtname->setText(mSettings.dek);
    // Remembered so that writeFile can tell whether the user changed the library.
    mDekShown = mTxtname->text();
    // Auto-save counts as on only for a whole number of at least 1 minute. An empty or zero
    // SaveTime, such as "" or "0", leaves the box unticked and puts 10 in the field as a
    // suggestion.
    bool ok = false;
    const int minutes = mTxttime->text().toInt(&ok);
    const bool autoSave = ok && minutes >= 1;
    mChkBoxAutoSave->setChecked(autoSave);
    if (!autoSave)
        mTxttime->setText(QStringLiteral("10"));
}

// Overwrites the defaults that FormShow set with the file's System and Color values; it is only
// called after the file loaded successfully.
void TFrmsysset::readFile(const IniFile &ini)
{
    mTxttime->setText(ini.value(kSys, QStringLiteral("SaveTime")));
    mSpEdit->setValue(ini.integer(kSys, QStringLiteral("RowHigh"), 19));
    // Recorded apart from the text, because FormShow replaces the text with the settings' library
    // whenever the file has no DEK key.
    mDekInFile = ini.contains(kSys, QStringLiteral("DEK"));
    mTxtname->setText(ini.value(kSys, QStringLiteral("DEK")));
    mTxtPath->setText(ini.value(kSys, QStringLiteral("FilePath")));
    mTxtFont->setText(ini.value(kSys, QStringLiteral("FontName"), QStringLiteral("宋体")));
    mTxtSize->setText(ini.value(kSys, QStringLiteral("FontSize"), QStringLiteral("9")));
    mTxtFeedbackUrl->setText(ini.value(kSys, QStringLiteral("FeedbackUrl")));

    // Each fallback is the switch's default for a missing key: ToolBarSign and Recalc are on, the
    // rest off, matching the boxes FormShow ticks.
    const struct { QCheckBox *box; const char *key; const char *fallback; } switches[] = {
        {mChBotlb, "ToolBarSign", "1"}, {mChBColor, "PrintColor", "0"}, {mCbxRecalc, "Recalc", "1"},
        {mChBxBak, "CreateBak", "0"},   {mChBPrintMul, "PrintRep", "0"}, {mChBPrintDeh, "PrintDeh", "0"},
        {mChkBoxHint, "SaveHint", "0"},
    };
    for (const auto &s : switches) {
        const QString value = ini.value(kSys, QString::fromLatin1(s.key), QString::fromLatin1(s.fallback));
        // Only the exact text "1" ticks the box; texts such as "true", " 1" or "2" leave it off.
        s.box->setChecked(value == QLatin1String("1"));
    }

    // An empty colour text is a picker left on "no colour" and shows so; an
    // unreadable one shows the default colour already in the picker.
    const struct { WinColorPicker *picker; const char *key; } colors[] = {
        {mNxColorBL, "Variable"}, {mNxColorSL, "Amount"}, {mNxColorZJ, "Chapter"},
        {mNxColorSUB, "SUB"},     {mNxColorSUJ, "SUJ"},   {mNxColorSUN, "SUN"},
    };
    for (const auto &c : colors) {
        const QString key = QString::fromLatin1(c.key);
        // A missing key keeps the default colour FormShow put in the picker.
        if (!ini.contains(Settings::kColorSection, key))
            continue;
        const QString text = ini.value(Settings::kColorSection, key);
        if (text.trimmed().isEmpty())
            c.picker->setColor(std::nullopt);
        else if (const std::optional<WinColor> color = WinColor::parse(text))
            c.picker->setColor(*color);
    }
}

// Puts every System and Color key the dialog owns into the already loaded file; saving is left to
// BtnOKClick.
void TFrmsysset::writeFile(IniFile &ini) const
{
    ini.setInteger(kSys, QStringLiteral("RowHigh"), mSpEdit->value());
    // DEK is written when the file already had one, or when the user picked a library other than
    // the one shown. With no DEK key and the sample library unchanged, the key stays absent.
    if (mDekInFile || mTxtname->text() != mDekShown)
        ini.setValue(kSys, QStringLiteral("DEK"), mTxtname->text());
    ini.setValue(kSys, QStringLiteral("FilePath"), mTxtPath->text());
    ini.setValue(kSys, QStringLiteral("FontName"), mTxtFont->text());
    ini.setValue(kSys, QStringLiteral("FontSize"), mTxtSize->text());
    // An unticked auto-save writes an empty SaveTime, which FormShow reads back as off and
    // replaces with the suggested 10.
    ini.setValue(kSys, QStringLiteral("SaveTime"), mChkBoxAutoSave->isChecked() ? mTxttime->text() : QString());
    ini.setValue(kSys, QStringLiteral("SaveHint"), onOff(mChkBoxHint));
    ini.setValue(kSys, QStringLiteral("ToolBarSign"), onOff(mChBotlb));
    ini.setValue(kSys, QStringLiteral("PrintColor"), onOff(mChBColor));
    ini.setValue(kSys, QStringLiteral("Recalc"), onOff(mCbxRecalc));
    ini.setValue(kSys, QStringLiteral("CreateBak"), onOff(mChBxBak));
    ini.setValue(kSys, QStringLiteral("PrintRep"), onOff(mChBPrintMul));
    ini.setValue(kSys, QStringLiteral("PrintDeh"), onOff(mChBPrintDeh));
    // Stored trimmed, as applyToSettings trims it too, so that the file and the record agree.
    ini.setValue(kSys, QStringLiteral("FeedbackUrl"), mTxtFeedbackUrl->text().trimmed());
    // A picker on "no colour" writes an empty text, which readFile turns back into "no colour".
    const QString &c = Settings::kColorSection;
    ini.setValue(c, QStringLiteral("Variable"), mNxColorBL->colorText());
    ini.setValue(c, QStringLiteral("Amount"), mNxColorSL->colorText());
    ini.setValue(c, QStringLiteral("Chapter"), mNxColorZJ->colorText());
    ini.setValue(c, QStringLiteral("SUB"), mNxColorSUB->colorText());
    ini.setValue(c, QStringLiteral("SUJ"), mNxColorSUJ->colorText());
    ini.setValue(c, QStringLiteral("SUN"), mNxColorSUN->colorText());
}

// Copies the dialog into the shared Settings record in the form each field takes. saveHint,
// createBak, printRep and printDeh become 1 or 0, while printColor and recalc become the texts "1"
// or "0".
void TFrmsysset::applyToSettings() const
{
    Settings &s = mSettings;
    s.dek = mTxtname->text();
    s.rowHigh = mSpEdit->value();
    bool ok = false;
    const int size = mTxtSize->text().toInt(&ok);
    // A size text that is not a whole number falls back to 9, the same default the font field
    // starts with.
    s.fontSize = ok ? size : 9;
    s.fontName = mTxtFont->text();
    s.saveTime = mChkBoxAutoSave->isChecked() ? mTxttime->text().toInt() : 0; // 0 when no integer
    s.saveHint = mChkBoxHint->isChecked() ? 1 : 0;
    // ToolBarSign takes effect at the next start only.
    s.printColor = onOff(mChBColor);
    s.recalc = onOff(mCbxRecalc);
    s.createBak = mChBxBak->isChecked() ? 1 : 0;
    s.printRep = mChBPrintMul->isChecked() ? 1 : 0;
    s.printDeh = mChBPrintDeh->isChecked() ? 1 : 0;
    s.feedbackUrl = mTxtFeedbackUrl->text().trimmed();
    // A picker on "no colour" leaves that colour as it was.
    s.variable = mNxColorBL->color().value_or(s.variable);
    s.amount = mNxColorSL->color().value_or(s.amount);
    s.chapter = mNxColorZJ->color().value_or(s.chapter);
    s.sub = mNxColorSUB->color().value_or(s.sub);
    s.suj = mNxColorSUJ->color().value_or(s.suj);
    s.sun = mNxColorSUN->color().value_or(s.sun);
    // filePath is set from what resolveFilePath makes of the field text and the program folder,
    // not from the text itself.
    s.filePath = resolveFilePath(mTxtPath->text(), mFolder);
}

bool TFrmsysset::BtnOKClick()
{
    // The file is loaded, changed and saved before the record is touched. A failed read or write
    // therefore leaves both the file and Settings as they were, and false is returned.
    const QString path = mFolder.configFile();
    IniFile ini;
    // The file also holds the recent files and the page settings: one that
    // cannot be read is not replaced.
    bool ok = !QFileInfo::exists(path) || ini.load(path);
    if (ok) {
        writeFile(ini);
        // makeDataFolder must succeed before the save is tried; a failure there counts as a write
        // failure too.
        ok = mFolder.makeDataFolder() && ini.save(path);
    }
    if (!ok) {
        // When IniFile has no error text, the message names the file with native separators
        // instead.
        Prompter::instance().information(ini.errorString().isEmpty()
                                             ? QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path))
                                             : ini.errorString());
        return false;
    }
    applyToSettings();
    return true;
}

// Keeps the dialog open when BtnOKClick fails, so the user can retry or cancel.
void TFrmsysset::accept()
{
    if (BtnOKClick())
        QDialog::accept();
}

// A cancelled chooser gives an empty path and leaves the field as is. A picked file is shown as an
// absolute path with native separators, and is written on OK if it differs from mDekShown.
void TFrmsysset::BtnOpenClick()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = QStringLiteral("打开定额库");
    request.filter = QStringLiteral("定额库(*.DEK)|*.DEK");
    request.defaultSuffix = QStringLiteral("DEK");
    const QString path = FileChooser::instance().openFileName(request);
    if (!path.isEmpty())
        mTxtname->setText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// Opens the chooser at the current default folder; an empty answer keeps that folder.
void TFrmsysset::BtnPathClick()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Folder;
    request.title = QStringLiteral("请选择一个默认文件夹");
    request.folder = mTxtPath->text();
    const QString folder = FileChooser::instance().existingDirectory(request);
    if (!folder.isEmpty())
        mTxtPath->setText(folder);
}

// Opens the font dialog on the current name and size, using 9 when the size text is not a whole
// number; a cancelled dialog changes nothing.
void TFrmsysset::BtnFontClick()
{
    bool ok = false;
    const int size = mTxtSize->text().toInt(&ok);
    const std::optional<QFont> font = FileChooser::instance().chooseFont(QFont(mTxtFont->text(), ok ? size : 9));
    if (!font)
        return;
    mTxtFont->setText(font->family());
    mTxtSize->setText(QString::number(font->pointSize()));
}

void applyGridSettings(TFrmChild &child, const Settings &settings)
{
    child.eGrid()->setFont(QFont(settings.fontName, settings.fontSize));
    child.printGrid()->setFont(settings.fontName, settings.fontSize);
    // The sheet's data grid and the print grid both take the same default row height.
    for (DataGrid *grid : {&child.sheet().grid(), child.printGrid()}) {
        grid->setDefaultRowHeight(settings.rowHigh);
        // The title row has a height of its own; it follows the setting too.
        if (grid->rowCount() > 0)
            grid->setRowHeight(0, settings.rowHigh);
    }
}

} // namespace tarvo

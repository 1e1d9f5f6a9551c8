// The options dialog 选项: what it shows for a configuration file, what OK
// writes and changes, and that Cancel changes nothing.

#include "guitestenv.h"
#include "qtprinters.h"

#include "app/filechooser.h"
#include "settings/settings.h"
#include "app/tfrmsysset.h"
#include "app/wincolorpicker.h"
#include "platform/datagrid.h"
#include "platform/gridfile.h"
#include "widgets/gridview.h"
#include "platform/inifile.h"
#include "windows/tfrmchild.h"
#include "worksheet/worksheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace tarvo::test {
namespace {

// Each test gets its own mSettings for the dialog to edit, while the global Settings::instance()
// is copied here and put back in TearDown, because the dialog opened through the main window's
// menu writes to the global instance.
class OptionsDialogTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mSaved = Settings::instance();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Restored only after the base fixture's teardown, so nothing the base does on teardown
        // can leave a changed global behind.
        Settings::instance() = mSaved;
    }

    // The configuration file in the fixture's folder mDir, under the name ProgramFolder uses, so
    // the dialog built by dialog() reads and writes exactly this file.
    QString iniPath() const { return mDir.filePath(ProgramFolder::kConfigFileName); }
    // Replaces the whole file with the given bytes; ASSERT_TRUE in a void helper returns only from
    // the helper, so a failed open still lets the calling test go on.
    void writeIni(const QByteArray &text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        // An unopenable or missing file gives an empty array, so a before-and-after comparison
        // treats "no file" alike on both sides.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<TFrmsysset> dialog()
    {
        // Each call builds a new dialog that reads the file as it stands at that moment, so a test
        // has to write the file before calling this.
        return std::make_unique<TFrmsysset>(ProgramFolder(mDir.path()), mSettings);
    }
    template <typename W>
    static W *get(QWidget &dialog, const char *name)
    {
        // Looked up by object name; when the name is missing the failure message carries the name.
        W *w = dialog.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static bool ticked(QWidget &d, const char *name) { return get<QCheckBox>(d, name)->isChecked(); }
    static QString text(QWidget &d, const char *name) { return get<QLineEdit>(d, name)->text(); }

    // The settings the dialog edits in place; tests read them after OK to see what was applied.
    Settings mSettings;
    Settings mSaved;
    // Holds the scripted answers for font, folder and file requests, consumed in the order they
    // are asked for.
    ScriptedFileChooser mChooser;
    // Declared after mChooser so the chooser already exists when the scope takes it and is
    // destroyed only after the scope ends.
    FileChooserScope mChooserScope{mChooser};
};

TEST_F(OptionsDialogTest, ShowsTheFileOrTheDefaults)
{
    {
        // The block ends this dialog before the file is written, so the second dialog below is the
        // only one reading it.
        auto d = dialog(); // no file
        EXPECT_EQ(d->windowTitle(), QStringLiteral("选项"));
        EXPECT_FALSE(ticked(*d, "ChkBoxAutoSave"));
        EXPECT_EQ(text(*d, "txttime"), QStringLiteral("10"));
        EXPECT_TRUE(ticked(*d, "ChBotlb"));
        EXPECT_TRUE(ticked(*d, "CbxRecalc"));
        for (const char *box : {"ChkBoxHint", "ChBxBak", "ChBColor", "ChBPrintMul", "ChBPrintDeh"})
            EXPECT_FALSE(ticked(*d, box)) << box;
        EXPECT_EQ(text(*d, "TxtFont"), QStringLiteral("宋体"));
        EXPECT_EQ(text(*d, "TxtSize"), QStringLiteral("9"));
        EXPECT_EQ(get<QSpinBox>(*d, "SpEdit")->value(), 19);
        EXPECT_EQ(get<WinColorPicker>(*d, "NxColorSUJ")->colorText(), QStringLiteral("$FF000018"));
        EXPECT_EQ(get<WinColorPicker>(*d, "NxColorSUN")->colorText(), QStringLiteral("$0066CCFF"));
    }
    // Section names here are lower case while other tests use "System" and "Color", and the checks
    // below still find the values; PrintColor=yes, an empty colour and an unreadable colour show
    // how each odd value is treated.
    writeIni("[system]\nSaveTime=15\nSaveHint=1\nDEK=/d/a.DEK\nFilePath=/nowhere\nRowHigh=25\n"
             "FontName=黑体\nFontSize=12\nToolBarSign=0\nPrintColor=yes\nRecalc=0\nCreateBak=1\n"
             "PrintRep=1\nPrintDeh=0\nFeedbackUrl=https://a.cn/f\n[color]\nVariable=clRed\nAmount=\nChapter=junk\n");
    auto d = dialog();
    EXPECT_TRUE(ticked(*d, "ChkBoxAutoSave"));
    EXPECT_EQ(text(*d, "txttime"), QStringLiteral("15"));
    EXPECT_TRUE(ticked(*d, "ChkBoxHint"));
    EXPECT_FALSE(ticked(*d, "ChBotlb"));
    EXPECT_FALSE(ticked(*d, "ChBColor")); // only "1" ticks a box
    EXPECT_FALSE(ticked(*d, "CbxRecalc"));
    EXPECT_TRUE(ticked(*d, "ChBxBak"));
    EXPECT_TRUE(ticked(*d, "ChBPrintMul"));
    EXPECT_EQ(text(*d, "txtname"), QStringLiteral("/d/a.DEK"));
    EXPECT_EQ(text(*d, "TxtPath"), QStringLiteral("/nowhere"));
    EXPECT_EQ(text(*d, "TxtFont"), QStringLiteral("黑体"));
    EXPECT_EQ(text(*d, "TxtSize"), QStringLiteral("12"));
    EXPECT_EQ(text(*d, "TxtFeedbackUrl"), QStringLiteral("https://a.cn/f"));
    EXPECT_EQ(get<QSpinBox>(*d, "SpEdit")->value(), 25);
    EXPECT_EQ(get<WinColorPicker>(*d, "NxColorBL")->colorText(), QStringLiteral("$000000FF"));
    EXPECT_EQ(get<WinColorPicker>(*d, "NxColorSL")->colorText(), QString()); // no colour
    EXPECT_EQ(get<WinColorPicker>(*d, "NxColorZJ")->colorText(), QStringLiteral("$00FFFF00")); // default kept
}

TEST_F(OptionsDialogTest, AutoSaveOfZeroOrNothingShowsUntickedWithTen)
{
    // Zero, empty, non-numeric and negative minutes must all give an unticked box with the default
    // 10; each pass rewrites the file and builds a new dialog.
    for (const char *value : {"0", "", "x", "-3"}) {
        SCOPED_TRACE(value);
        writeIni(QByteArray("[System]\nSaveTime=") + value + "\n");
        auto d = dialog();
        EXPECT_FALSE(ticked(*d, "ChkBoxAutoSave"));
        EXPECT_EQ(text(*d, "txttime"), QStringLiteral("10"));
    }
}

TEST_F(OptionsDialogTest, OkWritesTheFileThenTheSettingsKeepingOtherLines)
{
    // The comment line and the [File] section are not the dialog's own; the byte check after OK
    // shows they stay at the top unchanged.
    writeIni("; mine\n[File]\nFile0=/p/a.Fac\n[System]\nRecalc=1\nToolBarSign=1\n");
    // Set to "1" so the test can show that OK writes "0" to the file yet leaves the in-memory
    // value alone until the next start.
    mSettings.toolBarSign = QStringLiteral("1");
    auto d = dialog();
    get<QCheckBox>(*d, "ChkBoxAutoSave")->setChecked(true);
    QLineEdit *minutes = get<QLineEdit>(*d, "txttime");
    minutes->clear();
    // keyClicks goes through the field's input filtering, unlike setText, so "a1b5" arrives as
    // "15".
    QTest::keyClicks(minutes, "a1b5"); // only digits get in
    EXPECT_EQ(minutes->text(), QStringLiteral("15"));
    get<QCheckBox>(*d, "ChBotlb")->setChecked(false);
    get<QCheckBox>(*d, "ChBColor")->setChecked(true);
    get<QCheckBox>(*d, "CbxRecalc")->setChecked(false);
    get<QCheckBox>(*d, "ChBxBak")->setChecked(true);
    get<QSpinBox>(*d, "SpEdit")->setValue(25);
    // Answers are queued in the order the buttons below ask: font, then folder, then library,
    // which makes requests()[2] the library request.
    mChooser.enqueueFont(QFont(QStringLiteral("黑体"), 12));
    get<QToolButton>(*d, "BtnFont")->click();
    mChooser.enqueue(mDir.path());
    get<QToolButton>(*d, "BtnPath")->click();
    mChooser.enqueue(QStringLiteral("/d/土建.DEK"));
    get<QToolButton>(*d, "BtnOpen")->click();
    EXPECT_EQ(mChooser.requests()[2].title, QStringLiteral("打开定额库"));
    // No colour is written as an empty value but leaves the setting at its default.
    get<WinColorPicker>(*d, "NxColorSUB")->setColor(std::nullopt);
    get<WinColorPicker>(*d, "NxColorBL")->setColor(WinColor(0x000000FF));
    // The surrounding spaces are expected to be trimmed in both the file and the settings.
    get<QLineEdit>(*d, "TxtFeedbackUrl")->setText(QStringLiteral(" http://127.0.0.1/f "));

    // Clicking the button rather than calling BtnOKClick also checks that the dialog ends
    // Accepted.
    get<QPushButton>(*d, "BtnOK")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);

    IniFile ini;
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_TRUE(iniBytes().startsWith("; mine\n[File]\nFile0=/p/a.Fac\n"));
    const QString sys = QStringLiteral("System");
    // PrintRep and PrintDeh were never touched, so their "0" comes from the dialog's defaults,
    // since the file had neither key.
    const std::pair<const char *, const char *> expected[] = {
        {"SaveTime", "15"}, {"SaveHint", "0"}, {"ToolBarSign", "0"}, {"PrintColor", "1"}, {"Recalc", "0"},
        {"CreateBak", "1"}, {"PrintRep", "0"}, {"PrintDeh", "0"}, {"RowHigh", "25"}, {"FontName", "黑体"},
        {"FontSize", "12"}, {"DEK", "/d/土建.DEK"}, {"FeedbackUrl", "http://127.0.0.1/f"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(ini.value(sys, QString::fromLatin1(key)), QString::fromUtf8(value)) << key;
    EXPECT_EQ(ini.value(sys, QStringLiteral("FilePath")), mDir.path());
    EXPECT_EQ(ini.value(QStringLiteral("Color"), QStringLiteral("Variable")), QStringLiteral("$000000FF"));
    EXPECT_EQ(ini.value(QStringLiteral("Color"), QStringLiteral("SUB")), QString());
    // An untouched picker still writes its default text.
    EXPECT_EQ(ini.value(QStringLiteral("Color"), QStringLiteral("SUJ")), QStringLiteral("$FF000018"));

    EXPECT_EQ(mSettings.saveTime, 15);
    EXPECT_EQ(mSettings.toolBarSign, QStringLiteral("1")); // takes effect at the next start
    EXPECT_EQ(mSettings.printColor, QStringLiteral("1"));
    EXPECT_EQ(mSettings.recalc, QStringLiteral("0"));
    // createBak and rowHigh are numbers in Settings, while recalc and printColor stay strings.
    EXPECT_EQ(mSettings.createBak, 1);
    EXPECT_EQ(mSettings.rowHigh, 25);
    EXPECT_EQ(mSettings.fontName, QStringLiteral("黑体"));
    EXPECT_EQ(mSettings.fontSize, 12);
    EXPECT_EQ(mSettings.dek, QStringLiteral("/d/土建.DEK"));
    EXPECT_EQ(mSettings.feedbackUrl, QStringLiteral("http://127.0.0.1/f"));
    EXPECT_EQ(mSettings.variable, WinColor(0x000000FF));
    EXPECT_EQ(mSettings.sub, Settings::kDefaultSub); // no colour keeps the colour
    EXPECT_EQ(mSettings.filePath, mDir.path());
}

TEST_F(OptionsDialogTest, UntickedAutoSaveWritesEmptyAndMissingFolderFallsBack)
{
    // Without a file the dialog starts from defaults, and OK creates the file.
    auto d = dialog(); // no file: OK creates it
    get<QCheckBox>(*d, "ChkBoxAutoSave")->setChecked(false);
    // BtnOKClick is called directly and returns whether the write succeeded.
    ASSERT_TRUE(d->BtnOKClick());
    IniFile ini;
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_TRUE(ini.contains(QStringLiteral("System"), QStringLiteral("SaveTime")));
    // The "x" default only comes back when the key is missing, so an empty result proves the key
    // is present with an empty value.
    EXPECT_EQ(ini.value(QStringLiteral("System"), QStringLiteral("SaveTime"), QStringLiteral("x")), QString());
    EXPECT_EQ(mSettings.saveTime, 0);
    // No folder was chosen, so the folder setting falls back to the program folder.
    EXPECT_EQ(mSettings.filePath, ProgramFolder(mDir.path()).programFolder());

    // Ticked with "0": the text is stored, no timer runs.
    auto again = dialog();
    // Ticked with zero minutes: the text "0" is stored, but autoSave() still reports off.
    get<QCheckBox>(*again, "ChkBoxAutoSave")->setChecked(true);
    get<QLineEdit>(*again, "txttime")->setText(QStringLiteral("0"));
    ASSERT_TRUE(again->BtnOKClick());
    // The same IniFile object is reloaded to read what the second OK wrote.
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_EQ(ini.value(QStringLiteral("System"), QStringLiteral("SaveTime")), QStringLiteral("0"));
    EXPECT_FALSE(mSettings.autoSave());
}

TEST_F(OptionsDialogTest, CancelWritesNothing)
{
    writeIni("[System]\nRowHigh=19\n");
    const QByteArray before = iniBytes();
    auto d = dialog();
    // The 40 never reaches the file or mSettings; 19 is what the file holds.
    get<QSpinBox>(*d, "SpEdit")->setValue(40);
    get<QPushButton>(*d, "BtnCancel")->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(mSettings.rowHigh, 19);
}

TEST_F(OptionsDialogTest, OkThroughTheMenuAppliesTheGridSettingsToTheActiveWorksheet)
{
    TFrmMain &w = makeWindow();
    w.show();
    // Two worksheets are opened so the test can show that only the active one takes the new grid
    // settings.
    TFrmChild *first = w.MenNewClick();
    TFrmChild *active = w.MenNewClick();
    ASSERT_NE(active, nullptr);
    // The modal dialog is answered as soon as it shows.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFrmsysset *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit *>(QStringLiteral("TxtFont"))->setText(QStringLiteral("黑体"));
        d->findChild<QLineEdit *>(QStringLiteral("TxtSize"))->setText(QStringLiteral("12"));
        d->findChild<QSpinBox *>(QStringLiteral("SpEdit"))->setValue(25);
        d->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    w.command(QStringLiteral("MenOption"))->trigger();

    // The menu path edits the global instance, not mSettings.
    const Settings &s = Settings::instance();
    EXPECT_EQ(s.fontName, QStringLiteral("黑体"));
    EXPECT_EQ(active->eGrid()->font().family(), QStringLiteral("黑体"));
    EXPECT_EQ(active->eGrid()->font().pointSize(), 12);
    EXPECT_EQ(active->sheet().grid().defaultRowHeight(), 25);
    EXPECT_EQ(active->sheet().grid().rowHeight(0), 25);
    EXPECT_EQ(active->printGrid()->defaultRowHeight(), 25);
    EXPECT_EQ(active->printGrid()->fontName(), QStringLiteral("黑体"));
    EXPECT_EQ(active->printGrid()->fontSize(), 12);
    EXPECT_NE(first->printGrid()->fontName(), QStringLiteral("黑体"));
    EXPECT_EQ(first->sheet().grid().defaultRowHeight(), 19); // other windows keep theirs
    // A worksheet opened after OK starts with the new row height and font.
    TFrmChild *later = w.MenNewClick();
    EXPECT_EQ(later->sheet().grid().defaultRowHeight(), 25);
    EXPECT_EQ(later->eGrid()->font().family(), QStringLiteral("黑体"));
}

TEST_F(OptionsDialogTest, EveryCaptionAndColourTextReadsInFull)
{
    // Colour values are given so the pickers show text that must fit as well.
    writeIni("[Color]\nVariable=$0000FF00\nSUJ=$FF000018\n");
    auto d = dialog();
    // Shown so the layout gives real widths to compare with size hints.
    d->show();
    EXPECT_GE(d->width(), 432);
    EXPECT_GE(d->height(), 485);
    const QList<QWidget *> texts = d->findChildren<QWidget *>();
    int checked = 0;
    for (QWidget *w : texts) {
        if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)))
            continue;
        ++checked;
        const QString text = qobject_cast<QLabel *>(w) ? static_cast<QLabel *>(w)->text()
                                                      : static_cast<QAbstractButton *>(w)->text();
        // A width below the size hint would clip the caption or colour text.
        EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
    }
    // Guards against the loop passing with nothing to check.
    EXPECT_GT(checked, 30);
}

TEST_F(OptionsDialogTest, OkKeepsTheSampleLibraryInUse)
{
    const QString sample = mDir.filePath(QStringLiteral("data/示例定额库.DEK"));
    {
        // Builds a minimal 5-column, 3-row library in the data folder and saves it as a grid file.
        QDir().mkpath(QFileInfo(sample).absolutePath());
        DataGrid library;
        library.setColCount(5);
        library.setRowCount(3);
        library.setText(1, 1, QStringLiteral("#"));
        library.setText(2, 1, QStringLiteral("示例"));
        library.setText(1, 2, QStringLiteral("1-1"));
        library.setText(2, 2, QStringLiteral("挖土方"));
        QString error;
        ASSERT_TRUE(gridfile::save(library, sample, &error)) << error.toStdString();
    }
    TFrmMain &w = makeWindow();
    w.show();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget *d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        shown = d->findChild<QLineEdit *>(QStringLiteral("txtname"))->text();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    w.command(QStringLiteral("MenOption"))->trigger();

    // Compared as canonical paths, so relative and absolute forms of the same file match.
    EXPECT_EQ(QFileInfo(shown).canonicalFilePath(), QFileInfo(sample).canonicalFilePath())
        << "the field shows the library in use";
    IniFile ini;
    ASSERT_TRUE(ini.load(iniPath()));
    // OK without picking a library must not write DEK, and the sample library stays in use, which
    // the norm tree of a new worksheet shows.
    EXPECT_FALSE(ini.contains(QStringLiteral("System"), QStringLiteral("DEK")));
    TFrmChild *child = w.MenNewClick();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->findChild<QTreeWidget *>(QStringLiteral("TreeViewDe"))->topLevelItemCount(), 1);

    // A library the user picks is written.
    const QString other = mDir.filePath(QStringLiteral("other.DEK"));
    QFile::copy(sample, other);
    // Answers the chooser opened by BtnOpen inside the next dialog.
    mChooser.enqueue(other);
    QTimer::singleShot(0, [] {
        QWidget *d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->findChild<QToolButton *>(QStringLiteral("BtnOpen")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    w.command(QStringLiteral("MenOption"))->trigger();
    ASSERT_TRUE(ini.load(iniPath()));
    // A picked library is written, compared as a canonical path.
    EXPECT_EQ(QFileInfo(ini.value(QStringLiteral("System"), QStringLiteral("DEK"))).canonicalFilePath(),
              QFileInfo(other).canonicalFilePath());
}

} // namespace
} // namespace tarvo::test

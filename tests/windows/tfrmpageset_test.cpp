/*
 * Drives the page-setup dialog as a user would, against an ini file kept in a fresh temporary
 * directory for each test. The fixture's open builds the dialog on that path and shows it on a
 * chosen tab, while click and type send real mouse and key events to named child widgets, so every
 * check goes through the widgets a user touches. Tests then read the file back, either as raw
 * bytes or through IniFile, to see what OK writes, what Cancel leaves alone and how stored values
 * are loaded. The last test swaps in a replaceable font chooser to check how a font row is filled.
 */
#include "windows/tfrmpageset.h"

#include "platform/inifile.h"

#include "qtprinters.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

class PageSetDialog : public ::testing::Test
{
protected:
    // The file may not exist; the dialog is built on this path either way.
    QString ini() const { return mDir.filePath("BrindoConfig.ini"); }
    void write(const QByteArray &text)
    {
        QFile f(ini());
        // On failure ASSERT returns only from write; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read() const
    {
        QFile f(ini());
        // A missing file reads as an empty array, so tests that need to know whether the file
        // exists call QFile::exists instead.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    template<typename T>
    T *child(TFrmPageSet &d, const char *name)
    {
        T *w = d.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Opens the dialog as a user gets it, on the given page.
    std::unique_ptr<TFrmPageSet> open(int page = 0)
    {
        auto dialog = std::make_unique<TFrmPageSet>(ini());
        dialog->show();
        // The tab is switched after show, in the same way on every open.
        dialog->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(page);
        return dialog;
    }
    void click(TFrmPageSet &d, const char *name)
    {
        QTest::mouseClick(child<QAbstractButton>(d, name), Qt::LeftButton);
    }
    void type(TFrmPageSet &d, const char *name, const QString &keys)
    {
        QLineEdit *edit = child<QLineEdit>(d, name);
        // The click gives the edit focus, and selectAll makes the typed keys replace the old text.
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(PageSetDialog, ShowsTheDefaultsAndWritesEveryKeyOnOk)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "页面设置");
    EXPECT_EQ(d->size(), QSize(439, 305));
    auto *tabs = d->findChild<QTabWidget *>("PageControl1");
    EXPECT_EQ(tabs->tabText(0), " 页面 ");
    EXPECT_EQ(tabs->tabText(1), " 综合 ");
    EXPECT_TRUE(child<QRadioButton>(*d, "RadioBtnHX")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(*d, "RadioBtnZX")->isChecked());
    EXPECT_EQ(child<QSpinBox>(*d, "RzSpinUp")->value(), 10);
    EXPECT_EQ(child<QSpinBox>(*d, "RzSpinFooter")->value(), 6);
    EXPECT_TRUE(child<QCheckBox>(*d, "CheckBoxBorLine")->isChecked());
    EXPECT_EQ(child<QLineEdit>(*d, "TxtCaptionFont")->text(), "黑体");
    EXPECT_EQ(child<QLineEdit>(*d, "TxtContentSize")->text(), "10");
    EXPECT_EQ(child<QSpinBox>(*d, "RzSpinRowHeight")->value(), 21);
    EXPECT_EQ(child<QSpinBox>(*d, "RzSpinLineTwips")->minimum(), 1);

    click(*d, "BtnOK");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // OK writes every key of both sections, in this order, with a blank line between the sections.
    EXPECT_EQ(QString::fromUtf8(read()), QStringLiteral("[PageInfo]\nUp=10\nDown=6\nLeft=13\nRight=13\nHeader=13\nFooter=6\n"
                      "CenterHorzAlign=0\nCenterVertAlign=0\nOrientation=0\nBordersLine=1\n"
                      "ExtendPrint=1\nLineTwips=4\n\n"
                      "[ReportFormat]\nCaptionFont=黑体\nCaptionSize=14\nHeadFont=宋体\nHeadSize=10\n"
                      "ContentFont=宋体\nContentSize=10\nHeadRowHeight=21\nContentHeight=20\n"));
}

TEST_F(PageSetDialog, LoadsTheFileAndStoresTheUsersChanges)
{
    // An unknown section and a set of missing keys check that foreign data is kept and that
    // defaults fill the gaps.
    write("[Other]\nKeep=yes\n[PageInfo]\nUp=25\nOrientation=1\nCenterHorzAlign=1\nBordersLine=0\n"
          "LineTwips=0\n[ReportFormat]\nCaptionSize=12.5\nHeadRowHeight=30\n");
    {
        auto d = open();
        EXPECT_TRUE(child<QRadioButton>(*d, "RadioBtnZX")->isChecked());
        EXPECT_EQ(child<QSpinBox>(*d, "RzSpinUp")->value(), 25);
        EXPECT_TRUE(child<QCheckBox>(*d, "CheckBoxVA")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(*d, "CheckBoxBorLine")->isChecked());
        EXPECT_EQ(child<QSpinBox>(*d, "RzSpinLineTwips")->value(), 4); // 0 is no thickness
        EXPECT_EQ(child<QLineEdit>(*d, "TxtCaptionSize")->text(), "12.5");
        EXPECT_EQ(child<QSpinBox>(*d, "RzSpinRowHeight")->value(), 30);

        // Each change is the opposite of the loaded value, so the file must show the new values.
        click(*d, "RadioBtnHX");
        click(*d, "CheckBoxVA");
        d->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
        click(*d, "CheckBoxExtendPrint");
        // Letters never reach the size edit; digits and "." do.
        type(*d, "TxtHeadSize", "a1x1.5b");
        EXPECT_EQ(child<QLineEdit>(*d, "TxtHeadSize")->text(), "11.5");
        click(*d, "BtnOK");
    }
    IniFile saved;
    ASSERT_TRUE(saved.load(ini()));
    // The unknown section is written back unchanged.
    EXPECT_EQ(saved.value("Other", "Keep"), "yes");
    EXPECT_EQ(saved.value("PageInfo", "Orientation"), "0");
    EXPECT_EQ(saved.value("PageInfo", "CenterHorzAlign"), "0");
    EXPECT_EQ(saved.value("PageInfo", "BordersLine"), "0");
    EXPECT_EQ(saved.value("PageInfo", "ExtendPrint"), "0");
    // A loaded 0 became 4 and is stored as 4.
    EXPECT_EQ(saved.value("PageInfo", "LineTwips"), "4");
    EXPECT_EQ(saved.value("ReportFormat", "CaptionSize"), "12.5");
    EXPECT_EQ(saved.value("ReportFormat", "HeadSize"), "11.5");

    // Reopened, the dialog shows what was stored.
    auto again = open();
    EXPECT_FALSE(child<QCheckBox>(*again, "CheckBoxBorLine")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*again, "CheckBoxExtendPrint")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*again, "RadioBtnHX")->isChecked());
}

TEST_F(PageSetDialog, CancelLeavesTheFileAsItWas)
{
    // The comment line checks that Cancel leaves the file byte for byte.
    const QByteArray before = "; mine\n[PageInfo]\nUp=3\n";
    write(before);
    auto d = open();
    click(*d, "CheckBoxHA");
    child<QSpinBox>(*d, "RzSpinUp")->setValue(40);
    click(*d, "BtnCancel");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(QString::fromUtf8(read()), QString::fromUtf8(before));

    // No file: nothing is created either.
    QFile::remove(ini());
    auto fresh = open();
    click(*fresh, "BtnCancel");
    // Cancel with no file must not create one.
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(PageSetDialog, FontButtonsPutTheChosenFontIntoTheirRow)
{
    QFont seen;
    // The chooser is shared by all dialogs, so it is reset to empty at the end to keep later tests
    // from seeing it.
    TFrmPageSet::setFontChooser([&seen](const QFont &initial) -> std::optional<QFont> {
        seen = initial;
        QFont chosen(QStringLiteral("楷体"));
        chosen.setPointSize(16);
        return chosen;
    });
    auto d = open(1);
    type(*d, "TxtCaptionSize", "12.5");
    click(*d, "BtnChange1");
    // The chooser starts from the row's font name.
    EXPECT_EQ(seen.family(), "黑体");
    EXPECT_EQ(seen.pointSize(), 14); // not a whole size: the row's default
    EXPECT_EQ(child<QLineEdit>(*d, "TxtCaptionFont")->text(), "楷体");
    EXPECT_EQ(child<QLineEdit>(*d, "TxtCaptionSize")->text(), "16");

    // Returning nullopt behaves like a cancelled font choice: the row keeps its font.
    TFrmPageSet::setFontChooser([](const QFont &) -> std::optional<QFont> { return std::nullopt; });
    click(*d, "BtnChange3");
    EXPECT_EQ(child<QLineEdit>(*d, "TxtContentFont")->text(), "宋体");
    TFrmPageSet::setFontChooser({});
}

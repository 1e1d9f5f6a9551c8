// The printing commands of the main window reach the worksheet in front:
// Ctrl+P and 打印预览 with nothing to print, 页面设置 on the program's
// configuration file.

#include "app/tfrmmain.h"
#include "platform/inifile.h"
#include "reports/worksheetprint.h"
#include "windows/tfrmchild.h"
#include "windows/tfrmpageset.h"

#include "guitestenv.h"
#include "qtprinters.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>

using namespace tarvo;
using tarvo::test::MainWindowFixture;

namespace {

// Drives the print, print-preview and page-setup commands of the main window against a newly
// created worksheet. The fixture from guitestenv supplies the window, a recording prompter and a
// temporary folder holding the configuration file. Print and preview on an empty sheet must each
// report the "nothing to print" text. Page setup opens a modal TFrmPageSet, which a zero-delay
// timer confirms; the test then expects its values in the configuration file.
class PrintCommandsTest : public MainWindowFixture
{
};

TEST_F(PrintCommandsTest, MenuCommandsActOnTheActiveWorksheet)
{
    TFrmMain &w = makeWindow();
    w.show();
    // MenNewClick returns the new worksheet window; without one, the commands would have no active
    // worksheet to act on.
    ASSERT_NE(w.MenNewClick(), nullptr);
    EXPECT_EQ(w.command("MenPrint")->shortcut(), QKeySequence("Ctrl+P"));
    w.command("MenPrint")->trigger();
    w.command("TBBtnPreview")->trigger();
    // One prompt each from print and preview, both with the same text, makes two identical
    // entries.
    EXPECT_EQ(mPrompter.texts(), QStringList(2, kNothingToPrintText));

    bool seen = false;
    // The timer fires only once the page-setup dialog's modal loop is running, because trigger()
    // below blocks until the dialog closes.
    QTimer::singleShot(0, [&seen] {
        auto *d = qobject_cast<TFrmPageSet *>(QApplication::activeModalWidget());
        seen = d != nullptr;
        if (d)
            QTest::mouseClick(d->findChild<QAbstractButton *>("BtnOK"), Qt::LeftButton);
    });
    w.command("MenPageSet")->trigger();
    // A false value here means the modal widget was not a TFrmPageSet, or none appeared.
    EXPECT_TRUE(seen);
    IniFile ini;
    // The configuration file is read back from the fixture's temporary folder, so confirming with
    // OK must have written it.
    ASSERT_TRUE(ini.load(mDir.filePath(ProgramFolder::kConfigFileName)));
    EXPECT_EQ(ini.value("PageInfo", "Orientation"), "0");
    EXPECT_EQ(ini.value("ReportFormat", "ContentHeight"), "20");
}

} // namespace

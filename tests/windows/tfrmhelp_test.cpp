// The help window: its pages and printing the page that is shown.

#include "windows/tfrmhelp.h"

#include "windows/helptexts.h"

#include "qtprinters.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// The same helper as in the feedback test; the anonymous namespace keeps the two copies apart.
void ensureApp()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "windows_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace

TEST(HelpWindow, ThreeReadOnlyPagesOfTheBuiltInTexts)
{
    ensureApp();
    TFrmHelp help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("帮助"));
    EXPECT_EQ(help.size(), QSize(TFrmHelp::kWidth, TFrmHelp::kHeight));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    auto *pages = help.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    const struct {
        const char *memo;
        const char *caption;
        HelpPage page;
    } expected[] = {
        {"MemoHelp", "帮助(&H)", HelpPage::Help},
        {"MemoRule", "约定计算规则(&S)", HelpPage::Rules},
        {"MemoUpdate", "更新说明(&U)", HelpPage::Updates},
    };
    ASSERT_EQ(pages->count(), 3);
    // Each tab must hold the memo named in the same row of expected, with that caption, read-only,
    // and holding the built-in lines of its page.
    for (int i = 0; i < 3; ++i) {
        auto *memo = help.findChild<QPlainTextEdit *>(QString::fromLatin1(expected[i].memo));
        ASSERT_NE(memo, nullptr) << expected[i].memo;
        EXPECT_EQ(pages->widget(i), memo);
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(expected[i].caption));
        EXPECT_TRUE(memo->isReadOnly());
        // The memo's text split on '\n' must give exactly the lines of that page.
        EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')), helpPageLines(expected[i].page));
    }
    // Typing into a page changes nothing.
    auto *rules = help.findChild<QPlainTextEdit *>(QStringLiteral("MemoRule"));
    const QString before = rules->toPlainText();
    // Keys go to the viewport, the widget that receives input in a QPlainTextEdit.
    QTest::keyClicks(rules->viewport(), "abc");
    EXPECT_EQ(rules->toPlainText(), before);
    EXPECT_NE(help.findChild<QLabel *>(QStringLiteral("Label1")), nullptr);
}

TEST(HelpWindow, PrintPrintsThePageThatIsShown)
{
    ensureApp();
    TFrmHelp help;
    QStringList printed;
    int jobs = 0;
    // The print job is replaced, so no printer is used; the lambda records the lines and counts
    // the calls, ignoring the font.
    help.setPrintJob([&](const QStringList &lines, const QFont &) {
        printed = lines;
        ++jobs;
    });
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    auto *tabs = help.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->tabBar();
    auto *print = help.findChild<QPushButton *>(QStringLiteral("BtnPrint"));

    // Clicking the centre of tab 1 selects the rules page, as a user would.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTest::mouseClick(print, Qt::LeftButton);
    // One click gives exactly one job.
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(printed, helpPageLines(HelpPage::Rules));

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(printed, helpPageLines(HelpPage::Updates));

    // Close only hides the window; the object stays alive until the end of the test.
    QTest::mouseClick(help.findChild<QPushButton *>(QStringLiteral("BtnClose")), Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
}

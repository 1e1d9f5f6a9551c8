// The help menu's windows as the main window opens them.

#include "guitestenv.h"

#include "settings/settings.h"
#include "windows/taboutbox.h"
#include "windows/tfrmadvice.h"
#include "windows/tfrmhelp.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace tarvo::test {
namespace {

using HelpMenuTest = MainWindowFixture;

// Runs `inspect` on the modal dialog the command opens, then closes it.
template <typename D, typename F>
void withModal(TFrmMain &w, const char *command, F inspect)
{
    // Set only when the modal widget is a D, so the caller's check fails for a missing dialog or
    // one of the wrong type.
    bool seen = false;
    // The zero timer fires inside the modal loop that trigger() starts, so the dialog is inspected
    // while trigger() is still blocking.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog) {
            inspect(*dialog);
            dialog->reject();
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    w.command(QString::fromLatin1(command))->trigger();
    EXPECT_TRUE(seen) << command;
}

TEST_F(HelpMenuTest, HelpOpensOnceAndIsRestoredWhenMinimised)
{
    TFrmMain &w = makeWindow();
    w.show();
    w.command(QStringLiteral("MenHelp"))->trigger();
    // singleWindow gives a guarded pointer: it turns null once the window is deleted, which the
    // last check relies on.
    auto *help = qobject_cast<TFrmHelp *>(w.singleWindow(TFrmMain::SingleWindow::Help).data());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->showMinimized();
    // A second trigger restores the minimised window and creates no second one.
    w.command(QStringLiteral("MenHelp"))->trigger();
    EXPECT_EQ(w.singleWindow(TFrmMain::SingleWindow::Help).data(), help);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_EQ(w.findChildren<TFrmHelp *>().size(), 1);

    QTest::mouseClick(help->findChild<QPushButton *>(QStringLiteral("BtnClose")), Qt::LeftButton);
    // The window is deleted later, by event; settle runs that deletion so the guarded pointer
    // clears.
    settle();
    EXPECT_TRUE(w.singleWindow(TFrmMain::SingleWindow::Help).isNull());
}

TEST_F(HelpMenuTest, AboutShowsProductAndVersion)
{
    TFrmMain &w = makeWindow();
    w.show();
    withModal<TAboutBox>(w, "MenAbout", [](TAboutBox &about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Tarvo工程量计算稿"));
        EXPECT_EQ(about.size(), QSize(TAboutBox::kWidth, TAboutBox::kHeight));
        EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("ProductName"))->text(),
                  QStringLiteral("Tarvo工程量计算稿 V2.25"));
        auto *info = about.findChild<QPlainTextEdit *>(QStringLiteral("MemoInfo"));
        EXPECT_EQ(info->toPlainText(), QStringLiteral("\n软件版本：V2.25"));
        EXPECT_TRUE(info->isReadOnly());
        EXPECT_EQ(about.findChild<QPushButton *>(QStringLiteral("OKButton"))->text(), QStringLiteral("关闭(&C)"));
    });
    settle();
    // After reject the about box is deleted once posted events run, so no instance is left under
    // the main window.
    EXPECT_TRUE(w.findChildren<TAboutBox *>().isEmpty());
}

TEST_F(HelpMenuTest, FeedbackUsesTheConfiguredAddress)
{
    // The ini text is written to the program folder before the window is built, so the settings
    // read at start-up carry this address.
    TFrmMain &w = makeWindow("[System]\nFeedbackUrl=http://127.0.0.1:1/Advice/Message.asp\n");
    w.show();
    EXPECT_EQ(Settings::instance().feedbackUrl, QStringLiteral("http://127.0.0.1:1/Advice/Message.asp"));
    withModal<TFrmAdvice>(w, "MenAdvice", [](TFrmAdvice &advice) {
        EXPECT_EQ(advice.windowTitle(), QStringLiteral("意见反馈"));
        EXPECT_EQ(advice.size(), QSize(TFrmAdvice::kWidth, TFrmAdvice::kHeight));
    });
    settle();
    EXPECT_TRUE(w.findChildren<TFrmAdvice *>().isEmpty());
}

} // namespace
} // namespace tarvo::test

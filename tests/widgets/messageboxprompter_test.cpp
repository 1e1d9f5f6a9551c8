/*
 * Tests MessageBoxPrompter in two ways: a table of prompt kinds is checked against the title,
 * icon, sorted button texts, escape button and text of each box that createBox returns, and a
 * timer answers live modal boxes so that the blocking prompt calls can return. AppEnvironment
 * creates the single QApplication before any test runs and deletes it after all of them.
 * clickWhenShown parents its timer to that application, so it depends on SetUp having already run.
 */
#include "widgets/messageboxprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// One application for the whole run, deleted before the program ends.
class AppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // These are static because QApplication keeps referring to argc and argv for as long as it
        // exists, so they must outlive SetUp.
        static int argc = 1;
        static char name[] = "platform_widgets_tests";
        static char *argv[] = {name, nullptr};
        sApp = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete sApp;
        sApp = nullptr;
    }
    static QApplication *sApp;
};

QApplication *AppEnvironment::sApp = nullptr;

[[maybe_unused]] const testing::Environment *const kApp =
    testing::AddGlobalTestEnvironment(new AppEnvironment);

// The texts are sorted so the comparison does not depend on button layout order. For example, a
// yes/no box always gives {"否", "是"}.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *b : box.buttons())
        texts.append(b->text());
    texts.sort();
    return texts;
}

// Clicks the button with the given text in the next message box that opens,
// and closes any box it cannot handle, so no test waits on a modal box.
void clickWhenShown(const QString &buttonText, QString *seenTitle)
{
    auto *timer = new QTimer(AppEnvironment::sApp);
    // The timer polls every 10 ms because the box only exists once the prompt call has started its
    // own modal loop. Ticks before that find no active modal widget and simply return.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, buttonText, seenTitle] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // deleteLater is used instead of delete because this lambda is running inside the timer's
        // own timeout. stop() keeps it from firing again before the deletion happens.
        timer->deleteLater();
        timer->stop();
        *seenTitle = box->windowTitle();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        // No button has the wanted text, so the box ends with -1, the same code that answerFor
        // maps for a box closed without a button.
        box->done(-1);
    });
    timer->start(10);
}

} // namespace

TEST(MessageBoxPrompter, BoxesHaveTheCaptionIconAndChineseButtons)
{
    QApplication::setApplicationDisplayName("Tarvo工程量计算稿");
    struct Case {
        PromptKind kind;
        QString title;
        QMessageBox::Icon icon;
        QStringList buttons;
        QMessageBox::StandardButton escape;
    };
    const Case cases[] = {
        {PromptKind::Information, "提示", QMessageBox::Information, {"确定"}, QMessageBox::Ok},
        {PromptKind::Plain, "Tarvo工程量计算稿", QMessageBox::NoIcon, {"确定"}, QMessageBox::Ok},
        {PromptKind::YesNo, "提示", QMessageBox::Information, {"否", "是"}, QMessageBox::No},
        {PromptKind::YesNoCancel, "提示", QMessageBox::Information, {"取消", "否", "是"}, QMessageBox::Cancel},
    };
    for (const Case &c : cases) {
        // The "\r" in the input must come back as "\n", and the <b> tag must stay literal because
        // the box uses plain text.
        const auto box = MessageBoxPrompter::createBox(c.kind, "第一行\r第二行 <b>x</b>");
        EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(buttonTexts(*box), c.buttons);
        EXPECT_EQ(box->escapeButton(), box->button(c.escape));
        EXPECT_EQ(box->text(), "第一行\n第二行 <b>x</b>");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
}

TEST(MessageBoxPrompter, ReturnsTheButtonClicked)
{
    MessageBoxPrompter prompter;
    QString title;

    // The click is armed before the call because askYesNoCancel blocks until the box has been
    // answered.
    clickWhenShown("否", &title);
    EXPECT_EQ(prompter.askYesNoCancel("保存修改吗？"), PromptAnswer::No);
    EXPECT_EQ(title, "提示");

    clickWhenShown("取消", &title);
    EXPECT_EQ(prompter.askYesNoCancel("保存修改吗？"), PromptAnswer::Cancel);

    clickWhenShown("是", &title);
    EXPECT_EQ(prompter.askYesNo("删除吗？"), PromptAnswer::Yes);

    clickWhenShown("确定", &title);
    prompter.information("完成");
    EXPECT_EQ(title, "提示");

    // Closed without a button: the answer that changes nothing.
    EXPECT_EQ(MessageBoxPrompter::answerFor(PromptKind::YesNo, -1), PromptAnswer::No);
    EXPECT_EQ(MessageBoxPrompter::answerFor(PromptKind::YesNoCancel, -1), PromptAnswer::Cancel);
}

// The feedback dialog, driven by typing and clicking, against a local server.

#include "windows/tfrmadvice.h"

#include "platform/prompter.h"

#include "localhttpserver.h"
#include "qtprinters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace tarvo;
using tarvo::test::LocalHttpServer;

namespace {

// Creates the application only if none exists yet; it is never deleted, so it lasts for the rest
// of the run.
void ensureApp()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "windows_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Types text as the keyboard and input method would: Latin by keys, the
// rest committed by the input method.
void type(QWidget *field, const QString &text)
{
    for (QChar ch : text) {
        // QTest key clicks take a char, so only ASCII goes through keys. For example, "张三 "
        // arrives as two input-method commits and then one key click for the space.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(field, ch.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QCoreApplication::sendEvent(field, &commit);
        }
    }
}

class AdviceTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureApp(); }

    // A short timeout only where the server is meant never to answer.
    std::unique_ptr<TFrmAdvice> open(const QString &address, int timeoutMs = 10000)
    {
        // The timeout is set before the dialog is shown, so it is already in force for the first
        // send.
        auto dialog = std::make_unique<TFrmAdvice>(address);
        dialog->setTimeout(timeoutMs);
        dialog->show();
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    template <typename W>
    static W *get(QWidget &d, const char *name)
    {
        // A missing widget is recorded as a failure under its name, but nullptr is still returned
        // to the caller.
        W *w = d.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Fills the three fields; lines of the memo are typed with Enter between.
    static void fill(QWidget &d, const QString &name, const QString &email, const QStringList &memo)
    {
        type(get<QLineEdit>(d, "TxtName"), name);
        type(get<QLineEdit>(d, "TxtEmail"), email);
        auto *text = get<QPlainTextEdit>(d, "MemoIdea");
        // Enter goes between lines, so {"墙&窗=2", "second"} reaches the server as one value joined
        // by "\r\n".
        for (int i = 0; i < memo.size(); ++i) {
            if (i > 0)
                QTest::keyClick(text, Qt::Key_Return);
            type(text, memo[i]);
        }
    }
    static void send(QWidget &d) { QTest::mouseClick(get<QPushButton>(d, "BtnSend"), Qt::LeftButton); }
    // Sends and waits until the answer is in.
    void sendAndWait(TFrmAdvice &d)
    {
        send(d);
        // Right after the click, the dialog must be sending with its send button disabled; the
        // wait then allows up to 20 seconds for the answer.
        EXPECT_TRUE(d.isSending());
        EXPECT_FALSE(get<QPushButton>(d, "BtnSend")->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isSending(); }, 20000));
    }

    ScriptedPrompter mPrompter;
    PrompterScope mScope{mPrompter};
};

} // namespace

TEST_F(AdviceTest, ChecksRunInOrderAndTheFirstFaultKeepsTheFocus)
{
    struct Case {
        const char *name;
        const char *email;
        const char *memo;
        const char *message;
        const char *focus;
    };
    // Each case passes every earlier check and fails exactly one, which shows the order of the
    // checks. Port 1 is never reached, because isSending stays false.
    const Case cases[] = {
        {"   ", "", "", "\"姓名\"不能为空，请重新输入？", "TxtName"},
        {"Li", "  ", "x", "\"Email\"不能为空，请重新输入？", "TxtEmail"},
        {"Li", "abc", "x", "您输入的\"Email\"无效，请重新输入？", "TxtEmail"},
        {"Li", "a@", "   ", "意见或建议\"不能为空，请重新输入？", "MemoIdea"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        mPrompter.clear();
        auto d = open(QStringLiteral("http://127.0.0.1:1/"));
        fill(*d, QString::fromUtf8(c.name), QString::fromUtf8(c.email), {QString::fromUtf8(c.memo)});
        send(*d);
        EXPECT_EQ(mPrompter.texts(), QStringList{QString::fromUtf8(c.message)});
        // Focus ends on the field named in the first failed check.
        EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_FALSE(d->isSending());
        EXPECT_TRUE(d->isVisible());
    }
}

TEST_F(AdviceTest, ASuccessfulPostSendsTheThreeFieldsThanksAndCloses)
{
    LocalHttpServer server(200);
    auto d = open(server.url().toString());
    // The trailing space in the name must survive the post, as checked below.
    fill(*d, QStringLiteral("张三 "), QStringLiteral("a@"), {QStringLiteral("墙&窗=2"), QStringLiteral("second")});
    sendAndWait(*d);

    EXPECT_EQ(mPrompter.texts(), QStringList{TFrmAdvice::kSentText});
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(server.requests().size(), 1);
    QByteArray body = server.requests().first().body;
    // The form body encodes spaces as '+', which QUrlQuery keeps literal, so they are turned back
    // into spaces first. A real '+' in a value arrives as %2B and is not affected.
    const QUrlQuery form(QString::fromLatin1(body.replace('+', ' ')));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("Name"), QUrl::FullyDecoded), QStringLiteral("张三 "));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("Email"), QUrl::FullyDecoded), QStringLiteral("a@"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("sMemo"), QUrl::FullyDecoded), QStringLiteral("墙&窗=2\r\nsecond"));
    // Nothing besides the three fields is posted.
    EXPECT_EQ(form.queryItems().size(), 3);
}

TEST_F(AdviceTest, AFailedPostNamesTheCauseAndKeepsWhatWasTyped)
{
    LocalHttpServer failing(500);
    // The test treats a server built with 0 as one that never answers.
    LocalHttpServer silent(0);
    struct Case {
        QString address;
        QString cause; // a part of the message
        int timeoutMs = 10000;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("还没有设置意见反馈网址")},
        {QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("只能使用http或https网址")},
        {failing.url().toString(), QStringLiteral("服务器回答 500")},
        {silent.url().toString(), QStringLiteral("1秒内没有响应"), 300},
        {LocalHttpServer::refusingUrl().toString(), QStringLiteral("请检查网络连接")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        mPrompter.clear();
        auto d = open(c.address, c.timeoutMs);
        fill(*d, QStringLiteral("Li"), QStringLiteral("li@x.cn"), {QStringLiteral("意见")});
        sendAndWait(*d);
        ASSERT_EQ(mPrompter.texts().size(), 1);
        // The check needs only a part of the message; the full text is printed if it is missing.
        EXPECT_TRUE(mPrompter.texts().first().contains(c.cause)) << mPrompter.texts().first().toStdString();
        // After any failure the dialog stays open, sending is allowed again, and the typed text is
        // kept.
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(get<QPushButton>(*d, "BtnSend")->isEnabled());
        EXPECT_EQ(get<QLineEdit>(*d, "TxtName")->text(), QStringLiteral("Li"));
        EXPECT_EQ(get<QPlainTextEdit>(*d, "MemoIdea")->toPlainText(), QStringLiteral("意见"));
    }
}

TEST_F(AdviceTest, ClosingWhileSendingAbandonsThePost)
{
    LocalHttpServer silent(0);
    auto d = open(silent.url().toString());
    fill(*d, QStringLiteral("Li"), QStringLiteral("li@x.cn"), {QStringLiteral("x")});
    send(*d);
    ASSERT_TRUE(d->isSending());
    // Cancel is clicked while the post is still outstanding.
    QTest::mouseClick(get<QPushButton>(*d, "BtnCancel"), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->isSending());
    // Events are processed so that any late reply or timeout is delivered before checking that no
    // message appeared.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mPrompter.texts().isEmpty());
}

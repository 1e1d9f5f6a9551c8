/*
 * Drives FormPost against a local HTTP server and checks the FormPostResult that its finished()
 * signal carries. The post() helper sends once and waits on a QSignalSpy for exactly one
 * finished(). It also checks that isRunning() is true as soon as send() returns and false once the
 * result has come. Rejected addresses go through the same helper, so even those results arrive
 * later through the signal rather than during send(). The last test shows that a second send() or
 * an abort() withdraws the pending post, so no stale result is ever delivered.
 */
#include "platform/formpost.h"

#include "localhttpserver.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::LocalHttpServer;
using Outcome = FormPostResult::Outcome;

namespace {

// Posts and waits for the one finished() signal.
FormPostResult post(const QString &address, const FormFields &fields, int timeoutMs = 10000)
{
    FormPost sender;
    QSignalSpy spy(&sender, &FormPost::finished);
    sender.send(address, fields, timeoutMs);
    EXPECT_TRUE(sender.isRunning());
    // The spy waits 15 s, longer than the default 10 s send timeout, so a Timeout outcome still
    // arrives before the wait gives up.
    EXPECT_TRUE(spy.wait(15000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(sender.isRunning());
    // If no signal came, a default result is returned so the caller's outcome checks fail, rather
    // than takeFirst() running on an empty spy.
    if (spy.isEmpty())
        return {};
    return spy.takeFirst().at(0).value<FormPostResult>();
}

// The values hold text that form encoding must escape: a space and non-ASCII text, a '+', and '&',
// '=', '%' and CRLF. The memo embeds "&Submit=1", so a missing escape would show up as an extra
// field.
const FormFields kFields = {
    {QStringLiteral("Name"), QStringLiteral("张 三")},
    {QStringLiteral("Email"), QStringLiteral("a+b@x.cn")},
    {QStringLiteral("sMemo"), QStringLiteral("第一行&Submit=1\r\n100% 好")},
};

} // namespace

TEST(FormPost, ServerAnswersSuccessWithTheFieldsFormEncoded)
{
    LocalHttpServer server(200);
    ASSERT_TRUE(server.listening());
    const FormPostResult result = post(server.url().toString(), kFields);
    EXPECT_EQ(result.outcome, Outcome::Sent);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_TRUE(result.ok());

    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests().first();
    EXPECT_EQ(request.requestLine, QByteArray("POST /Advice/Message.asp HTTP/1.1"));
    EXPECT_TRUE(request.headers.contains("content-type: application/x-www-form-urlencoded"));
    // Each value decodes back whole: "&", "=", "+", "%" and line breaks in a
    // field add no field of their own.
    QByteArray body = request.body;
    // Form encoding writes a space as '+', and QUrlQuery does not turn '+' back into a space, so
    // it is replaced first. A literal '+' must therefore have been sent as %2B, or the Email value
    // would come back altered.
    body.replace('+', ' ');
    const QUrlQuery query(QString::fromLatin1(body));
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Exactly three items, with names and values in the order of kFields, so nothing was split,
    // merged or reordered.
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].first, kFields[i].first);
        EXPECT_EQ(items[i].second, kFields[i].second) << i;
    }
}

TEST(FormPost, FailuresNameTheirCause)
{
    LocalHttpServer failing(500);
    // As the checks below show, a server built with status 0 records the request but never answers
    // in time.
    LocalHttpServer silent(0);
    ASSERT_TRUE(failing.listening() && silent.listening());

    FormPostResult result = post(failing.url().toString(), kFields);
    EXPECT_EQ(result.outcome, Outcome::ServerError);
    EXPECT_EQ(result.httpStatus, 500);

    // A 200 ms timeout keeps the wait short, and the request still reached the server, so Timeout
    // is told apart from NoConnection.
    result = post(silent.url().toString(), kFields, 200);
    EXPECT_EQ(result.outcome, Outcome::Timeout);
    EXPECT_EQ(silent.requests().size(), 1);

    result = post(LocalHttpServer::refusingUrl().toString(), kFields);
    EXPECT_EQ(result.outcome, Outcome::NoConnection);
    EXPECT_FALSE(result.detail.isEmpty());
}

TEST(FormPost, OnlyHttpAndHttpsAddressesAreUsed)
{
    struct Case {
        const char *address;
        Outcome outcome;
    };
    const Case cases[] = {
        {"", Outcome::NoAddress},
        {"   ", Outcome::NoAddress},
        {"ftp://127.0.0.1/x", Outcome::BadAddress},
        {"file:///etc/passwd", Outcome::BadAddress},
        {"127.0.0.1/Advice", Outcome::BadAddress},
        {"http://", Outcome::BadAddress},
    };
    for (const Case &c : cases) {
        const FormPostResult result = post(QString::fromLatin1(c.address), kFields);
        EXPECT_EQ(result.outcome, c.outcome) << c.address;
    }
}

TEST(FormPost, AbortAndANewSendCancelWithoutASignal)
{
    LocalHttpServer silent(0);
    LocalHttpServer ok(204);
    FormPost sender;
    QSignalSpy spy(&sender, &FormPost::finished);
    sender.send(silent.url().toString(), kFields);
    // Only one finished() follows, and it carries the 204 answer as Sent, so the silent first post
    // produced no result.
    sender.send(ok.url().toString(), kFields); // replaces the first post
    ASSERT_TRUE(spy.wait(15000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).value<FormPostResult>().outcome, Outcome::Sent);

    // An empty address still queues a NoAddress result, and abort() must withdraw it. Processing
    // events afterwards delivers nothing: the spy was emptied by takeFirst() and stays at 0.
    sender.send(QString(), kFields);
    sender.abort();
    EXPECT_FALSE(sender.isRunning());
    QCoreApplication::processEvents(); // the queued result would come here
    EXPECT_EQ(spy.count(), 0);
}

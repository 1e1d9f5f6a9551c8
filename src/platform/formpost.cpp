/*
 * Sends one form POST through a QNetworkAccessManager and reports a single FormPostResult. send()
 * validates the address, starts the reply and a single-shot timer; the timer aborts a late reply,
 * and replyFinished classifies how it ended. Address errors skip the network and arrive through
 * finishLater as a queued call. abort() bumps mGeneration so a queued result that is still waiting
 * is dropped. mReply and mPendingResult together say whether a post is running.
 */
#include "platform/formpost.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace tarvo {

FormPost::FormPost(QObject *parent)
    : QObject(parent)
    , mNetwork(new QNetworkAccessManager(this))
    , mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, [this] {
        if (!mReply)
            return;
        // Set before abort() so replyFinished reports Timeout instead of NoConnection.
        mTimedOut = true;
        mReply->abort(); // finished() follows with OperationCanceledError
    });
}

FormPost::~FormPost()
{
    abort();
}

bool FormPost::isUsableAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QByteArray FormPost::encode(const FormFields &fields)
{
    // A literal "%" is encoded as "%25" first, so every "%20" left is a blank.
    auto part = [](const QString &text) {
        // Example: "a b&c" becomes "a+b%26c".
        return text.toUtf8().toPercentEncoding().replace("%20", "+");
    };
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += part(name) + '=' + part(value);
    }
    return body;
}

bool FormPost::isRunning() const
{
    return !mReply.isNull() || mPendingResult;
}

void FormPost::abort()
{
    // A result queued by finishLater compares this counter and drops itself when it changed.
    ++mGeneration;
    mPendingResult = false;
    mTimer->stop();
    if (QNetworkReply *reply = mReply.data()) {
        mReply = nullptr;
        // Disconnected first so the finished() that abort() triggers never reaches replyFinished.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void FormPost::finishLater(const FormPostResult &result)
{
    mPendingResult = true;
    const quint64 generation = mGeneration;
    QMetaObject::invokeMethod(this, [this, result, generation] {
        if (generation != mGeneration)
            return;
        mPendingResult = false;
        emit finished(result);
    }, Qt::QueuedConnection);
}

void FormPost::send(const QString &address, const FormFields &fields, int timeoutMs)
{
    // Cancels any running post without a signal before starting the new one.
    abort();
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        finishLater({FormPostResult::Outcome::NoAddress, 0, QString()});
        return;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isUsableAddress(url)) {
        finishLater({FormPostResult::Outcome::BadAddress, 0, trimmed});
        return;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    mTimedOut = false;
    mReply = mNetwork->post(request, encode(fields));
    connect(mReply.data(), &QNetworkReply::finished, this, &FormPost::replyFinished);
    // A zero or negative timeout becomes 1 ms.
    mTimer->start(std::max(1, timeoutMs));
}

void FormPost::replyFinished()
{
    QNetworkReply *reply = mReply.data();
    if (!reply)
        return;
    // Cleared before emitting so isRunning() is false in the receiver's slot and a send() there
    // starts afresh; deleteLater because this runs inside the reply's own signal.
    mReply = nullptr;
    mTimer->stop();
    reply->deleteLater();

    FormPostResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.httpStatus = status.isValid() ? status.toInt() : 0;
    result.detail = reply->errorString();
    // Order matters: the timer's abort also sets an error, so Timeout is checked first; a 404
    // counts as ServerError although the reply carries an error; a reply with no status and no
    // error still counts as NoConnection.
    if (mTimedOut)
        result.outcome = FormPostResult::Outcome::Timeout;
    else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299))
        result.outcome = FormPostResult::Outcome::ServerError;
    else if (reply->error() != QNetworkReply::NoError || result.httpStatus == 0)
        result.outcome = FormPostResult::Outcome::NoConnection;
    else
        result.outcome = FormPostResult::Outcome::Sent;
    if (result.ok())
        result.detail.clear();
    emit finished(result);
}

} // namespace tarvo

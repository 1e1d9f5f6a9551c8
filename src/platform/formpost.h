#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace tarvo {

// How a form post ended. Only Sent means the server took the fields: it
// answered with a 2xx status (after following redirects that do not go from
// https to http).
struct FormPostResult {
    enum class Outcome {
        Sent,         // a 2xx answer
        NoAddress,    // the address is empty
        BadAddress,   // not an http or https address with a host
        NoConnection, // no answer: refused, unknown host, broken transfer, TLS
        Timeout,      // no complete answer within the time allowed
        ServerError,  // an answer other than 2xx
    };
    Outcome outcome = Outcome::NoAddress;
    int httpStatus = 0; // the status the server answered with, 0 when none
    QString detail;     // the network layer's description, for messages

    bool ok() const { return outcome == Outcome::Sent; }
};

using FormFields = QList<QPair<QString, QString>>;

// Posts form fields to a web address the way a browser submits a form:
// method POST, body application/x-www-form-urlencoded in UTF-8, so no field
// text can change the shape of the request.
//
// send() never blocks: the outcome arrives once through finished(), also for
// an unusable address (then without touching the network, on the next turn
// of the event loop). One post at a time; send() while one runs, abort() and
// destroying the object cancel the running post without a finished() signal.
//
// TLS certificates are checked as the system's defaults say; a peer that
// fails the check gives NoConnection.
class FormPost : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit FormPost(QObject *parent = nullptr);
    ~FormPost() override;

    // Starts posting fields (in order) to address; the whole exchange must
    // end within timeoutMs milliseconds.
    void send(const QString &address, const FormFields &fields,
              int timeoutMs = kDefaultTimeoutMs);
    bool isRunning() const;
    void abort();

    // True for an http or https address with a host name.
    static bool isUsableAddress(const QUrl &url);
    // name=value pairs joined by "&", both percent-encoded from UTF-8 with
    // blanks as "+".
    static QByteArray encode(const FormFields &fields);

signals:
    void finished(const tarvo::FormPostResult &result);

private:
    void replyFinished();
    void finishLater(const FormPostResult &result);

    QNetworkAccessManager *mNetwork;
    QTimer *mTimer;
    QPointer<QNetworkReply> mReply;
    bool mTimedOut = false;
    bool mPendingResult = false;
    quint64 mGeneration = 0;
};

} // namespace tarvo

Q_DECLARE_METATYPE(tarvo::FormPostResult)

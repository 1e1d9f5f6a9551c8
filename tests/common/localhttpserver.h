#pragma once

// A one-file HTTP server on 127.0.0.1 for tests of code that posts to the web.
// It reads each request (headers and a Content-Length body) and answers with
// the configured status, or never answers when the status is 0.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tarvo::test {

struct ReceivedRequest {
    QByteArray requestLine; // "POST /path HTTP/1.1"
    QByteArray headers;     // the header lines, lower-cased
    QByteArray body;
};

class LocalHttpServer : public QObject
{
public:
    explicit LocalHttpServer(int status = 200)
        : mStatus(status)
    {
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
        mServer.listen(QHostAddress::LocalHost);
    }

    bool listening() const { return mServer.isListening(); }
    QUrl url(const QString &path = QStringLiteral("/Advice/Message.asp")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path));
    }
    const QList<ReceivedRequest> &requests() const { return mRequests; }

    // An address on which nothing listens: a port just released.
    static QUrl refusingUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = mBuffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const qsizetype lineEnd = head.indexOf("\r\n");
        ReceivedRequest request;
        request.requestLine = head.left(lineEnd < 0 ? head.size() : lineEnd);
        request.headers = lineEnd < 0 ? QByteArray() : head.mid(lineEnd + 2).toLower();
        qsizetype length = 0;
        for (const QByteArray &line : request.headers.split('\n')) {
            if (line.startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() - end - 4 < length)
            return;
        request.body = buffer.mid(end + 4, length);
        mBuffers.remove(socket);
        mRequests.append(request);
        if (mStatus == 0)
            return; // keeps the connection open and silent
        const QByteArray text = "answer";
        socket->write("HTTP/1.1 " + QByteArray::number(mStatus) + " Status\r\n"
                      "Content-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(text.size()) + "\r\n\r\n" + text);
        socket->disconnectFromHost();
    }

    QTcpServer mServer;
    int mStatus;
    QHash<QTcpSocket *, QByteArray> mBuffers;
    QList<ReceivedRequest> mRequests;
};

} // namespace tarvo::test

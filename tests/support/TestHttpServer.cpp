/*
 * Gathers what each connection sends until the blank line that ends the headers, records the
 * request and asks the handler for a reply, which respond() writes with the fault it calls for, if
 * it has one. It all runs in slots on the event loop, so a test that blocks without turning the
 * loop gets no answer.
 */
#include "TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    m_handler = [](const Request &) { return json(200, "[]"); };
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TestHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QByteArray TestHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + QByteArray::number(port()) + "/api/";
}

TestHttpServer::Reply TestHttpServer::json(int status, const QByteArray &body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

void TestHttpServer::serve(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    // The separator is four bytes long; what came after it stays in the buffer for the next read.
    socket->setProperty("buffer", buffer.mid(end + 4));
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');

    Request request;
    request.method = parts.value(0);
    request.target = parts.value(1);
    const qsizetype question = request.target.indexOf('?');
    // "/api/a?b=1" gives the path "/api/a" and the query "b=1"; without a question mark the query
    // is empty.
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    m_requests.append(request);
    emit requestReceived();

    const Reply reply = m_handler(request);
    if (reply.hang)
        return;
    if (reply.delayMs > 0) {
        // The client may hang up during the delay, and its socket is then deleted; the guard turns
        // null and the reply is dropped.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guarded, reply] {
            if (guarded)
                respond(guarded, reply);
        });
        return;
    }
    respond(socket, reply);
}

void TestHttpServer::respond(QTcpSocket *socket, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Test\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    // A body of 10 bytes with a declaredLength of 100 leaves the client waiting for 90 bytes more;
    // 0 counts as a length to declare, as only negative values mean the real size.
    if (reply.sendLength)
        head += "Content-Length: "
                + QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size())
                + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.headersThenSilence)
        return;
    if (reply.resetMidBody) {
        socket->write(reply.body.left(reply.body.size() / 2));
        // abort() throws away what is still in the socket's buffer, so the headers and the half
        // body are pushed out first.
        socket->flush();
        socket->abort();
        return;
    }
    if (reply.dripIntervalMs > 0) {
        // The timer is the socket's child and stops with it. The connection closes one tick after
        // the last byte: 3 bytes at 10 ms go out at 10, 20 and 30, and the close comes at 40.
        auto *drip = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body = reply.body] {
            if (*sent >= body.size()) {
                drip->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        drip->start(reply.dripIntervalMs);
        return;
    }
    socket->write(reply.body);
    socket->disconnectFromHost();
}

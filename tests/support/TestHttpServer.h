#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: every request is recorded, and a handler picks
// the reply, which can also be a delay, a hang (the connection stays open, nothing is sent) or
// a body larger than it says.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        QByteArray path;
        QByteArray query;
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;
        bool hang = false;
        // Without Content-Length, the body ends with the connection.
        bool sendLength = true;
        // Broken on purpose: the headers and then nothing, the body one byte per interval, or
        // the connection reset halfway through the body.
        bool headersThenSilence = false;
        int dripIntervalMs = 0;
        bool resetMidBody = false;
        // A Content-Length other than the body's size (-1: the body's size).
        qint64 declaredLength = -1;
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit TestHttpServer(QObject *parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/api/"
    QByteArray baseUrl() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    static Reply json(int status, const QByteArray &body);

signals:
    void requestReceived();

private:
    void serve(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
};

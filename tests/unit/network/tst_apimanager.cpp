/*
 * Drives APIManager over real loopback connections and checks what its completions receive: the
 * JSON or an error kind, the status text, the thread and the number of calls. A helper starts a
 * request and returns a shared record, which the test then polls while the event loop runs. Most
 * tests script a shared in-process HTTP server through a handler, while others use a refused port,
 * a server that drops connections or a streaming server on its own thread. Service address,
 * timeout and reply limit are process-wide settings, so they must be set before a request is sent,
 * and they are reset before every test row.
 */
#include "models/Json.h"
#include "network/APIManager.h"
#include "platform/AppSettings.h"
#include "platform/NetworkAccess.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives failure messages a readable kind. There is no default label, so a compiler with switch
// warnings can point out a kind added later without a text; a value outside the listed ones falls
// through to the last return.
QString kindName(APIError::Kind kind)
{
    switch (kind) {
    case APIError::Kind::Transport:
        return u"Transport"_s;
    case APIError::Kind::TimedOut:
        return u"TimedOut"_s;
    case APIError::Kind::TooLarge:
        return u"TooLarge"_s;
    case APIError::Kind::NotJson:
        return u"NotJson"_s;
    }
    return u"unknown kind"_s;
}

// What one call handed to its completion, as texts so a failing row prints what came back.
struct Outcome
{
    // A counter rather than a flag, so that a completion delivered twice shows up as 2 instead of
    // looking like a single one.
    int calls = 0;
    bool ranInsideRequest = false;
    bool offMainThread = false;
    // Starts as a text that no completion produces, which keeps "never called" apart from "called
    // without a value".
    QString json = u"not called"_s;  // "none" or the compact JSON text
    QString error = u"not called"_s; // "none" or the kind
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString status;
    QString fourth;
};

// Starts a request and returns at once with the record that the completion will fill in. The
// record is shared with the callback, so it stays valid if the completion comes after the test
// function has already returned on a failure.
std::shared_ptr<Outcome> send(const QString &path, const QVariantMap &parameters = {})
{
    auto outcome = std::make_shared<Outcome>();
    // Stays true while request() is on the stack. It lives on the heap because the callback reads
    // it after this function has returned, when a local variable would be gone.
    auto inside = std::make_shared<bool>(true);
    APIManager::request(
        path, parameters,
        [outcome, inside](const std::optional<QJsonValue> &json, const std::optional<APIError> &error,
                          const QString &status, const QString &unused) {
            ++outcome->calls;
            // Or-ed with the earlier value, as is the thread flag below, so one bad call stays
            // recorded even if a later call behaves.
            outcome->ranInsideRequest = outcome->ranInsideRequest || *inside;
            outcome->offMainThread =
                outcome->offMainThread || QThread::currentThread() != QCoreApplication::instance()->thread();
            // JSON and error are recorded independently because both can be absent: a 404 with a
            // valid JSON body ends with neither, and its status text alone tells the caller what
            // happened.
            if (json) {
                // The value is turned back into compact text so rows can compare strings;
                // whitespace from the wire is therefore lost, and {"a": 1} is compared as {"a":1}.
                const std::optional<QByteArray> text = Json::toCompactBytes(*json);
                outcome->json = text ? QString::fromUtf8(*text) : u"undefined value"_s;
            } else {
                outcome->json = u"none"_s;
            }
            outcome->error = error ? kindName(error->kind) : u"none"_s;
            outcome->networkError = error ? error->networkError : QNetworkReply::NoError;
            outcome->status = status;
            outcome->fourth = unused;
        });
    *inside = false;
    return outcome;
}

// Replaces the process-wide settings that the following requests use. It begins from the defaults
// each time, so a short timeout or small limit from an earlier call does not leak into this one.
void useService(const QUrl &baseUrl, int timeoutMs = AppSettings::kDefaultTimeoutSeconds * 1000,
                qint64 replyLimit = AppSettings::kDefaultReplyLimitBytes)
{
    AppSettings settings = AppSettings::defaults();
    settings.baseUrl = baseUrl;
    settings.requestTimeoutMs = timeoutMs;
    settings.replyLimitBytes = replyLimit;
    AppSettings::setCurrent(settings);
}

// A port that was just free: nobody listens there once the probe closes.
quint16 closedPort()
{
    // Listening on port 0 lets the system pick a free port, which is read before closing because a
    // closed server reports port 0.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("cannot listen on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The base ends in a slash, and request paths such as "prl/faq" are given without a leading one.
QUrl localBase(quint16 port)
{
    return QUrl(u"http://127.0.0.1:%1/api/"_s.arg(port));
}

// Builds a JSON string whose whole text, quotes included, is exactly the given number of bytes:
// 1024 gives 1022 letters and two quotes. The size must be at least 2. Nothing in it needs
// escaping, so its compact form equals the body sent.
QByteArray jsonStringOfSize(qsizetype size)
{
    return '"' + QByteArray(size - 2, 'a') + '"';
}

// The pairs of a raw query, each split once on '=' and percent-decoded; a pair that does not
// split into exactly a key and a value shows up as "<malformed …>".
QStringList decodedPairs(const QByteArray &query, bool plusIsSpace)
{
    QStringList pairs;
    for (const QByteArray &pair : query.split('&')) {
        // An unescaped '=' inside a key or value makes more than two parts, so a missing escape is
        // reported rather than hidden. An empty query also ends up as one malformed entry, since
        // splitting it still yields one empty piece.
        const QList<QByteArray> parts = pair.split('=');
        if (parts.size() != 2) {
            pairs.append(u"<malformed "_s + QString::fromLatin1(pair) + u'>');
            continue;
        }
        auto decode = [plusIsSpace](QByteArray text) {
            // Form decoding must turn '+' into a space before the percent escapes are undone. In
            // the other order "%2B" would first become '+' and then a space, and a correctly
            // escaped plus would look lost.
            if (plusIsSpace)
                text.replace('+', ' ');
            return QUrl::fromPercentEncoding(text);
        };
        pairs.append(decode(parts[0]) + u'=' + decode(parts[1]));
    }
    // Sorting makes the comparison independent of the order in which the parameters were written,
    // so expected lists must be sorted too.
    pairs.sort();
    return pairs;
}

// A server on a thread of its own that sends a JSON array of `size` bytes chunked, with no
// length, as fast as the connection takes it: the client's event loop does not pace it.
class StreamServer : public QThread
{
public:
    // The size is a target for the JSON text without the chunk framing. With an even size the body
    // comes out one byte shorter, because "[" plus pairs of two bytes has an odd length.
    explicit StreamServer(qint64 size) : m_size(size) {}
    // Waits for run() to finish before the members it uses are destroyed. A client that stops
    // reading can hold this up until one of the socket waits gives up.
    ~StreamServer() override { wait(); }

    quint16 port() const { return m_port; }
    // Body bytes handed over to the system so far, without chunk headers. It may be read from
    // another thread while the server is still sending.
    qint64 sent() const { return m_sent.loadAcquire(); }

    // Returns once the server listens, so the client never knocks first.
    void startListening()
    {
        // The semaphore is released even when listening fails, so this does not block forever; the
        // port is then 0 and the client's connection fails.
        start();
        m_listening.acquire();
    }

protected:
    void run() override
    {
        // Created inside run() so that the server and its sockets belong to this thread. No event
        // loop runs here, which is why each step below uses a blocking wait with its own time
        // limit.
        QTcpServer server;
        const bool listening = server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_listening.release();
        if (!listening || !server.waitForNewConnection(10000))
            return;
        // The socket is a child of the server. Declared after it, it is destroyed first and
        // detaches itself from its parent, so it is not deleted twice.
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        // Reads up to the blank line that ends the request head, which may arrive in several
        // parts. A GET carries no body, so nothing more is expected.
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
            request += socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n");
        // "[0,0,...,0]": every chunk but the last is "0," repeated.
        const qint64 chunkSize = 64 * 1024;
        // Made of whole "0," pairs, so chunks can follow one another in any number and the array
        // text stays valid up to the last element.
        const QByteArray chunk = QByteArray("0,").repeated(chunkSize / 2);
        qint64 body = 0;
        const auto writeChunk = [&](const QByteArray &data) {
            // A chunk is its length in hexadecimal, a line break, the data and another line break;
            // 65536 bytes are announced as "10000".
            socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
            // Empties the socket's write buffer before the next chunk. Without this, half a
            // gigabyte could pile up in this process, and the sent count would run far ahead of
            // what really left. A failed wait, as when the client aborts, ends the stream.
            while (socket->bytesToWrite() > 0) {
                if (!socket->waitForBytesWritten(10000))
                    return false;
            }
            body += data.size();
            m_sent.storeRelease(body);
            return true;
        };
        if (!writeChunk("["))
            return;
        // Stops while at least the closing "0]" still fits, so the repeat count below cannot be
        // negative. For 921600 bytes, 14 full chunks bring the body to 917505.
        while (body + chunkSize + 2 < m_size) {
            if (!writeChunk(chunk))
                return;
        }
        // Fills up with pairs and closes the array. For 921600 bytes, 4095 are left, giving 2046
        // pairs and "0]", so the body ends at 921599. For a size of 5, the "[" sent earlier is
        // followed by "0,0]", exactly 5 bytes.
        writeChunk(QByteArray("0,").repeated((m_size - body - 2) / 2) + "0]");
        // The zero-length chunk ends the body. With no Content-Length, this is how the client
        // tells a complete reply from one cut off.
        socket->write("0\r\n\r\n");
        socket->waitForBytesWritten(10000);
        socket->disconnectFromHost();
        // With nothing left to send, the socket may already be unconnected here, and Qt prints a
        // warning when asked to wait for a disconnect in that state.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(10000);
    }

private:
    const qint64 m_size;
    // A plain integer is enough: run() writes it before releasing the semaphore, and
    // startListening() returns after acquiring it. Reading it before startListening() gives 0.
    quint16 m_port = 0;
    QAtomicInteger<qint64> m_sent = 0;
    QSemaphore m_listening;
};

} // namespace

// Waits for the completion, then gives a second one time to show up.
#define AWAIT_ONCE(outcome)                                                                                  \
    do {                                                                                                     \
        QTRY_COMPARE_WITH_TIMEOUT((outcome)->calls, 1, TestSupport::patience);                               \
        QTest::qWait(50);                                                                                    \
        QCOMPARE((outcome)->calls, 1);                                                                       \
        QVERIFY2(!(outcome)->ranInsideRequest, "the completion ran before request() returned");              \
        QVERIFY2(!(outcome)->offMainThread, "the completion ran off the main thread");                       \
        QCOMPARE((outcome)->fourth, QString());                                                              \
    } while (false)

// Qt Test runs each private slot as a test, feeds it the rows of the slot with the same name plus
// "_data", and calls init() and cleanup() around every row.
class TestAPIManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outcome_data();
    void outcome();
    void connectionRefused();
    void connectionClosedWithoutReply();
    void silentServerTimesOut();
    void replyLimit_data();
    void replyLimit();
    void streamedReplyHeldWithinTheLimit_data();
    void streamedReplyHeldWithinTheLimit();
    void query_data();
    void query();
    void overlappingCallsKeepTheirOwnReplies();
    void bodiesAreReadOffTheMainThreadInArrivalOrder();
    void aReaderTakesTheBodyAsItArrives();
    void whatAReaderEndsWith_data();
    void whatAReaderEndsWith();
    void requestUrl_data();
    void requestUrl();

private:
    // One server for all tests. Its handler and its list of requests carry over between rows, so
    // init() has to reset both.
    TestHttpServer m_server;
};

void TestAPIManager::initTestCase()
{
    TestSupport::recordWarnings();
    QVERIFY(m_server.listen());
}

void TestAPIManager::init()
{
    // Tests compare the number of requests and look at the first one, and cleanup() walks the
    // whole list, so leftovers from the previous row would fail the wrong test.
    m_server.clearRequests();
    m_server.setHandler([](const TestHttpServer::Request &) { return TestHttpServer::json(200, "[]"); });
    // Points the client back at the shared server with the default timeout and limit, since
    // several tests switch to another port or to much tighter values.
    useService(QUrl(QString::fromLatin1(m_server.baseUrl())));
}

void TestAPIManager::cleanup()
{
    // Checks in one place that every request recorded by the shared server was a GET. Tests that
    // use a server of their own leave the list empty and pass through.
    for (const TestHttpServer::Request &request : m_server.requests())
        QCOMPARE(request.method, "GET"_ba);
    QUELVORA_NO_WARNINGS();
}

// The rows pin three results. A 200 with valid JSON gives the value and an empty status text.
// Another status with valid JSON gives neither value nor error, just the status. A body that is
// not JSON gives NotJson with the status, even for 200.
void TestAPIManager::outcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("statusText");

    const QByteArray json = "application/json";
    const QByteArray html = "<!DOCTYPE html><html><body><h1>Internal Server Error</h1></body></html>";
    const QString none = u"none"_s;

    QTest::newRow("200 empty array") << 200 << "[]"_ba << json << true << u"[]"_s << none << QString();
    QTest::newRow("200 true") << 200 << "true"_ba << json << true << u"true"_s << none << QString();
    // A JSON null must arrive as a value that is present. A caller testing the optional could
    // otherwise not tell it from a reply without JSON.
    QTest::newRow("200 null is a value")
        << 200 << "null"_ba << json << true << u"null"_s << none << QString();
    QTest::newRow("200 string") << 200 << R"("x")"_ba << json << true << u"\"x\""_s << none << QString();
    QTest::newRow("200 object") << 200 << R"({"a": 1})"_ba << json << true << uR"({"a":1})"_s << none
                                << QString();
    QTest::newRow("200 padded array")
        << 200 << "\r\n [1] \n"_ba << json << true << u"[1]"_s << none << QString();
    // The content type is not consulted: valid JSON labelled as HTML is accepted just the same.
    QTest::newRow("200 JSON as text/html") << 200 << "[1]"_ba
                                           << "text/html"_ba << true << u"[1]"_s << none << QString();
    QTest::newRow("200 JSON, no length")
        << 200 << "[1,2]"_ba << json << false << u"[1,2]"_s << none << QString();
    QTest::newRow("200 empty body") << 200 << ""_ba << json << true << none << u"NotJson"_s << u"200"_s;
    QTest::newRow("200 not JSON") << 200 << "not json"_ba
                                  << "text/plain"_ba << true << none << u"NotJson"_s << u"200"_s;
    QTest::newRow("200 truncated JSON")
        << 200 << "[{\"a\":"_ba << json << true << none << u"NotJson"_s << u"200"_s;
    QTest::newRow("201 JSON") << 201 << R"({"id": 3})"_ba << json << true << none << none << u"201"_s;
    // An empty body counts as no error for 204 and 205, while the empty 200 and 404 rows expect
    // NotJson.
    QTest::newRow("204 empty") << 204 << ""_ba << json << true << none << none << u"204"_s;
    QTest::newRow("205 empty") << 205 << ""_ba << json << true << none << none << u"205"_s;
    QTest::newRow("400 JSON") << 400 << R"({"error": "bad"})"_ba << json << true << none << none << u"400"_s;
    QTest::newRow("401 JSON") << 401 << R"({"error": 1})"_ba << json << true << none << none << u"401"_s;
    QTest::newRow("404 JSON") << 404 << R"({"error": 1})"_ba << json << true << none << none << u"404"_s;
    QTest::newRow("405 JSON") << 405 << R"({"error": 1})"_ba << json << true << none << none << u"405"_s;
    QTest::newRow("407 JSON") << 407 << R"({"error": 1})"_ba << json << true << none << none << u"407"_s;
    QTest::newRow("409 JSON") << 409 << R"({"error": 1})"_ba << json << true << none << none << u"409"_s;
    QTest::newRow("418 JSON") << 418 << R"({"error": 1})"_ba << json << true << none << none << u"418"_s;
    QTest::newRow("404 empty body") << 404 << ""_ba << json << true << none << u"NotJson"_s << u"404"_s;
    QTest::newRow("500 HTML") << 500 << html << "text/html"_ba << true << none << u"NotJson"_s << u"500"_s;
    QTest::newRow("500 JSON") << 500 << "[]"_ba << json << true << none << none << u"500"_s;
    QTest::newRow("501 JSON") << 501 << "{}"_ba << json << true << none << none << u"501"_s;
    QTest::newRow("503 HTML, no length")
        << 503 << html << "text/html"_ba << false << none << u"NotJson"_s << u"503"_s;
}

void TestAPIManager::outcome()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, sendLength);
    QFETCH(QString, json);
    QFETCH(QString, error);
    QFETCH(QString, statusText);

    m_server.setHandler([=](const TestHttpServer::Request &) {
        TestHttpServer::Reply reply = TestHttpServer::json(status, body);
        reply.contentType = contentType;
        reply.sendLength = sendLength;
        return reply;
    });

    const auto outcome = send(u"prl/faq"_s);
    // The macro holds Qt Test checks that return from the enclosing function on failure, so it
    // belongs directly in a test function and not in a helper, whose caller would carry on.
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->json, json);
    QCOMPARE(outcome->error, error);
    QCOMPARE(outcome->status, statusText);
    // One request on the wire: nothing is retried, whatever the status.
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(m_server.requests().first().target, "/api/prl/faq"_ba);
}

void TestAPIManager::connectionRefused()
{
    useService(localBase(closedPort()));

    const auto outcome = send(u"prl/faq"_s);
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->json, u"none"_s);
    QCOMPARE(outcome->error, u"Transport"_s);
    QCOMPARE(outcome->networkError, QNetworkReply::ConnectionRefusedError);
    // No status line was received, so the status text stays empty; the same holds for the dropped
    // and the timed-out connection below.
    QCOMPARE(outcome->status, QString());
}

void TestAPIManager::connectionClosedWithoutReply()
{
    // A service that dies after reading the request: no status line ever comes back.
    QTcpServer dropper;
    QVERIFY(dropper.listen(QHostAddress::LocalHost, 0));
    connect(&dropper, &QTcpServer::newConnection, &dropper, [&dropper] {
        // One signal may stand for several waiting connections, so they are taken until the call
        // returns null.
        while (QTcpSocket *socket = dropper.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->close();
                // Deletion is deferred because this runs inside a signal of the very socket being
                // deleted.
                socket->deleteLater();
            });
        }
    });
    useService(localBase(dropper.serverPort()));

    const auto outcome = send(u"prl/faq"_s);
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->json, u"none"_s);
    QCOMPARE(outcome->error, u"Transport"_s);
    QCOMPARE(outcome->status, QString());
}

void TestAPIManager::silentServerTimesOut()
{
    // The timeout is 300 ms, so the test ends quickly while the server holds the request open
    // without answering.
    useService(QUrl(QString::fromLatin1(m_server.baseUrl())), 300);
    m_server.setHandler([](const TestHttpServer::Request &) {
        TestHttpServer::Reply reply;
        reply.hang = true;
        return reply;
    });

    const auto outcome = send(u"prl/noticias"_s);
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->json, u"none"_s);
    QCOMPARE(outcome->error, u"TimedOut"_s);
    QCOMPARE(outcome->status, QString());
    // A timeout must not lead to a second attempt, so the server has seen a single request.
    QCOMPARE(m_server.requests().size(), 1);
}

void TestAPIManager::replyLimit_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<QString>("error");

    // The limit is 1024 bytes: a body of exactly that size is still accepted.
    QTest::newRow("at the limit, with length") << 1024 << true << u"none"_s;
    QTest::newRow("at the limit, streamed") << 1024 << false << u"none"_s;
    QTest::newRow("one byte over, with length") << 1025 << true << u"TooLarge"_s;
    QTest::newRow("one byte over, streamed") << 1025 << false << u"TooLarge"_s;
    QTest::newRow("2 KiB, with length") << 2048 << true << u"TooLarge"_s;
    QTest::newRow("2 KiB, streamed") << 2048 << false << u"TooLarge"_s;
    QTest::newRow("256 KiB, streamed") << 256 * 1024 << false << u"TooLarge"_s;
}

void TestAPIManager::replyLimit()
{
    QFETCH(int, bodySize);
    QFETCH(bool, sendLength);
    QFETCH(QString, error);

    useService(QUrl(QString::fromLatin1(m_server.baseUrl())), AppSettings::kDefaultTimeoutSeconds * 1000,
               1024);
    // The body is valid JSON at every size, so a rejected row can be put down to its length alone.
    // At 1025 bytes the same text fails that passes at 1024.
    const QByteArray body = jsonStringOfSize(bodySize);
    m_server.setHandler([=](const TestHttpServer::Request &) {
        TestHttpServer::Reply reply = TestHttpServer::json(200, body);
        reply.sendLength = sendLength;
        return reply;
    });

    const auto outcome = send(u"comunidades?skip=0&limit=999999"_s);
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->error, error);
    if (error == "none"_L1) {
        QCOMPARE(outcome->json, QString::fromLatin1(body));
        QCOMPARE(outcome->status, QString());
    } else {
        QCOMPARE(outcome->json, u"none"_s);
        // The status line came back before the body grew too large.
        QCOMPARE(outcome->status, u"200"_s);
    }
}

void TestAPIManager::streamedReplyHeldWithinTheLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    // The limit is 1 MiB.
    QTest::newRow("under the limit") << qint64(900 * 1024) << u"none"_s;
    // Far above the limit plus every allowance made in the test, so a client that took in the
    // whole body could not pass by chance.
    QTest::newRow("half a gigabyte") << qint64(512) * 1024 * 1024 << u"TooLarge"_s;
}

// A chunked body with no length, sent faster than the client reads: what the client takes in
// never passes the limit by more than one read buffer, and the request ends as too large.
void TestAPIManager::streamedReplyHeldWithinTheLimit()
{
    QFETCH(qint64, size);
    QFETCH(QString, error);
    const qint64 limit = 1024 * 1024;
    StreamServer server(size);
    server.startListening();
    useService(localBase(server.port()), AppSettings::kDefaultTimeoutSeconds * 1000, limit);

    const auto outcome = send(u"noticias"_s);
    // What the reply has received is all it holds: nothing read from it is dropped before the end.
    qint64 held = 0;
    // The reply object exists as soon as request() returns, before the event loop has delivered
    // any data, so connecting here misses no progress.
    const auto replies = NetworkAccess::manager().findChildren<QNetworkReply *>();
    // Without a reply to watch, the held count would stay 0 and the bound below would pass without
    // testing anything.
    QVERIFY(!replies.isEmpty());
    for (QNetworkReply *reply : replies) {
        connect(reply, &QNetworkReply::downloadProgress, this,
                [&held](qint64 received, qint64) { held = qMax(held, received); });
    }
    AWAIT_ONCE(outcome);
    QVERIFY2(outcome->error == error,
             qPrintable(u"%1 (network error %2)"_s.arg(outcome->error).arg(outcome->networkError)));
    // Qt's network thread starts the exchange before the buffer size set on the reply reaches
    // it, and what it reads meanwhile (a few megabytes at most, where the server sends at once
    // and the machine is busy) is not held back; from then on the buffer holds.
    const qint64 firstRead = 8 * 1024 * 1024;
    // The bound is 1 MiB for the limit, one read buffer and 8 MiB for the early read, still a
    // small part of the 512 MiB on offer.
    QVERIFY2(held <= limit + APIManager::kReadBufferBytes + firstRead,
             qPrintable(u"held %1 bytes, sent %2"_s.arg(held).arg(server.sent())));
    if (error == u"none"_s) {
        // The array is plain ASCII without whitespace, so its compact text has one character per
        // body byte and must match the server's count exactly.
        QCOMPARE(outcome->json.size(), server.sent());
        // The body falls one byte short of the even size asked for; the margin of 16 allows for
        // that and still catches a stream that stopped early.
        QVERIFY(server.sent() > size - 16);
        QVERIFY(outcome->json.startsWith(u"[0,0,"_s) && outcome->json.endsWith(u",0]"_s));
    }
}

void TestAPIManager::query_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QByteArray>("target"); // the whole target without parameters, else the path
    QTest::addColumn<QStringList>("pairs"); // decoded key=value, sorted

    QTest::newRow("fixed query, no parameters") << u"comunidades?skip=0&limit=999999"_s << QVariantMap()
                                                << "/api/comunidades?skip=0&limit=999999"_ba << QStringList();
    QTest::newRow("no parameters leave no question mark")
        << u"prl/faq"_s << QVariantMap() << "/api/prl/faq"_ba << QStringList();
    QTest::newRow("two parameters") << u"prl/noticias"_s
                                    << QVariantMap{{u"icomu"_s, u"8"_s}, {u"iprov"_s, u"2"_s}}
                                    << "/api/prl/noticias"_ba << QStringList{u"icomu=8"_s, u"iprov=2"_s};
    // Each value holds characters that would change the query if left raw: "1&iprov=2" would add a
    // second iprov, and '#' would start a fragment and cut off the rest.
    QTest::newRow("values that look like query syntax")
        << u"prl/noticias"_s << QVariantMap{{u"icomu"_s, u"1&iprov=2"_s}, {u"iprov"_s, u"a b+c#d=é"_s}}
        << "/api/prl/noticias"_ba << QStringList{u"icomu=1&iprov=2"_s, u"iprov=a b+c#d=é"_s};
    QTest::newRow("escapes are not decoded on the way")
        << u"prl/publicaciones"_s << QVariantMap{{u"itipoPublicacion"_s, u"%2B%26 /?%"_s}}
        << "/api/prl/publicaciones"_ba << QStringList{u"itipoPublicacion=%2B%26 /?%"_s};
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. A conversion through floating
    // point would send 9007199254740992.
    QTest::newRow("64-bit integer") << u"prl/noticias"_s
                                    << QVariantMap{{u"icomu"_s, qint64(9007199254740993)},
                                                   {u"isector"_s, qint64(-1)}}
                                    << "/api/prl/noticias"_ba
                                    << QStringList{u"icomu=9007199254740993"_s, u"isector=-1"_s};
}

void TestAPIManager::query()
{
    QFETCH(QString, path);
    QFETCH(QVariantMap, parameters);
    QFETCH(QByteArray, target);
    QFETCH(QStringList, pairs);

    const auto outcome = send(path, parameters);
    AWAIT_ONCE(outcome);
    QCOMPARE(outcome->json, u"[]"_s);
    QCOMPARE(m_server.requests().size(), 1);
    const TestHttpServer::Request request = m_server.requests().first();

    if (parameters.isEmpty()) {
        // Without parameters the full target is compared byte for byte, which also shows that no
        // lone question mark was added.
        QCOMPARE(request.target, target);
        return;
    }
    QCOMPARE(request.path, target);
    // Nothing in the raw query may be read two ways: no spaces, '+', '#' or raw non-ASCII.
    for (const char c : request.query) {
        QVERIFY2(c != ' ' && c != '+' && c != '#' && static_cast<unsigned char>(c) < 0x80,
                 request.query.constData());
    }
    // Decoded as a URL or as a form, the server must see exactly the values given.
    QCOMPARE(decodedPairs(request.query, false), pairs);
    // The two readings differ in how they treat '+'. Getting the same pairs from both means that a
    // space and a plus were each sent as escapes.
    QCOMPARE(decodedPairs(request.query, true), pairs);
}

void TestAPIManager::overlappingCallsKeepTheirOwnReplies()
{
    m_server.setHandler([](const TestHttpServer::Request &request) {
        // Each reply echoes the query of its own request, so a completion given another call's
        // body would show the wrong number.
        TestHttpServer::Reply reply = TestHttpServer::json(200, '[' + request.query + ']');
        if (request.query == "1")
            reply.delayMs = 100;
        // A failure among the overlapping calls must stay with its own call and leave the two
        // others untouched.
        if (request.query == "3")
            reply.status = 404;
        return reply;
    });

    const auto first = send(u"slow?1"_s);
    const auto second = send(u"fast?2"_s);
    const auto third = send(u"missing?3"_s);
    // The first reply is delayed by 100 ms, so the others have probably completed by the time this
    // wait ends; their counts must still be 1 when they are checked.
    AWAIT_ONCE(first);
    AWAIT_ONCE(second);
    AWAIT_ONCE(third);
    QCOMPARE(first->json, u"[1]"_s);
    QCOMPARE(second->json, u"[2]"_s);
    QCOMPARE(third->json, u"none"_s);
    QCOMPARE(third->status, u"404"_s);
    QCOMPARE(m_server.requests().size(), 3);
}

// A reply that arrives first and takes long to read still completes before one that came after
// it; the parsing and the caller's own step run off the main thread.
void TestAPIManager::bodiesAreReadOffTheMainThreadInArrivalOrder()
{
    m_server.setHandler([](const TestHttpServer::Request &request) {
        TestHttpServer::Reply reply =
            TestHttpServer::json(200, request.path.endsWith("/first") ? "[1,2]" : "[3]");
        if (request.path.endsWith("/second"))
            reply.delayMs = 100;
        return reply;
    });
    QStringList order;
    QList<QThread *> preparedOn;
    const auto sendNamed = [&](const QString &name) {
        APIManager::request(
            name, {},
            [&preparedOn, name](const QJsonValue &json) -> std::any {
                // Appended on the reading thread, and compared by the test after both completions
                // have arrived on the main thread.
                preparedOn.append(QThread::currentThread());
                // A slow preparation on purpose, long past the second reply's arrival: not a wait
                // for anything, and the order holds whatever the second reply's timing.
                if (name == u"first")
                    QThread::msleep(400);
                // The size is stored in the std::any as qsizetype, and the completion must cast to
                // that exact type, since a cast to any other integer type throws.
                return json.toArray().size();
            },
            [&order, name](const std::any &prepared, const std::optional<APIError> &error, const QString &) {
                // A failed check here returns from the callback alone. The name is then not
                // appended, and the wait below runs out with fewer than two entries.
                QVERIFY(!error);
                QVERIFY(QThread::currentThread() == QCoreApplication::instance()->thread());
                order.append(name + u':' + QString::number(std::any_cast<qsizetype>(prepared)));
            });
    };
    sendNamed(u"first"_s);
    sendNamed(u"second"_s);
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, TestSupport::patience);
    // The number is the element count from the preparation: [1,2] gives "first:2" and [3] gives
    // "second:1", so a result handed to the wrong call shows up as well.
    QCOMPARE(order, (QStringList{u"first:2"_s, u"second:1"_s}));
    QCOMPARE(preparedOn.size(), 2);
    for (QThread *thread : std::as_const(preparedOn))
        QVERIFY(thread != QCoreApplication::instance()->thread());
}

namespace {

// Counts what it is fed, where, and ends as told.
struct CountingReader : BodyReader
{
    enum class Ending { Result, NotJson, Whole };
    // Kept outside the reader and shared, because the test reads the counts after the reader may
    // be gone. They are atomic since the reader works on another thread.
    struct Seen
    {
        QAtomicInt made = 0;
        QAtomicInt pieces = 0;
        QAtomicInteger<qint64> bytes = 0;
        QAtomicInt onMainThread = 0;
    };
    CountingReader(Ending ending, std::shared_ptr<Seen> seen) : m_ending(ending), m_seen(std::move(seen))
    {
        m_seen->made.fetchAndAddRelaxed(1);
    }
    void feed(QByteArrayView piece) override
    {
        m_seen->pieces.fetchAndAddRelaxed(1);
        m_seen->bytes.fetchAndAddRelaxed(piece.size());
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_seen->onMainThread.fetchAndAddRelaxed(1);
        // Copies the piece, because the view does not own its bytes and finish() needs the whole
        // text.
        m_whole.append(piece);
    }
    // Outcome here is the type inherited from BodyReader, not the struct of that name above. It
    // can carry a prepared result, a NotJson mark or the raw body, and the chosen ending decides
    // which.
    Outcome finish() override
    {
        switch (m_ending) {
        case Ending::Result:
            return std::any(u"read %1"_s.arg(m_whole.size()));
        case Ending::NotJson:
            return NotJson();
        case Ending::Whole:
            break;
        }
        return m_whole;
    }
    Ending m_ending;
    std::shared_ptr<Seen> m_seen;
    QByteArray m_whole;
};

// Unlike the record above, the prepared text starts empty and the error as "none", so the call
// count has to be checked before the other fields mean anything.
struct ReaderOutcome
{
    int calls = 0;
    QString prepared;
    QString error = u"none"_s;
    QString status;
};

// Sends a request with both a reader factory and a preparation step. The texts show which one made
// the result: "read N" counts the bytes the reader saw, "parsed N" the elements of the array given
// to the preparation.
std::shared_ptr<ReaderOutcome> sendWithReader(CountingReader::Ending ending,
                                              const std::shared_ptr<CountingReader::Seen> &seen)
{
    auto outcome = std::make_shared<ReaderOutcome>();
    APIManager::request(
        u"noticias"_s, {}, [ending, seen] { return std::make_unique<CountingReader>(ending, seen); },
        [](const QJsonValue &json) -> std::any { return u"parsed %1"_s.arg(json.toArray().size()); },
        [outcome](const std::any &prepared, const std::optional<APIError> &error, const QString &status) {
            ++outcome->calls;
            // The pointer form of the cast gives null for an empty or differently typed value
            // instead of throwing, so calls that prepared nothing leave the text empty.
            if (const auto *text = std::any_cast<QString>(&prepared))
                outcome->prepared = *text;
            if (error)
                outcome->error = error->kind == APIError::Kind::NotJson ? u"NotJson"_s : u"other"_s;
            outcome->status = status;
        });
    return outcome;
}

} // namespace

// A large body sent in chunks reaches the reader piece by piece, on the worker, all of it, and
// never whole.
void TestAPIManager::aReaderTakesTheBodyAsItArrives()
{
    const qint64 size = 8 * 1024 * 1024;
    StreamServer server(size);
    server.startListening();
    // The limit is twice the body size, so it cannot be what ends this request.
    useService(localBase(server.port()), AppSettings::kDefaultTimeoutSeconds * 1000, 2 * size);
    auto seen = std::make_shared<CountingReader::Seen>();
    const auto outcome = sendWithReader(CountingReader::Ending::Result, seen);
    QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, TestSupport::patience);
    QCOMPARE(seen->made.loadRelaxed(), 1);
    // Equal byte counts on both sides show that no piece was dropped or fed twice.
    QCOMPARE(seen->bytes.loadRelaxed(), server.sent());
    QCOMPARE(outcome->prepared, u"read %1"_s.arg(server.sent()));
    // How the body is cut depends on timing, so the test asks for more than four pieces rather
    // than an exact number.
    QVERIFY2(seen->pieces.loadRelaxed() > 4, qPrintable(QString::number(seen->pieces.loadRelaxed())));
    QCOMPARE(seen->onMainThread.loadRelaxed(), 0);
}

void TestAPIManager::whatAReaderEndsWith_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("error");
    using Ending = CountingReader::Ending;
    // The served body "[1,2]" has 5 bytes and two elements, hence "read 5" when the reader gives
    // its own result and "parsed 2" when it hands the body back.
    QTest::newRow("its result") << 200 << int(Ending::Result) << u"read 5"_s << u"none"_s;
    QTest::newRow("no JSON") << 200 << int(Ending::NotJson) << QString() << u"NotJson"_s;
    QTest::newRow("the body back, parsed") << 200 << int(Ending::Whole) << u"parsed 2"_s << u"none"_s;
    // Only a status-200 body is read; any other goes the general way, with its status.
    QTest::newRow("404: no reader") << 404 << int(Ending::Result) << QString() << u"none"_s;
}

void TestAPIManager::whatAReaderEndsWith()
{
    QFETCH(int, status);
    QFETCH(int, ending);
    QFETCH(QString, prepared);
    QFETCH(QString, error);
    m_server.setHandler(
        [status](const TestHttpServer::Request &) { return TestHttpServer::json(status, "[1,2]"); });
    auto seen = std::make_shared<CountingReader::Seen>();
    const auto outcome = sendWithReader(CountingReader::Ending(ending), seen);
    QTRY_COMPARE_WITH_TIMEOUT(outcome->calls, 1, TestSupport::patience);
    // Nothing to wait for: a second completion must not come, and this is the time it gets to.
    QTest::qWait(50);
    QCOMPARE(outcome->calls, 1);
    // The factory must be called once for a 200 and not at all for another status, so no reader is
    // created for a body it will not get.
    QCOMPARE(seen->made.loadRelaxed(), status == 200 ? 1 : 0);
    QCOMPARE(outcome->prepared, prepared);
    QCOMPARE(outcome->error, error);
    // The status shows where the reply was not a good one, as without a reader.
    QCOMPARE(outcome->status, status == 200 && error == u"none"_s ? QString() : QString::number(status));
}

void TestAPIManager::requestUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray base = "https://servicio.example:8443/api/";
    QTest::newRow("path appended as it stands") << u"tipospublicacion?skip=0&limit=99999"_s << QVariantMap()
                                                << base + "tipospublicacion?skip=0&limit=99999";
    // The path already has a question mark, so the parameters are joined with '&'. A second '?'
    // would become part of the value of a.
    QTest::newRow("parameters after the path's own query")
        << u"prl/noticias?a=1"_s << QVariantMap{{u"icomu"_s, 2}} << base + "prl/noticias?a=1&icomu=2";
    QTest::newRow("reserved characters escaped")
        << u"prl/noticias"_s << QVariantMap{{u"icomu"_s, u"&=+#?/%;,"_s}}
        << base + "prl/noticias?icomu=%26%3D%2B%23%3F%2F%25%3B%2C";
    // Non-ASCII characters are escaped as their UTF-8 bytes: é becomes %C3%A9 and € becomes
    // %E2%82%AC. The space becomes %20 rather than '+'.
    QTest::newRow("space and non-ASCII") << u"prl/noticias"_s << QVariantMap{{u"iprov"_s, u"a bé€"_s}}
                                         << base + "prl/noticias?iprov=a%20b%C3%A9%E2%82%AC";
    QTest::newRow("key escaped too") << u"prl/noticias"_s << QVariantMap{{u"a&b=c"_s, u"d"_s}}
                                     << base + "prl/noticias?a%26b%3Dc=d";
    // An empty value keeps its key and the '=', so the parameter is still sent.
    QTest::newRow("empty value") << u"prl/noticias"_s << QVariantMap{{u"icomu"_s, QString()}}
                                 << base + "prl/noticias?icomu=";
    QTest::newRow("largest qint64") << u"prl/noticias"_s
                                    << QVariantMap{{u"icomu"_s, std::numeric_limits<qint64>::max()}}
                                    << base + "prl/noticias?icomu=9223372036854775807";
}

void TestAPIManager::requestUrl()
{
    QFETCH(QString, path);
    QFETCH(QVariantMap, parameters);
    QFETCH(QByteArray, expected);

    const QUrl base(u"https://servicio.example:8443/api/"_s);
    // Compares the encoded bytes, because the default text form of a QUrl may show some escapes
    // decoded and hide a difference. No request is sent here.
    QCOMPARE(APIManager::requestUrl(base, path, parameters).toEncoded(), expected);
}

// Creates a QCoreApplication without a GUI, which supplies the event loop the waits rely on and
// the main thread that the thread checks compare with.
QTEST_GUILESS_MAIN(TestAPIManager)
#include "tst_apimanager.moc"

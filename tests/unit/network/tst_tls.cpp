/*
 * Checks that a request made through APIManager fails when the server's certificate is not trusted
 * and succeeds once it is. Both cases start an HTTPS server inside the test process, point the
 * current AppSettings at it and wait for the completion callback, whose arguments end up in an
 * Outcome. What differs between them is the process-wide default TLS configuration, which the
 * second case extends with the fixture certificate and then puts back.
 */
#include "TestSupport.h"

#include "helpers/ListLoad.h"
#include "network/APIManager.h"
#include "platform/AppSettings.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(QUELVORA_FIXTURES) + u"/"_s + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An HTTPS server on 127.0.0.1 with a self-signed certificate, answering every request "[]".
class SelfSignedServer : public QObject
{
public:
    SelfSignedServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(fixture("selfsigned-cert.pem")));
        configuration.setPrivateKey(QSslKey(fixture("selfsigned-key.pem"), QSsl::Rsa));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        // Loops until nextPendingConnection() gives null, so connections queued behind one signal
        // are served too.
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                                  "Connection: close\r\n\r\n[]");
                    // Closes after the pending bytes are written, so the answer is not cut off.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // Port 0 lets the system pick a free port, so baseUrl() has a usable port only after this has
    // returned true.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl baseUrl() const { return QUrl(u"https://127.0.0.1:%1/api/"_s.arg(m_server.serverPort())); }

private:
    QSslServer m_server;
};

struct Outcome
{
    std::optional<QJsonValue> json;
    std::optional<APIError> error;
    // Stays 0 when request() gave up waiting, which is why both cases compare it with 1 first.
    int calls = 0;
};

} // namespace

// The service is reached over TLS with the certificate checked; nothing in the app waives it.
class TlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here skips the whole class, not just this function.
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend on this machine");
        TestSupport::recordWarnings();
        QVERIFY(!fixture("selfsigned-cert.pem").isEmpty());
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void anUntrustedCertificateFailsTheRequest()
    {
        SelfSignedServer server;
        QVERIFY(server.listen());
        const Outcome outcome = request(server.baseUrl());
        QCOMPARE(outcome.calls, 1);
        QVERIFY(!outcome.json);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind, APIError::Kind::Transport);
        QCOMPARE(outcome.error->networkError, QNetworkReply::SslHandshakeFailedError);
        // And the person is told so, not that the service failed.
        QCOMPARE(loadFailureReason(outcome.error),
                 QStringLiteral("El certificado del servicio no es de confianza."));
    }

    // The same server, once its certificate is trusted, answers: the failure above is the
    // certificate check, not a broken server.
    void theSameServerAnswersOnceTrusted()
    {
        SelfSignedServer server;
        QVERIFY(server.listen());
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        // A self-signed certificate is its own issuer, so adding it as an authority is enough for
        // the chain to verify.
        trusting.addCaCertificate(QSslCertificate(fixture("selfsigned-cert.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
        const Outcome outcome = request(server.baseUrl());
        // Put back before the first check, because a failing check returns at once and would leave
        // the certificate trusted for the rest of the process.
        QSslConfiguration::setDefaultConfiguration(saved);
        QCOMPARE(outcome.calls, 1);
        QVERIFY2(!outcome.error, outcome.error ? qPrintable(outcome.error->message) : "");
        QVERIFY(outcome.json && outcome.json->isArray());
    }

private:
    static Outcome request(const QUrl &baseUrl)
    {
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = baseUrl;
        settings.requestTimeoutMs = 5000;
        AppSettings::setCurrent(settings);
        // Shared with the callback, which may still run after the wait below has given up and this
        // function has returned.
        auto outcome = std::make_shared<Outcome>();
        APIManager::request(u"comunidades?skip=0&limit=999999"_s, {},
                            [outcome](const std::optional<QJsonValue> &json,
                                      const std::optional<APIError> &error, const QString &,
                                      const QString &) {
                                outcome->json = json;
                                outcome->error = error;
                                ++outcome->calls;
                            });
        if (!TestSupport::waitFor([outcome] { return outcome->calls > 0; }, TestSupport::patience))
            return {};
        // Nothing to wait for: a second call must not come, and this is the time it gets to.
        QTest::qWait(50);
        return *outcome;
    }
};

QTEST_GUILESS_MAIN(TlsTest)
#include "tst_tls.moc"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include "platform/NetworkAccess.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The network manager the QML engine loads pictures with.
class ImageCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    // A picture fetched once comes from the disk cache afterwards, also for a new manager (a
    // new run of the app), without a request to the server.
    void aPictureSeenBeforeComesFromTheCache()
    {
        TestSupport::IsolatedHome home;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([](const TestHttpServer::Request &) {
            TestHttpServer::Reply reply = TestHttpServer::json(200, QByteArray(2048, 'x'));
            reply.contentType = "image/png";
            return reply;
        });
        const QUrl picture(
            QString::fromLatin1("http://127.0.0.1:" + QByteArray::number(server.port()) + "/media/a.png"));

        CachingNetworkAccessManagerFactory factory;
        for (int run = 0; run < 2; ++run) {
            QObject owner;
            QNetworkAccessManager *manager = factory.create(&owner);
            QCOMPARE(fetch(*manager, picture), QByteArray(2048, 'x'));
            QCOMPARE(fetch(*manager, picture), QByteArray(2048, 'x'));
        }
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(NetworkAccess::imageCacheDirectory().startsWith(home.path()));
        QVERIFY(!QDir(NetworkAccess::imageCacheDirectory()).isEmpty());
    }

    // Only web pictures: a local file named as a picture is not read.
    void onlyWebPicturesAreFetched()
    {
        TestSupport::IsolatedHome home;
        CachingNetworkAccessManagerFactory factory;
        QObject owner;
        QNetworkAccessManager *manager = factory.create(&owner);
        const QString secret = home.path() + u"/secret.txt"_s;
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("private");
        file.close();
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl::fromLocalFile(secret))));
        QTRY_VERIFY(reply->isFinished());
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(reply->readAll().isEmpty());
    }

private:
    static QByteArray fetch(QNetworkAccessManager &manager, const QUrl &url)
    {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
        if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000))
            return {};
        return reply->readAll();
    }
};

QTEST_GUILESS_MAIN(ImageCacheTest)
#include "tst_imagecache.moc"

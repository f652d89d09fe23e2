#include "TestHttpServer.h"
#include "TestSupport.h"

#include "models/Faqs.h"
#include "models/Json.h"
#include "models/New.h"
#include "models/PublicationDetail.h"
#include "platform/NetworkAccess.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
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

    // Every list with pictures, with the pictures its records name in the demo data: the first
    // visit fetches each once, a second visit (a new run of the app) fetches none.
    void aSecondVisitOfAListFetchesNoPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("news") << u"noticias.json"_s << pictures<New>(u"noticias.json"_s);
        QTest::newRow("publications")
            << u"publicaciones.json"_s << pictures<PublicationDetail>(u"publicaciones.json"_s);
        QTest::newRow("faqs") << u"faq.json"_s << pictures<Faqs>(u"faq.json"_s);
    }
    void aSecondVisitOfAListFetchesNoPicture()
    {
        QFETCH(QStringList, pictures);
        QVERIFY(pictures.size() > 1);
        TestSupport::IsolatedHome home;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setHandler([](const TestHttpServer::Request &request) {
            // As the demo service sends its pictures: a type and nothing about caching.
            TestHttpServer::Reply reply = TestHttpServer::json(200, "png:" + request.path);
            reply.contentType = "image/png";
            return reply;
        });
        const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(server.port());

        CachingNetworkAccessManagerFactory factory;
        for (int visit = 0; visit < 2; ++visit) {
            QObject owner;
            QNetworkAccessManager *manager = factory.create(&owner);
            for (const QString &path : std::as_const(pictures)) {
                const QUrl url(QString::fromLatin1(origin) + path);
                QCOMPARE(fetch(*manager, url), "png:" + path.toLatin1());
            }
            QCOMPARE(server.requests().size(), pictures.size());
        }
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
    // The distinct pictures the records of a demo data file name, as paths on its service.
    template<typename Record>
    static QStringList pictures(const QString &file)
    {
        QFile data(QStringLiteral(QUELVORA_DEMO_DATA) + u'/' + file);
        if (!data.open(QIODevice::ReadOnly))
            return {};
        QSet<QString> seen;
        QStringList paths;
        for (const auto &record :
             makeList<Record>(Json::fromBytes(data.readAll())).value_or(RecordList<Record>())) {
            const QString path = record->urlImagen.value_or(QString());
            if (path.startsWith(u'/') && !seen.contains(path)) {
                seen.insert(path);
                paths << path;
            }
        }
        return paths;
    }

    static QByteArray fetch(QNetworkAccessManager &manager, const QUrl &url)
    {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
        if (!TestSupport::waitFor([&reply] { return reply->isFinished(); }, TestSupport::patience))
            return {};
        return reply->readAll();
    }
};

QTEST_GUILESS_MAIN(ImageCacheTest)
#include "tst_imagecache.moc"

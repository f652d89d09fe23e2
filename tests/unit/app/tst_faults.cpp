/*
 * Puts the app's list screens and its start screen before a local HTTP server that answers badly,
 * and checks that each load still ends in a known state. One table of faults feeds both tests: a
 * fault is a function that spoils an otherwise good reply, and an empty function means the app is
 * pointed at a closed port. The settings must be in place before the window is made visible, since
 * that first appearance sends the requests. Each test then waits for the screen's own signal
 * before it looks at alerts, overlay or stored bytes.
 */
#include "ServiceFixture.h"
#include "TestSupport.h"

#include "app/MainStoryboard.h"
#include "app/SplashViewController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "models/Json.h"
#include "models/Publication.h"
#include "platform/AppSettings.h"
#include "platform/CatalogStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Misbehave = std::function<void(TestHttpServer::Reply &)>;

// Gives well-formed JSON: nested(3) is "[[[]]]". At a depth of 100,000 it is 200,000 bytes, under
// the tests' 1,048,576-byte reply limit, so the depth is what gets tried and not the size.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A list screen as the tab shows it, with the signal that tells its load has ended.
struct Screen
{
    ViewController *controller;
    // Kept as SIGNAL() text because the controllers name their signals differently; QSignalSpy
    // accepts this form for any of them.
    const char *loadedSignal;
};

Screen makeScreen(const QString &kind)
{
    if (kind == u"news"_s)
        return {new NewsViewController, SIGNAL(newsLoaded(bool))};
    if (kind == u"types"_s)
        return {new PublicationViewController, SIGNAL(publicationsLoaded(bool))};
    // This screen needs its publication type before it appears, so the type is set here and not in
    // the test.
    if (kind == u"list"_s) {
        auto *list = new PubliListViewController;
        auto type = Publication::make();
        type->idTipoPublicacion = 3;
        type->detalle = u"Fichas"_s;
        list->setPublication(type);
        return {list, SIGNAL(publicationsLoaded(bool))};
    }
    // Any kind not matched above ends up here, so a misspelt name in the data table would quietly
    // test the FAQs again.
    return {new FaqsViewController, SIGNAL(faqsLoaded(bool))};
}

// Ways a service can misbehave. `listInReply`: the reply is a 200 with a JSON array, the one
// answer a list screen takes and the one the start screen stores.
struct Fault
{
    const char *name;
    // Changes a 200 reply holding "[]" in place; whatever it leaves alone stays good. Empty for
    // the refused connection, so callers test it before calling: an empty std::function throws
    // when called.
    Misbehave misbehave;
    bool listInReply;
};

// An address where nothing listens: a port just given up by a server of our own.
QUrl refusingService()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read before close(), as a server that no longer listens reports port 0. With no port given,
    // listen() lets the system pick a free one.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(u"http://127.0.0.1:%1/api/"_s.arg(port));
}

// Misbehaving by not being there at all: the test points the app at a closed port instead.
const Misbehave refused;

QList<Fault> faults()
{
    return {
        {"connection refused", refused, false},
        {"accepted, never answered", [](TestHttpServer::Reply &r) { r.hang = true; }, false},
        {"headers, then silence", [](TestHttpServer::Reply &r) { r.headersThenSilence = true; }, false},
        {"a byte every 50 ms",
         [](TestHttpServer::Reply &r) {
             // Whole, this would be a valid empty list, so only its pace can fail it: 100,002
             // bytes at 50 ms each take over 80 minutes. The gaps are shorter than the 300 ms
             // time-out, so a limit that started afresh with each byte would not end the load.
             r.body = "[" + QByteArray(100000, ' ') + "]";
             r.dripIntervalMs = 50;
         },
         false},
        {"reset halfway",
         [](TestHttpServer::Reply &r) {
             r.body = "[" + QByteArray(200000, ' ') + "]";
             r.resetMidBody = true;
         },
         false},
        {"500 with HTML", [](TestHttpServer::Reply &r) { r = TestHttpServer::json(500, "<h1>Error</h1>"); },
         false},
        {"404 with JSON", [](TestHttpServer::Reply &r) { r = TestHttpServer::json(404, R"({"error":1})"); },
         false},
        {"204", [](TestHttpServer::Reply &r) { r = TestHttpServer::json(204, ""); }, false},
        {"an object", [](TestHttpServer::Reply &r) { r.body = R"({"a":[1,2]})"; }, false},
        {"a number", [](TestHttpServer::Reply &r) { r.body = "12"; }, false},
        {"null", [](TestHttpServer::Reply &r) { r.body = "null"; }, false},
        {"invalid UTF-8", [](TestHttpServer::Reply &r) { r.body = "[{\"titulo\":\"\xff\xfe\"}]"; }, false},
        {"nested 100,000 deep", [](TestHttpServer::Reply &r) { r.body = nested(100000); }, false},
        {"1 GiB announced",
         [](TestHttpServer::Reply &r) {
             r.body = "[";
             // 1,073,741,824 bytes announced, 1024 times the reply limit the tests set, with a
             // single byte in the body.
             r.declaredLength = qint64(1) << 30;
         },
         false},
        {"every field of the wrong type",
         [](TestHttpServer::Reply &r) {
             // Still an array of objects, so it counts as a list: the load succeeds and the start
             // screen stores it, though no field has a usable type.
             r.body = R"([{"titulo":1,"detalle":[],"fuente":{},"urlNoticia":true,"urlImagen":2,)"
                      R"("fechaPublicacion":3,"idPrlNoticia":"7","idTipoPublicacion":"x",)"
                      R"("pregunta":4,"respuesta":null,"urlPublicacion":5}])";
         },
         true},
    };
}

} // namespace

// Lets the function travel as a test data column. It specializes a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Misbehave)

// Whatever the service does, every list screen ends its load: the overlay goes, at most one
// alert shows, and the screen loads normally the next time it appears.
class FaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        MainStoryboard::install();
    }
    void init() { QVERIFY(service.setUp()); }
    void cleanup()
    {
        // The overlay is shared by all tests, and a failed check returns early, so it is taken
        // down here whatever the test got to.
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void everyLoadEnds_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Misbehave>("misbehave");
        QTest::addColumn<bool>("fails");

        // Four screens by fifteen faults: 60 rows, each with a fresh window and controller.
        for (const char *screen : {"news", "types", "list", "faqs"}) {
            for (const Fault &fault : faults())
                QTest::addRow("%s: %s", screen, fault.name)
                    << QString::fromLatin1(screen) << fault.misbehave << !fault.listInReply;
        }
    }
    void everyLoadEnds()
    {
        QFETCH(QString, screen);
        QFETCH(Misbehave, misbehave);
        QFETCH(bool, fails);
        AppSettings settings = AppSettings::current();
        // Kept for the second half of the test, because the refused case overwrites the address in
        // `settings`.
        const QUrl serviceUrl = settings.baseUrl;
        settings.requestTimeoutMs = 300;
        settings.replyLimitBytes = 1024 * 1024;
        if (!misbehave)
            settings.baseUrl = refusingService();
        AppSettings::setCurrent(settings);
        bool broken = true;
        // `broken` is captured by reference, so clearing it later makes the same handler answer
        // with a plain "[]".
        service.server->setHandler([&broken, misbehave](const TestHttpServer::Request &) {
            TestHttpServer::Reply reply = TestHttpServer::json(200, "[]");
            if (broken && misbehave)
                misbehave(reply);
            return reply;
        });

        AppWindow window;
        const Screen shown = makeScreen(screen);
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(shown.controller),
                                  new NavigationController(new ViewController(u"Page"_s))});
        window.setRootViewController(tabs);
        // Set up before the window shows, so that no signal of the first load is missed.
        QSignalSpy loaded(shown.controller, shown.loadedSignal);
        window.makeKeyAndVisible();

        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::patience);
        QCOMPARE(loaded.first().first().toBool(), !fails);
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(window.pendingAlertCount(), fails ? 1 : 0);
        // Clears the alert of the failed load, so that the last count of the test speaks for the
        // second load alone.
        while (window.currentAlert())
            window.respondToAlert(0);

        // Still usable: the next appearance loads, and a good reply is taken. (A type's list
        // loads once per opening; a new opening is a new screen, as above.)
        if (screen == u"list"_s)
            return;
        broken = false;
        settings.baseUrl = serviceUrl;
        AppSettings::setCurrent(settings);
        // The first tab is already selected; leaving it and coming back is what gives the screen a
        // new appearance.
        tabs->selectItem(1);
        tabs->selectItem(0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, TestSupport::patience);
        QVERIFY(loaded.last().first().toBool());
        QCOMPARE(window.pendingAlertCount(), 0);
    }

    // The start screen under the same faults: nothing shown, and each catalog either keeps its
    // earlier bytes or holds the reply as it came, never a part of one.
    void startScreenCatalogsUnderEveryFault_data()
    {
        QTest::addColumn<Misbehave>("misbehave");
        QTest::addColumn<bool>("listInReply");
        for (const Fault &fault : faults())
            QTest::newRow(fault.name) << fault.misbehave << fault.listInReply;
    }
    void startScreenCatalogsUnderEveryFault()
    {
        QFETCH(Misbehave, misbehave);
        QFETCH(bool, listInReply);
        AppSettings settings = AppSettings::current();
        settings.requestTimeoutMs = 300;
        settings.replyLimitBytes = 1024 * 1024;
        if (!misbehave)
            settings.baseUrl = refusingService();
        AppSettings::setCurrent(settings);
        const QByteArray earlier = R"([{"idSector":1,"sector":"Agricultura"}])";
        const QStringList keys{u"comunidad"_s, u"provincia"_s, u"sector"_s};
        // Every catalog starts with known bytes, so a bad reply that overwrote or emptied one
        // would show.
        for (const QString &key : keys)
            CatalogStore::standard().store(key, earlier);
        // The reply is built once, ahead of the requests, so its body can be compared with what
        // was stored. In the refused case it stays "[]" and is not compared.
        TestHttpServer::Reply sample = TestHttpServer::json(200, "[]");
        if (misbehave)
            misbehave(sample);
        service.server->setHandler([sample](const TestHttpServer::Request &) { return sample; });

        AppWindow window;
        auto *splash = new SplashViewController;
        window.setRootViewController(splash);
        QSignalSpy handled(splash, &SplashViewController::catalogReplyHandled);
        window.makeKeyAndVisible();
        // One signal for each of the three catalogs, failed ones included.
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 3, TestSupport::patience);
        QCOMPARE(window.pendingAlertCount(), 0);
        QVERIFY(!ProgressOverlay::shared().isShown());
        // Pending writes have to be finished before the files are read back below.
        QVERIFY(CatalogStore::standard().flush());
        for (const QString &key : keys) {
            // A new store over the same directory, so the check does not lean on what the shared
            // one holds in memory.
            const QByteArray stored = CatalogStore(CatalogStore::standardDirectory()).bytes(key);
            // A stored reply is compared as parsed JSON, so spacing does not matter; a catalog
            // that had to stay untouched is compared byte for byte.
            if (listInReply)
                QCOMPARE(Json::fromBytes(stored), Json::fromBytes(sample.body));
            else
                QCOMPARE(stored, earlier);
        }
    }

private:
    ServiceFixture service;
};

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_faults.moc"

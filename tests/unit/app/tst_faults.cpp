#include "ServiceFixture.h"
#include "TestSupport.h"

#include "app/MainStoryboard.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "models/Publication.h"
#include "platform/AppSettings.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Misbehave = std::function<void(TestHttpServer::Reply &)>;

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A list screen as the tab shows it, with the signal that tells its load has ended.
struct Screen
{
    ViewController *controller;
    const char *loadedSignal;
};

Screen makeScreen(const QString &kind)
{
    if (kind == u"news"_s)
        return {new NewsViewController, SIGNAL(newsLoaded(bool))};
    if (kind == u"types"_s)
        return {new PublicationViewController, SIGNAL(publicationsLoaded(bool))};
    if (kind == u"list"_s) {
        auto *list = new PubliListViewController;
        auto type = Publication::make();
        type->idTipoPublicacion = 3;
        type->detalle = u"Fichas"_s;
        list->setPublication(type);
        return {list, SIGNAL(publicationsLoaded(bool))};
    }
    return {new FaqsViewController, SIGNAL(faqsLoaded(bool))};
}

} // namespace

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
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void everyLoadEnds_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Misbehave>("misbehave");
        QTest::addColumn<bool>("fails");

        const QList<std::tuple<const char *, Misbehave, bool>> faults{
            {"accepted, never answered", [](TestHttpServer::Reply &r) { r.hang = true; }, true},
            {"headers, then silence", [](TestHttpServer::Reply &r) { r.headersThenSilence = true; }, true},
            {"a byte every 50 ms",
             [](TestHttpServer::Reply &r) {
                 r.body = "[" + QByteArray(100000, ' ') + "]";
                 r.dripIntervalMs = 50;
             },
             true},
            {"reset halfway",
             [](TestHttpServer::Reply &r) {
                 r.body = "[" + QByteArray(200000, ' ') + "]";
                 r.resetMidBody = true;
             },
             true},
            {"500 with HTML",
             [](TestHttpServer::Reply &r) { r = TestHttpServer::json(500, "<h1>Error</h1>"); }, true},
            {"404 with JSON",
             [](TestHttpServer::Reply &r) { r = TestHttpServer::json(404, R"({"error":1})"); }, true},
            {"204", [](TestHttpServer::Reply &r) { r = TestHttpServer::json(204, ""); }, true},
            {"an object", [](TestHttpServer::Reply &r) { r.body = R"({"a":[1,2]})"; }, true},
            {"a number", [](TestHttpServer::Reply &r) { r.body = "12"; }, true},
            {"null", [](TestHttpServer::Reply &r) { r.body = "null"; }, true},
            {"invalid UTF-8", [](TestHttpServer::Reply &r) { r.body = "[{\"titulo\":\"\xff\xfe\"}]"; }, true},
            {"nested 100,000 deep", [](TestHttpServer::Reply &r) { r.body = nested(100000); }, true},
            {"1 GiB announced",
             [](TestHttpServer::Reply &r) {
                 r.body = "[";
                 r.declaredLength = qint64(1) << 30;
             },
             true},
            {"every field of the wrong type",
             [](TestHttpServer::Reply &r) {
                 r.body = R"([{"titulo":1,"detalle":[],"fuente":{},"urlNoticia":true,"urlImagen":2,)"
                          R"("fechaPublicacion":3,"idPrlNoticia":"7","idTipoPublicacion":"x",)"
                          R"("pregunta":4,"respuesta":null,"urlPublicacion":5}])";
             },
             false},
        };
        for (const char *screen : {"news", "types", "list", "faqs"}) {
            for (const auto &[name, misbehave, fails] : faults)
                QTest::addRow("%s: %s", screen, name) << QString::fromLatin1(screen) << misbehave << fails;
        }
    }
    void everyLoadEnds()
    {
        QFETCH(QString, screen);
        QFETCH(Misbehave, misbehave);
        QFETCH(bool, fails);
        AppSettings settings = AppSettings::current();
        settings.requestTimeoutMs = 300;
        settings.replyLimitBytes = 1024 * 1024;
        AppSettings::setCurrent(settings);
        bool broken = true;
        service.server->setHandler([&broken, misbehave](const TestHttpServer::Request &) {
            TestHttpServer::Reply reply = TestHttpServer::json(200, "[]");
            if (broken)
                misbehave(reply);
            return reply;
        });

        AppWindow window;
        const Screen shown = makeScreen(screen);
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(shown.controller),
                                  new NavigationController(new ViewController(u"Page"_s))});
        window.setRootViewController(tabs);
        QSignalSpy loaded(shown.controller, shown.loadedSignal);
        window.makeKeyAndVisible();

        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        QCOMPARE(loaded.first().first().toBool(), !fails);
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(window.pendingAlertCount(), fails ? 1 : 0);
        while (window.currentAlert())
            window.respondToAlert(0);

        // Still usable: the next appearance loads, and a good reply is taken. (A type's list
        // loads once per opening; a new opening is a new screen, as above.)
        if (screen == u"list"_s)
            return;
        broken = false;
        tabs->selectItem(1);
        tabs->selectItem(0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
        QVERIFY(loaded.last().first().toBool());
        QCOMPARE(window.pendingAlertCount(), 0);
    }

private:
    ServiceFixture service;
};

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_faults.moc"

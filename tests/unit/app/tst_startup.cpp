/*
 * Runs the program's start against a private home directory and a local HTTP server, then checks
 * what ends up on disk. Two paths are followed: the launch step, which fills in preference
 * defaults and moves catalog bytes out of the preference file, and the start screen, which fetches
 * the catalogs, stores them and gives way to the tab bar. The preference store, catalog store,
 * settings and progress overlay are shared by the whole process, so init() has to rebuild the
 * home, the preferences and the settings before a test uses them. Results are mostly read back
 * through freshly built stores, so a value held only in memory does not pass.
 */
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/news/StoredCatalog.h"
#include "helpers/PreferenceKeys.h"
#include "models/Comunidad.h"
#include "platform/AppSettings.h"
#include "platform/CatalogStore.h"
#include "platform/CrashReporter.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/ProgressOverlay.h"
#include "ui/Storyboard.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Three groups of three, each a catalog key followed by the id and name of the chosen entry. The
// tests walk the whole list, so a key that should be missing is checked as well as those that
// should be there.
const QStringList kNineKeys{u"comunidad"_s, u"id_comunidad"_s, u"nombre_comunidad"_s,
                            u"provincia"_s, u"id_provincia"_s, u"nombre_provincia"_s,
                            u"sector"_s,    u"id_sector"_s,    u"nombre_sector"_s};

// The line break, the spaces and the extra member are deliberate: the stored bytes have to differ
// from the sent ones in layout and still keep a member the program has no use for.
const QByteArray kComunidades = R"([ {"idComunidad": 1, "comunidad": "Andalucía"},
                                     {"idComunidad": 9, "comunidad": "Cataluña", "extra": true} ])";
const QByteArray kProvincias = R"([{"id_Provincia": 4, "id_Comunidad": 1, "provincia": "Almería"}])";
const QByteArray kSectores = R"([{"idSector": 3, "sector": "Construcción"}])";

QByteArray compact(const QByteArray &json)
{
    // Qt writes object members in its own order, so expected bytes go through the same parse and
    // rewrite instead of being typed by hand.
    return QJsonDocument::fromJson(json).toJson(QJsonDocument::Compact);
}

// What the catalog's file holds, as the next start reads it.
QByteArray catalogOnDisk(const QString &key)
{
    // The second store shares only the directory with the standard one, so anything still waiting
    // to be written has to be out before it reads.
    CatalogStore::standard().flush();
    return CatalogStore(CatalogStore::standardDirectory()).bytes(key);
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init()
    {
        // The home comes first because the preference store opened after the reset must find its
        // file there. The server has to listen before its base URL is read, as the settings take
        // their address from it.
        home.emplace();
        PreferenceStore::resetStandard();
        server.emplace();
        QVERIFY(server->listen());
        // Starting from the defaults, not the current settings, undoes the 300 ms and 10000 ms
        // time-outs that single tests set.
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = QUrl(QString::fromLatin1(server->baseUrl()));
        settings.requestTimeoutMs = 2000;
        AppSettings::setCurrent(settings);
        MainStoryboard::install();
    }
    void cleanup()
    {
        // Reverse order of init(): the server and the store let go before the home they worked
        // with. The warning check comes last, so a warning raised during this teardown counts too.
        server.reset();
        PreferenceStore::resetStandard();
        home.reset();
        QUELVORA_NO_WARNINGS();
    }

    // A key left out of "after" must be absent from the file, which is not the same as holding an
    // empty text.
    void firstLaunchDefaults_data()
    {
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QVariantMap>("after");
        QVariantMap fresh;
        for (const QString &key : kNineKeys)
            fresh.insert(key, QString());
        QTest::newRow("fresh install: nine empty texts") << QVariantMap{} << fresh;

        // A catalog that holds anything keeps its group untouched, even a missing id key; the
        // bytes an older version kept there move to the catalog's file.
        QVariantMap partial{{u"comunidad"_s, QByteArray("[]")}, {u"nombre_comunidad"_s, u"Aragón"_s}};
        // Worked through: the bytes "[]" leave the preferences and an empty text takes their
        // place, id_comunidad stays missing, the name stays Aragón, and the six keys of the other
        // two groups get empty texts.
        QVariantMap partialAfter = fresh;
        partialAfter.remove(u"id_comunidad"_s);
        partialAfter.insert(u"nombre_comunidad"_s, u"Aragón"_s);
        QTest::newRow("community catalog present, its id key missing") << partial << partialAfter;

        QVariantMap saved = fresh;
        // Inserting a map replaces the values of keys already there, so these two override the
        // empty texts copied from fresh.
        saved.insert({{u"id_sector"_s, u"3"_s}, {u"nombre_sector"_s, u"Construcción"_s}});
        QTest::newRow("second launch writes nothing") << saved << saved;
        QVariantMap older = saved;
        older.insert(u"sector"_s, QByteArray("[1]"));
        QTest::newRow("second launch after an older version") << older << saved;
    }
    void firstLaunchDefaults()
    {
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, after);
        PreferenceStore &store = PreferenceStore::standard();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            store.setValue(it.value(), it.key());

        AppDelegate delegate;
        QVERIFY(delegate.didFinishLaunching());

        // Read back from the file: the launch step synchronises.
        PreferenceStore reread(store.filePath());
        for (const QString &key : kNineKeys) {
            QCOMPARE(reread.contains(key), after.contains(key));
            if (after.contains(key)) {
                // The type is compared on its own, so that empty bytes cannot pass for an empty
                // text.
                QCOMPARE(reread.value(key).typeId(), after.value(key).typeId());
                QCOMPARE(reread.value(key), after.value(key));
            }
        }
        for (const QString &catalog : {u"comunidad"_s, u"provincia"_s, u"sector"_s}) {
            // Only a value held as bytes is expected in the catalog's file. For a key absent from
            // "before" the variant is invalid, and for a text it is a string; both mean no bytes
            // on disk.
            const QVariant held = before.value(catalog);
            QCOMPARE(catalogOnDisk(catalog),
                     held.typeId() == QMetaType::QByteArray ? held.toByteArray() : QByteArray());
        }
    }

    // A preference file from before the catalogs had files of their own: the first start moves
    // them out, the framing stays as it was, and the start after that is an ordinary one.
    void olderPreferenceFileMigratesOnce()
    {
        const QByteArray communities = compact(kComunidades);
        const QByteArray sectors = compact(kSectores);
        const QVariantMap framing{{u"id_comunidad"_s, u"9"_s},    {u"nombre_comunidad"_s, u"Cataluña"_s},
                                  {u"id_provincia"_s, QString()}, {u"nombre_provincia"_s, QString()},
                                  {u"id_sector"_s, u"3"_s},       {u"nombre_sector"_s, u"Construcción"_s}};
        {
            // A store of its own in an inner scope: it writes the file and is gone before the
            // standard store first opens it.
            PreferenceStore older(PreferenceStore::standardFilePath());
            for (auto it = framing.cbegin(); it != framing.cend(); ++it)
                older.setValue(it.value(), it.key());
            older.setValue(communities, u"comunidad"_s);
            // Never fetched: the first launch's empty text.
            older.setObject(QString(), u"provincia"_s);
            older.setValue(sectors, u"sector"_s);
            QVERIFY(older.synchronize());
        }
        // The reset makes each round read the file again like a new process. Round one does the
        // move; round two must find the same state and change nothing.
        for (int launch = 1; launch <= 2; ++launch) {
            PreferenceStore::resetStandard();
            QVERIFY(AppDelegate().didFinishLaunching());
            PreferenceStore reread(PreferenceStore::standardFilePath());
            for (auto it = framing.cbegin(); it != framing.cend(); ++it)
                QCOMPARE(reread.value(it.key()), it.value());
            for (const QString &catalog : {u"comunidad"_s, u"provincia"_s, u"sector"_s})
                QCOMPARE(reread.value(catalog), QVariant(QString()));
            QCOMPARE(catalogOnDisk(u"comunidad"_s), communities);
            // The empty text that stood for "never fetched" must not turn into catalog content.
            QCOMPARE(catalogOnDisk(u"provincia"_s), QByteArray());
            QCOMPARE(catalogOnDisk(u"sector"_s), sectors);
            QFile file(reread.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Looks through the raw file, beyond the keys read above. The preference key
            // id_comunidad has an underscore, so it does not trip this search.
            QVERIFY(!file.readAll().contains("idComunidad"));
        }
        // Names and records run in parallel: index 1 is Cataluña in both, folded to lower case
        // with its ñ kept.
        const auto &shown = storedCatalog<Comunidad>(u"comunidad"_s, &Comunidad::comunidad);
        QCOMPARE(shown.records.size(), 2);
        QCOMPARE(shown.records.at(1)->comunidad, u"Cataluña"_s);
        QCOMPARE(shown.foldedNames.at(1), u"cataluña"_s);
    }

    void launchSetsUpOverlayAndCrashReporter()
    {
        AppDelegate delegate;
        QVERIFY(delegate.didFinishLaunching());
        QCOMPARE(ProgressOverlay::shared().settings().text, u"Cargando"_s);
        QVERIFY(!ProgressOverlay::shared().isShown());
        QVERIFY(QDir(CrashReporter::defaultDirectory()).exists());
        // The directory must lie inside the test's own home, or running the tests would write into
        // the real user's data.
        QVERIFY(CrashReporter::defaultDirectory().startsWith(home->dataHome()));
    }

    // The start screen asks for exactly the three catalogs, stores what came back as compact
    // JSON bytes, and gives way to the tab bar on its timer.
    void splashStoresCatalogsAndOpensTabBar()
    {
        // The path is matched without its query. Whatever is neither communities nor provinces
        // gets the sectors, including the news tab's request if it comes.
        server->setHandler([](const TestHttpServer::Request &request) {
            if (request.path.endsWith("/comunidades"))
                return TestHttpServer::json(200, kComunidades);
            if (request.path.endsWith("/provincias"))
                return TestHttpServer::json(200, kProvincias);
            return TestHttpServer::json(200, kSectores);
        });
        AppDelegate().didFinishLaunching();
        AppWindow window;
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        QVERIFY(splash);
        window.setRootViewController(splash);
        // Attached before the window becomes visible, since appearing is what starts the requests
        // and the timer.
        QSignalSpy handled(splash, &SplashViewController::catalogReplyHandled);
        window.makeKeyAndVisible();

        QVERIFY(splash->timerTabbar()->isActive());
        QVERIFY(splash->timerTabbar()->isSingleShot());
        QCOMPARE(splash->timerTabbar()->interval(), 2000);
        QCOMPARE(splash->timerTabbar()->timerType(), Qt::PreciseTimer);
        QVERIFY(!qobject_cast<TabbarViewController *>(window.topLayer()));

        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 3, TestSupport::patience);
        QStringList targets;
        for (const auto &request : server->requests()) {
            QCOMPARE(request.method, QByteArray("GET"));
            if (!request.path.startsWith("/api/prl/")) // the news tab's own load, once it is up
                targets.append(QString::fromLatin1(request.target));
        }
        // The three requests may arrive in any order, so they are sorted before comparing.
        targets.sort();
        QCOMPARE(targets, (QStringList{u"/api/comunidades?skip=0&limit=999999"_s,
                                       u"/api/provincias?skip=0&limit=999999"_s,
                                       u"/api/sectores?skip=0&limit=999999"_s}));

        QCOMPARE(catalogOnDisk(u"comunidad"_s), compact(kComunidades));
        QCOMPARE(catalogOnDisk(u"provincia"_s), compact(kProvincias));
        QCOMPARE(catalogOnDisk(u"sector"_s), compact(kSectores));
        // The preference file keeps only the launch's marks under the catalogs' names.
        PreferenceStore reread(PreferenceStore::standard().filePath());
        for (const QString &catalog : {u"comunidad"_s, u"provincia"_s, u"sector"_s})
            QCOMPARE(reread.value(catalog), QVariant(QString()));

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(window.topLayer()),
                                 TestSupport::patience);
        auto *tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
        QCOMPARE(tabbar->viewControllers().size(), 4);
        QVERIFY(tabbar->selectedViewController()->hasAppeared());
        // The news tab's first load keeps its reply for offline reading from a worker; the test's
        // home goes at the end, so the load is let finish first.
        QTRY_VERIFY_WITH_TIMEOUT(!ProgressOverlay::shared().isShown(), TestSupport::patience);
    }

    // What did not come back as a JSON list leaves the earlier value; a list, empty or not, is
    // stored as compact bytes.
    void badRepliesStoreNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<QByteArray>("stored");
        // Must stay equal to the bytes the test puts in the store before the replies come;
        // "unchanged" is judged against it.
        const QByteArray earlier(R"([{"idSector":1,"sector":"Agricultura"}])");
        QTest::newRow("500 with an HTML page") << 500 << QByteArray("<html>error</html>") << false << earlier;
        QTest::newRow("404 with JSON") << 404 << QByteArray(R"({"error":1})") << false << earlier;
        QTest::newRow("200 that is not JSON") << 200 << QByteArray("[{oops") << false << earlier;
        QTest::newRow("a server that never answers") << 0 << QByteArray() << true << earlier;
        QTest::newRow("200 with an object")
            << 200 << QByteArray(R"({"error":"mantenimiento"})") << false << earlier;
        QTest::newRow("200 with true") << 200 << QByteArray("true") << false << earlier;
        QTest::newRow("200 with null") << 200 << QByteArray("null") << false << earlier;
        QTest::newRow("200 with an empty list") << 200 << QByteArray(" [ ] ") << false << QByteArray("[]");
        // The byte-order mark and the spaces are dropped on the way to the store. The hex escape
        // ends at the bracket, which is not a hex digit.
        QTest::newRow("200 with a byte-order mark and a list")
            << 200 << QByteArray("\xEF\xBB\xBF[ {\"idSector\": 2} ]") << false
            << QByteArray(R"([{"idSector":2}])");
    }
    void badRepliesStoreNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hang);
        QFETCH(QByteArray, stored);
        AppSettings settings = AppSettings::current();
        // Keeps the silent row short: its three requests end only by timing out.
        settings.requestTimeoutMs = 300;
        AppSettings::setCurrent(settings);
        CatalogStore::standard().store(u"sector"_s, QByteArray(R"([{"idSector":1,"sector":"Agricultura"}])"));

        server->setHandler([=](const TestHttpServer::Request &) {
            TestHttpServer::Reply reply = TestHttpServer::json(status, body);
            reply.hang = hang;
            return reply;
        });
        AppWindow window;
        auto *splash = new SplashViewController;
        window.setRootViewController(splash);
        QSignalSpy handled(splash, &SplashViewController::catalogReplyHandled);
        window.makeKeyAndVisible();
        // Failed and timed-out replies have to raise the signal as well, otherwise the count would
        // not reach three. All three catalogs get the same reply; only the sectors are checked.
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 3, TestSupport::patience);
        QCOMPARE(catalogOnDisk(u"sector"_s), stored);
    }

    void aReplyAfterTheTabBarIsStoredToo()
    {
        server->setHandler([](const TestHttpServer::Request &request) {
            TestHttpServer::Reply reply = TestHttpServer::json(200, kSectores);
            // The start screen's timer runs 2000 ms, so a reply held for 3000 ms lands about a
            // second after the tab bar opens. The time-out is raised to 10000 ms below because the
            // 2000 ms from init() would end the request first.
            if (request.path.endsWith("/sectores"))
                reply.delayMs = 3000;
            return reply;
        });
        AppSettings settings = AppSettings::current();
        settings.requestTimeoutMs = 10000;
        AppSettings::setCurrent(settings);
        AppWindow window;
        auto *splash = new SplashViewController;
        window.setRootViewController(splash);
        QSignalSpy handled(splash, &SplashViewController::catalogReplyHandled);
        window.makeKeyAndVisible();

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TabbarViewController *>(window.topLayer()),
                                 TestSupport::patience);
        // Proves the reply was still out when the tab bar came up; without this the test could
        // pass on an early reply. The third signal then has to come from a start screen that is no
        // longer on top.
        QCOMPARE(CatalogStore::standard().bytes(u"sector"_s), QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 3, TestSupport::patience);
        QCOMPARE(catalogOnDisk(u"sector"_s), compact(kSectores));
    }

private:
    // Optional, so that init() can build a new one for each test and data row and cleanup() can
    // choose when it goes.
    std::optional<TestSupport::IsolatedHome> home;
    std::optional<TestHttpServer> server;
};

// Runs with a core application only, without a display. The generated moc code is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"

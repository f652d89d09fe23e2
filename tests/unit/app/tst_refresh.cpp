#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/ListStatus.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/RefreshControl.h"
#include "ui/TabBarController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// `count` records that every list screen reads, each with a title of its own kind.
QByteArray records(int count, int firstId = 1)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i) {
        const QString text = u"Registro %1"_s.arg(firstId + i);
        array.append(QJsonObject{
            {u"idFaqPrl"_s, firstId + i}, {u"pregunta"_s, text}, {u"titulo"_s, text}, {u"detalle"_s, text}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray items(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// One list screen as the tab shows it.
struct Screen
{
    ViewController *controller = nullptr;
    TableView *table = nullptr;
    RefreshControl *refresh = nullptr;
    const char *loadedSignal = nullptr;
    ListStatus *status = nullptr;
};

Screen makeScreen(const QString &kind)
{
    if (kind == u"news"_s) {
        auto *news = new NewsViewController;
        return {news, news->newsTableView(), news->refreshControl(), SIGNAL(newsLoaded(bool)),
                news->listStatus()};
    }
    if (kind == u"types"_s) {
        auto *types = new PublicationViewController;
        return {types, types->publicationTableView(), types->refreshControl(),
                SIGNAL(publicationsLoaded(bool)), types->listStatus()};
    }
    auto *faqs = new FaqsViewController;
    return {faqs, faqs->faqsTableView(), faqs->refreshControl(), SIGNAL(faqsLoaded(bool)),
            faqs->listStatus()};
}

// What the page calls.
void refresh(ViewController *controller)
{
    QVERIFY(QMetaObject::invokeMethod(controller, "refresh"));
}

} // namespace

// A refresh of each list screen: the screen's own request again, the rows kept until the
// answer, and never two requests at once. A failure shows the rows of the load before under the
// line that says why, with no alert over them.
class RefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { QVERIFY(service.setUp()); }
    void cleanup()
    {
        loaded.reset();
        window.reset();
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void refreshOutcomes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("reply"); // answer, error or silence
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("line"); // how the line over kept rows starts; none over fresh ones
        for (const char *screen : {"news", "types", "faqs"}) {
            QTest::addRow("%s: answer", screen)
                << QString::fromLatin1(screen) << u"answer"_s << 3 << QString();
            QTest::addRow("%s: server error", screen)
                << QString::fromLatin1(screen) << u"error"_s << 2
                << u"El servicio ha devuelto un error: lo descargado el "_s;
            QTest::addRow("%s: no answer", screen) << QString::fromLatin1(screen) << u"silence"_s << 2
                                                   << u"El servicio no responde: lo descargado el "_s;
        }
    }
    void refreshOutcomes()
    {
        QFETCH(QString, screen);
        QFETCH(QString, reply);
        QFETCH(int, rows);
        QFETCH(QString, line);
        // A short time-out only where the service stays silent: a loaded machine must not turn
        // an answer into a time-out.
        AppSettings settings = AppSettings::current();
        if (reply == u"silence"_s)
            settings.requestTimeoutMs = 300;
        AppSettings::setCurrent(settings);
        PreferenceStore::standard().setObject(u"13"_s, PreferenceKeys::idComunidad);
        service.body = records(2);
        const Screen shown = showScreen(screen);
        QTRY_COMPARE(loaded->size(), 1);
        QCOMPARE(shown.table->count(), 2);

        service.server->setHandler([reply](const TestHttpServer::Request &) {
            if (reply == u"error"_s)
                return TestHttpServer::json(500, "<h1>Error</h1>");
            TestHttpServer::Reply answer = TestHttpServer::json(200, records(3, 10));
            answer.hang = reply == u"silence"_s;
            return answer;
        });
        // What the screen shows once the request is out, before any answer can have come.
        std::optional<int> rowsInFlight;
        connect(service.server.operator->(), &TestHttpServer::requestReceived, this,
                [&] { rowsInFlight = shown.table->count(); });
        QSignalSpy ended(shown.refresh, &RefreshControl::refreshingChanged);

        refresh(shown.controller);
        QVERIFY(shown.refresh->isRefreshing());
        QVERIFY(ProgressOverlay::shared().isShown());
        QCOMPARE(ProgressOverlay::shared().text(), u"Cargando"_s);
        refresh(shown.controller); // a second pull while the first is out
        QTRY_COMPARE_WITH_TIMEOUT(loaded->size(), 2, TestSupport::patience);

        const auto &requests = service.server->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).target, requests.at(0).target);
        QCOMPARE(rowsInFlight, std::optional<int>(2));
        QCOMPARE(ended.size(), 2); // on, then off
        QVERIFY(!shown.refresh->isRefreshing());
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(shown.table->count(), rows);
        QCOMPARE(window->pendingAlertCount(), 0);
        QCOMPARE(shown.status->isOffline(), !line.isEmpty());
        QVERIFY2(shown.status->offlineText().startsWith(line), qPrintable(shown.status->offlineText()));
        QVERIFY(!shown.status->isRetryOffered());

        // Over: the next refresh goes out again.
        while (window->currentAlert())
            window->respondToAlert(0);
        refresh(shown.controller);
        QTRY_COMPARE(service.server->requests().size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(loaded->size(), 3, TestSupport::patience);
        while (window->currentAlert())
            window->respondToAlert(0);
    }

    // The load an appearance started is as fresh as a refresh would be.
    void refreshWhileTheScreenLoadsSendsNothing_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"news", "types", "faqs"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void refreshWhileTheScreenLoadsSendsNothing()
    {
        QFETCH(QString, screen);
        const Screen shown = showScreen(screen);
        QSignalSpy refreshing(shown.refresh, &RefreshControl::refreshingChanged);
        refresh(shown.controller);
        QTRY_COMPARE(loaded->size(), 1);
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(refreshing.size(), 0);
    }

    // Like the framing screen's notice: what is saved now, not what the last load sent.
    void newsRefreshReadsTheSavedFraming()
    {
        PreferenceStore::standard().setObject(u"13"_s, PreferenceKeys::idComunidad);
        showScreen(u"news"_s);
        QTRY_COMPARE(loaded->size(), 1);
        PreferenceStore::standard().setObject(u"28"_s, PreferenceKeys::idProvincia);
        refresh(news());
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(service.server->requests().at(0).target, QByteArray("/api/prl/noticias?icomu=13"));
        QCOMPARE(service.server->requests().at(1).target, QByteArray("/api/prl/noticias?icomu=13&iprov=28"));
    }

    // A pull keeps what the person was reading: the search as typed, over the new answer, and
    // the questions they had open that the answer still has.
    void faqRefreshKeepsTheSearchAndTheOpenQuestions()
    {
        service.body = items({
            QJsonObject{{u"idFaqPrl"_s, 1}, {u"pregunta"_s, u"Ruido en la obra"_s}},
            QJsonObject{{u"idFaqPrl"_s, 2}, {u"pregunta"_s, u"Ruido nocturno"_s}},
            QJsonObject{{u"idFaqPrl"_s, 3}, {u"pregunta"_s, u"Ruido que se va"_s}},
            QJsonObject{{u"pregunta"_s, u"Ruido sin número"_s}},
            QJsonObject{{u"idFaqPrl"_s, 4}, {u"pregunta"_s, u"Polvo"_s}},
        });
        showScreen(u"faqs"_s);
        QTRY_COMPARE(loaded->size(), 1);
        FaqsViewController *screen = faqs();
        screen->searchBar()->userEditedText(u"ruido"_s);
        QCOMPARE(screen->faqsFilterArray().size(), 4);
        for (int row : {0, 2, 3}) // 1, 3 and the one without an id
            screen->faqsTableView()->selectRow(row);

        service.body = items({
            QJsonObject{{u"idFaqPrl"_s, 4}, {u"pregunta"_s, u"Polvo y ruido"_s}},
            QJsonObject{{u"idFaqPrl"_s, 2}, {u"pregunta"_s, u"Ruido nocturno"_s}},
            QJsonObject{{u"pregunta"_s, u"Ruido sin número"_s}},
            QJsonObject{{u"idFaqPrl"_s, 1}, {u"pregunta"_s, u"Ruido en la obra, revisada"_s}},
            QJsonObject{{u"idFaqPrl"_s, 5}, {u"pregunta"_s, u"Calor"_s}},
        });
        refresh(screen);
        QCOMPARE(screen->faqsFilterArray().size(), 4); // still the old rows
        QTRY_COMPARE(loaded->size(), 2);

        QCOMPARE(screen->searchBar()->text(), u"ruido"_s);
        QStringList shown;
        QList<bool> open;
        for (const auto &faq : screen->faqsFilterArray()) {
            shown.append(*faq->pregunta);
            open.append(faq->expand.value_or(false));
        }
        QCOMPARE(shown, (QStringList{u"Polvo y ruido"_s, u"Ruido nocturno"_s, u"Ruido sin número"_s,
                                     u"Ruido en la obra, revisada"_s}));
        QCOMPARE(open, (QList<bool>{false, false, false, true}));
        QCOMPARE(screen->faqsArray().size(), 5);
        QVERIFY(screen->notResultLabel()->isHidden());

        // The same search over an answer where nothing matches says so.
        service.body = items({QJsonObject{{u"idFaqPrl"_s, 5}, {u"pregunta"_s, u"Calor"_s}}});
        refresh(screen);
        QTRY_COMPARE(loaded->size(), 3);
        QCOMPARE(screen->faqsTableView()->count(), 0);
        QVERIFY(!screen->notResultLabel()->isHidden());
        QVERIFY(screen->notDataLabel()->isHidden());
    }

private:
    Screen showScreen(const QString &kind)
    {
        window.emplace();
        const Screen shown = makeScreen(kind);
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(shown.controller),
                                  new NavigationController(new ViewController(u"Page"_s))});
        window->setRootViewController(tabs);
        loaded.emplace(shown.controller, shown.loadedSignal);
        window->makeKeyAndVisible();
        current = shown.controller;
        return shown;
    }
    NewsViewController *news() const { return qobject_cast<NewsViewController *>(current); }
    FaqsViewController *faqs() const { return qobject_cast<FaqsViewController *>(current); }

    ServiceFixture service;
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
    ViewController *current = nullptr;
};

QTEST_GUILESS_MAIN(RefreshTest)
#include "tst_refresh.moc"

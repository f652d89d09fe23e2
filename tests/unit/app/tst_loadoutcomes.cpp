#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/ListLoad.h"
#include "models/Publication.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QByteArray items(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QByteArray record(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// What a made screen gives the test to read: where its rows, its empty-list label and its kept
// records are, and the checks only that screen has after a load (Qt Test's, so a failing one
// returns early and leaves the test failed).
struct ScreenParts
{
    ViewController *controller;
    const char *loadedSignal; // void ...Loaded(bool succeeded)
    TableView *table;
    Label *emptyLabel;
    std::function<qsizetype()> keptRecords;
    std::function<void(bool emptyLabelShown)> ownChecks;
    ListStatus *status;
};

// One of the list screens, as far as its load goes: what it asks the service for, a reply of
// its own records, the field its rows show first, and how to make it.
struct ListScreen
{
    const char *name;
    QByteArray target; // as sent: path and query
    QString titleKey;  // the record's field the row's first text comes from
    int titleRole;
    QByteArray records;
    int recordCount;
    QString firstTitle; // the first record's, as the row shows it: the service's order is kept
    QString emptyText;
    std::function<ScreenParts()> make;
};

ListScreen newsScreen()
{
    // A full item and one with nothing but its id: both are rows.
    const QJsonObject full{{u"idPrlNoticia"_s, 1},
                           {u"titulo"_s, u"Golpes de calor en la obra"_s},
                           {u"detalle"_s, u"Cómo prevenirlos"_s},
                           {u"fuente"_s, u"INSST"_s},
                           {u"fechaPublicacion"_s, u"2018-01-07T10:00:00"_s},
                           {u"urlImagen"_s, u"http://127.0.0.1:1/media/a.png"_s},
                           {u"urlNoticia"_s, u"https://example.org/a"_s}};
    return {.name = "news",
            .target = "/api/prl/noticias", // nothing saved for the framing: no query at all
            .titleKey = u"titulo"_s,
            .titleRole = NewsViewController::TitleRole,
            .records = items({full, QJsonObject{{u"idPrlNoticia"_s, 2}}}),
            .recordCount = 2,
            .firstTitle = u"Golpes de calor en la obra"_s,
            .emptyText = u"No hay noticias disponibles"_s,
            .make = [] {
                auto *news = new NewsViewController;
                return ScreenParts{news,
                                   SIGNAL(newsLoaded(bool)),
                                   news->newsTableView(),
                                   news->notDataLabel(),
                                   [news] { return news->newArray().size(); },
                                   [](bool) {},
                                   news->listStatus()};
            }};
}

ListScreen faqsScreen()
{
    return {.name = "faqs",
            .target = "/api/prl/faq",
            .titleKey = u"pregunta"_s,
            .titleRole = FaqsViewController::QuestionRole,
            .records = items({
                QJsonObject{{u"pregunta"_s, u"Con foto"_s},
                            {u"respuesta"_s, u"Mira"_s},
                            {u"urlImagen"_s, u"http://127.0.0.1:1/media/a.png"_s}},
                QJsonObject{{u"pregunta"_s, u"Sin foto"_s}, {u"respuesta"_s, u"Nada"_s}},
                QJsonObject{{u"pregunta"_s, u"Otra con foto"_s},
                            {u"urlImagen"_s, u"https://example.org/b.png"_s}},
            }),
            .recordCount = 3,
            .firstTitle = u"Con foto"_s,
            .emptyText = u"No hay FAQ disponibles"_s,
            .make = [] {
                auto *faqs = new FaqsViewController;
                const auto ownChecks = [faqs](bool emptyLabelShown) {
                    QVERIFY(faqs->notResultLabel()->isHidden());
                    // A load starts every question folded.
                    TableView *table = faqs->faqsTableView();
                    for (int row = 0; row < table->count(); ++row) {
                        QCOMPARE(faqs->faqsArray().at(row)->expand, std::optional<bool>(false));
                        QCOMPARE(table->data(table->index(row), FaqsViewController::KindRole).toInt(),
                                 int(FaqsViewController::RowKind::FaqsCell));
                    }
                    // A search over an empty answer shows both messages.
                    if (emptyLabelShown) {
                        faqs->searchBar()->userEditedText(u"a"_s);
                        QVERIFY(!faqs->notDataLabel()->isHidden());
                        QVERIFY(!faqs->notResultLabel()->isHidden());
                    }
                };
                return ScreenParts{faqs,
                                   SIGNAL(faqsLoaded(bool)),
                                   faqs->faqsTableView(),
                                   faqs->notDataLabel(),
                                   [faqs] { return faqs->faqsArray().size(); },
                                   ownChecks,
                                   faqs->listStatus()};
            }};
}

ListScreen publicationTypesScreen()
{
    return {.name = "publication types",
            .target = "/api/tipospublicacion?skip=0&limit=99999",
            .titleKey = u"detalle"_s,
            .titleRole = PublicationViewController::TitleRole,
            // The last type has no name, and is a row all the same.
            .records = items({QJsonObject{{u"idTipoPublicacion"_s, 6}, {u"detalle"_s, u"Guías y manuales"_s}},
                              QJsonObject{{u"idTipoPublicacion"_s, 9}, {u"detalle"_s, u"Carteles"_s}},
                              QJsonObject{{u"idTipoPublicacion"_s, 1}}}),
            .recordCount = 3,
            .firstTitle = u"Guías y manuales"_s,
            .emptyText = u"No hay publicaciones disponibles"_s,
            .make = [] {
                auto *types = new PublicationViewController;
                return ScreenParts{
                    types,
                    SIGNAL(publicationsLoaded(bool)),
                    types->publicationTableView(),
                    types->notDataLabel(),
                    [types] { return types->publicationArray().size(); },
                    [types](bool) { QCOMPARE(types->titleLabel()->text(), u"PUBLICACIONES"_s); },
                    types->listStatus()};
            }};
}

ListScreen publicationListScreen()
{
    return {.name = "publication list",
            .target = "/api/prl/publicaciones?itipoPublicacion=2",
            .titleKey = u"titulo"_s,
            .titleRole = PubliListViewController::TitleRole,
            .records = items({QJsonObject{{u"titulo"_s, u"B"_s}}, QJsonObject{{u"titulo"_s, u"A"_s}}}),
            .recordCount = 2,
            .firstTitle = u"B"_s,
            .emptyText = u"No hay publicaciones disponibles"_s,
            .make = [] {
                auto *list = new PubliListViewController;
                auto type = Publication::make();
                type->idTipoPublicacion = 2;
                type->detalle = u"Boletines"_s;
                list->setPublication(type);
                return ScreenParts{list, SIGNAL(publicationsLoaded(bool)), list->publicationTableView(),
                                   list->notDataLabel(), [list] { return list->publicationArray().size(); },
                                   // The type's name heads the list whatever its load brought.
                                   [list](bool) { QCOMPARE(list->titleLabel()->text(), u"Boletines"_s); },
                                   list->listStatus()};
            }};
}

QList<ListScreen> listScreens()
{
    return {newsScreen(), faqsScreen(), publicationTypesScreen(), publicationListScreen()};
}

// What the screen shows once the reply is in.
enum class Shown { Records, EmptyLabel, Alert };

struct Outcome
{
    const char *name;
    int status;
    std::function<QByteArray(const ListScreen &)> body;
    Shown shown;
};

QList<Outcome> outcomes()
{
    const auto fixed = [](const QByteArray &body) { return [body](const ListScreen &) { return body; }; };
    const auto ownRecords = [](const ListScreen &screen) { return screen.records; };
    return {
        {"records", 200, ownRecords, Shown::Records},
        {"empty array", 200, fixed("[]"), Shown::EmptyLabel},
        {"500 with HTML", 500, fixed("<html></html>"), Shown::Alert},
        {"500 with JSON", 500, fixed(R"({"error":1})"), Shown::Alert},
        {"503 with no body", 503, fixed(""), Shown::Alert},
        {"404 with JSON", 404, fixed(R"({"error":1})"), Shown::Alert},
        // Records in an error reply are not taken either.
        {"404 with a list", 404, ownRecords, Shown::Alert},
        {"not JSON", 200, fixed("<html></html>"), Shown::Alert},
        {"an object, not a list", 200,
         [](const ListScreen &screen) {
             return record({{screen.titleKey, u"x"_s}});
         },
         Shown::Alert},
        {"objects and a number", 200,
         [](const ListScreen &screen) {
             return items({QJsonObject{{screen.titleKey, u"x"_s}}, 3});
         },
         Shown::Alert},
        {"a list of texts", 200, fixed(R"(["Fichas"])"), Shown::Alert},
        {"a list of numbers", 200, fixed("[1,2]"), Shown::Alert},
        {"a bare number", 200, fixed("12"), Shown::Alert},
        {"null", 200, fixed("null"), Shown::Alert},
    };
}

} // namespace

// Every list screen takes a reply the same way: the overlay while the request is out, then its
// rows from the first one, the empty-list label for an empty list, or the common alert for
// anything that is not a list of records.
class LoadOutcomesTest : public QObject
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

    void loadOutcomes_data()
    {
        QTest::addColumn<int>("screen"); // an index into listScreens()
        QTest::addColumn<int>("replyStatus");
        QTest::addColumn<QByteArray>("replyBody");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("emptyLabelShown");
        QTest::addColumn<bool>("alert");
        const QList<ListScreen> screens = listScreens();
        for (int index = 0; index < screens.size(); ++index) {
            const ListScreen &screen = screens.at(index);
            for (const Outcome &outcome : outcomes()) {
                QTest::addRow("%s/%s", screen.name, outcome.name)
                    << index << outcome.status << outcome.body(screen)
                    << (outcome.shown == Shown::Records ? screen.recordCount : 0)
                    << (outcome.shown == Shown::EmptyLabel) << (outcome.shown == Shown::Alert);
            }
        }
    }
    void loadOutcomes()
    {
        QFETCH(int, screen);
        QFETCH(int, replyStatus);
        QFETCH(QByteArray, replyBody);
        QFETCH(int, rows);
        QFETCH(bool, emptyLabelShown);
        QFETCH(bool, alert);
        const ListScreen shown = listScreens().at(screen);
        service.status = replyStatus;
        service.body = replyBody;

        // In a tab, as the app shows it; its first appearance sends the request.
        window.emplace();
        const ScreenParts parts = shown.make();
        auto *tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(parts.controller),
                                  new NavigationController(new ViewController(u"Page"_s))});
        window->setRootViewController(tabs);
        loaded.emplace(parts.controller, parts.loadedSignal);
        window->makeKeyAndVisible();
        QVERIFY(ProgressOverlay::shared().isShown());
        QCOMPARE(ProgressOverlay::shared().text(), u"Cargando"_s);
        QSignalSpy scrolled(parts.table, &TableView::scrollToRowRequested);
        QTRY_COMPARE(loaded->size(), 1);

        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(service.server->requests().first().method, QByteArray("GET"));
        QCOMPARE(service.server->requests().first().target, shown.target);
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(loaded->first().at(0).toBool(), !alert);
        QCOMPARE(parts.table->count(), rows);
        QCOMPARE(parts.keptRecords(), rows);
        QCOMPARE(!parts.emptyLabel->isHidden(), emptyLabelShown);
        QCOMPARE(parts.emptyLabel->text(), shown.emptyText);
        QCOMPARE(scrolled.size(), rows > 0 ? 1 : 0);
        if (rows > 0) {
            QCOMPARE(scrolled.first().at(0).toInt(), 0);
            QCOMPARE(scrolled.first().at(1).toBool(), false);
            QCOMPARE(parts.table->data(parts.table->index(0), shown.titleRole).toString(), shown.firstTitle);
        }
        // A failure says so in place of the rows, with a way to try again; nothing else does.
        QCOMPARE(parts.status->isFailed(), alert);
        QCOMPARE(parts.status->reason(), alert ? u"El servicio ha devuelto un error."_s : QString());
        QVERIFY(!parts.status->isOffline());
        QCOMPARE(window->pendingAlertCount(), alert ? 1 : 0);
        if (alert) {
            QCOMPARE(window->currentAlert()->title(), u"Ups!"_s);
            window->respondToAlert(0);
            QCOMPARE(window->pendingAlertCount(), 0);
        }
        parts.ownChecks(emptyLabelShown);
    }

    // What the words under a failure say, by what went wrong, and the line over what is shown
    // from an earlier download instead: the same cause, said the same way wherever it shows.
    void failureReasons_data()
    {
        QTest::addColumn<int>("kind"); // APIError::Kind, or -1 for a reply that was no list
        QTest::addColumn<int>("networkError");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("cause"); // the line's
        const QString noConnection = u"No hay conexión."_s;
        const QString silent = u"El servicio no responde."_s;
        const QString serviceError = u"El servicio ha devuelto un error."_s;
        const QString offline = u"Sin conexión"_s;
        const QString notResponding = u"El servicio no responde"_s;
        const QString errorReturned = u"El servicio ha devuelto un error"_s;
        const int transport = int(APIError::Kind::Transport);
        QTest::newRow("refused") << transport << int(QNetworkReply::ConnectionRefusedError) << noConnection
                                 << offline;
        QTest::newRow("no such host")
            << transport << int(QNetworkReply::HostNotFoundError) << noConnection << offline;
        QTest::newRow("no network") << transport << int(QNetworkReply::UnknownNetworkError) << noConnection
                                    << offline;
        QTest::newRow("time-out") << int(APIError::Kind::TimedOut)
                                  << int(QNetworkReply::OperationCanceledError) << silent << notResponding;
        QTest::newRow("called off") << int(APIError::Kind::Cancelled)
                                    << int(QNetworkReply::OperationCanceledError) << silent << notResponding;
        QTest::newRow("untrusted certificate") << transport << int(QNetworkReply::SslHandshakeFailedError)
                                               << u"El certificado del servicio no es de confianza."_s
                                               << u"El certificado del servicio no es de confianza"_s;
        QTest::newRow("closed midway")
            << transport << int(QNetworkReply::RemoteHostClosedError) << serviceError << errorReturned;
        QTest::newRow("too large") << int(APIError::Kind::TooLarge)
                                   << int(QNetworkReply::OperationCanceledError) << serviceError
                                   << errorReturned;
        QTest::newRow("not JSON") << int(APIError::Kind::NotJson) << int(QNetworkReply::NoError)
                                  << serviceError << errorReturned;
        QTest::newRow("status or shape")
            << -1 << int(QNetworkReply::NoError) << serviceError << errorReturned;
    }
    void failureReasons()
    {
        QFETCH(int, kind);
        QFETCH(int, networkError);
        QFETCH(QString, reason);
        QFETCH(QString, cause);
        std::optional<APIError> error;
        if (kind >= 0)
            error = APIError{APIError::Kind(kind), QNetworkReply::NetworkError(networkError), {}};
        QCOMPARE(loadFailureReason(error), reason);
        const QDateTime since(QDate(2027, 3, 9), QTime(8, 5, 59));
        QCOMPARE(keptCopyLine(loadFailureOf(error), since), cause + u": lo descargado el 09/03/2027 08:05"_s);
    }

    void eachScreen_data()
    {
        QTest::addColumn<int>("screen");
        const QList<ListScreen> screens = listScreens();
        for (int index = 0; index < screens.size(); ++index)
            QTest::newRow(screens.at(index).name) << index;
    }

    // After a failed load the way forward is there: the button asks again, and a good answer
    // puts the rows in place of the failure.
    void retryAfterAFailure_data() { eachScreen_data(); }
    void retryAfterAFailure()
    {
        QFETCH(int, screen);
        const ListScreen shown = listScreens().at(screen);
        service.status = 503;
        service.body = "";
        const ScreenParts parts = showInTab(shown);
        QTRY_COMPARE(loaded->size(), 1);
        QVERIFY(parts.status->isFailed());
        QCOMPARE(parts.status->failureTitle(), u"No se ha podido cargar la lista."_s);
        QCOMPARE(parts.status->retryTitle(), u"Reintentar"_s);
        window->respondToAlert(0);

        service.status = 200;
        service.body = shown.records;
        parts.status->retry();
        QVERIFY(!parts.status->isFailed());
        QVERIFY(ProgressOverlay::shared().isShownFor(parts.controller));
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(service.server->requests().size(), 2);
        QCOMPARE(service.server->requests().last().target, shown.target);
        QCOMPARE(parts.table->count(), shown.recordCount);
        QVERIFY(!parts.status->isFailed());
        QCOMPARE(window->pendingAlertCount(), 0);
    }

    // A list seen once stays readable while the service fails: the rows of the last good load
    // under the line that says why and since when, and that line alone says it (no alert over
    // it); a good load again replaces them. An empty list kept is no news that the list is empty
    // now: the line and "Reintentar" show, not the empty-list label.
    void keptRowsWhileTheServiceFails_data() { eachScreen_data(); }
    void keptRowsWhileTheServiceFails()
    {
        QFETCH(int, screen);
        const ListScreen shown = listScreens().at(screen);
        service.body = shown.records;
        const ScreenParts parts = showInTab(shown);
        QTRY_COMPARE(loaded->size(), 1);
        QCOMPARE(parts.table->count(), shown.recordCount);

        service.status = 503;
        service.body = "";
        const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
        parts.status->retry();
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(loaded->last().at(0).toBool(), false);
        QCOMPARE(window->pendingAlertCount(), 0);
        QCOMPARE(parts.table->count(), shown.recordCount);
        QCOMPARE(parts.keptRecords(), shown.recordCount);
        QCOMPARE(parts.table->data(parts.table->index(0), shown.titleRole).toString(), shown.firstTitle);
        QVERIFY(!parts.status->isFailed());
        QVERIFY(!parts.status->isRetryOffered());
        QVERIFY(parts.status->isOffline());
        QVERIFY(parts.status->keptSince() >= before);
        QCOMPARE(parts.status->offlineText(),
                 keptCopyLine(LoadFailure::ServiceError, parts.status->keptSince()));
        QVERIFY2(
            parts.status->offlineText().startsWith(u"El servicio ha devuelto un error: lo descargado el "_s),
            qPrintable(parts.status->offlineText()));

        service.status = 200;
        service.body = "[]";
        parts.status->retry();
        QTRY_COMPARE(loaded->size(), 3);
        QCOMPARE(parts.table->count(), 0);
        QVERIFY(!parts.status->isOffline());
        QVERIFY(!parts.emptyLabel->isHidden());

        // The empty answer is the one kept now.
        service.status = 500;
        parts.status->retry();
        QTRY_COMPARE(loaded->size(), 4);
        QCOMPARE(window->pendingAlertCount(), 0);
        QCOMPARE(parts.table->count(), 0);
        QVERIFY(parts.status->isOffline());
        QVERIFY(parts.status->isRetryOffered());
        QVERIFY(!parts.status->isFailed());
        QVERIFY(parts.emptyLabel->isHidden());

        // Trying again takes the line and the button away until the answer; a good one puts the
        // list back as the service has it.
        service.status = 200;
        service.body = shown.records;
        parts.status->retry();
        QVERIFY(!parts.status->isOffline());
        QVERIFY(!parts.status->isRetryOffered());
        QTRY_COMPARE(loaded->size(), 5);
        QCOMPARE(parts.table->count(), shown.recordCount);
        QVERIFY(!parts.status->isOffline());
        QVERIFY(parts.emptyLabel->isHidden());
    }

    // A screen left while its answer is out: the box is its own (nothing covers the screen on
    // display), its rows still come, and its failure raises no alert over another screen.
    void aLoadLeftBehind_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("fails");
        const QList<ListScreen> screens = listScreens();
        for (int index = 0; index < screens.size(); ++index) {
            QTest::addRow("%s/records", screens.at(index).name) << index << false;
            QTest::addRow("%s/failure", screens.at(index).name) << index << true;
        }
    }
    void aLoadLeftBehind()
    {
        QFETCH(int, screen);
        QFETCH(bool, fails);
        const ListScreen shown = listScreens().at(screen);
        service.server->setHandler([&](const TestHttpServer::Request &) {
            TestHttpServer::Reply reply = TestHttpServer::json(fails ? 500 : 200, shown.records);
            reply.delayMs = 300;
            return reply;
        });
        const ScreenParts parts = showInTab(shown);
        QVERIFY(ProgressOverlay::shared().isShownFor(parts.controller));
        tabs->selectItem(1);
        QVERIFY(!parts.controller->hasAppeared());

        QTRY_COMPARE(loaded->size(), 1);
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(window->pendingAlertCount(), 0);
        QCOMPARE(parts.table->count(), fails ? 0 : shown.recordCount);
        QCOMPARE(parts.status->isFailed(), fails);
    }

private:
    // The screen in the first of two tabs, as the app shows it; its first appearance sends the
    // request.
    ScreenParts showInTab(const ListScreen &shown)
    {
        window.emplace();
        const ScreenParts parts = shown.make();
        tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(parts.controller),
                                  new NavigationController(new ViewController(u"Page"_s))});
        window->setRootViewController(tabs);
        loaded.emplace(parts.controller, parts.loadedSignal);
        window->makeKeyAndVisible();
        return parts;
    }

    ServiceFixture service;
    QPointer<TabBarController> tabs;
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
};

QTEST_MAIN(LoadOutcomesTest)
#include "tst_loadoutcomes.moc"

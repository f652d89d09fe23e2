/*
 * Drives the list of publications of one type against a local HTTP server: the request and title
 * that follow from the type, the contents of the rows, the opening of a document and the way back.
 * The type is handed to the screen before it appears, because the appearance sends the request.
 * Tests wait for publicationsLoaded, then read the rows through the model's roles. Addresses that
 * come from the service are tried in several unusable forms, and these must leave a row without a
 * cover or a tap without a browser.
 */
#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controllers/publications/PubliListViewController.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Turns the rows into the compact JSON array that the server sends as its answer.
QByteArray items(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Both fields may be left unset, which is how a type without an identifier or a name reaches the
// screen.
std::shared_ptr<Publication> type(std::optional<qint64> id, std::optional<QString> name)
{
    auto publication = Publication::make();
    publication->idTipoPublicacion = id;
    publication->detalle = std::move(name);
    return publication;
}

} // namespace

class PubliListViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { QVERIFY(service.setUp()); }
    // Order matters: the spy lets go of the screen before the window is dropped, and the service
    // stops only after that. Hiding the shared overlay keeps one test's progress display out of
    // the next.
    void cleanup()
    {
        loaded.reset();
        window.reset();
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void requestAndTitleFollowTheType_data()
    {
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("title");
        QTest::newRow("type 7") << std::optional<qint64>(7) << std::optional<QString>(u"Guías y manuales"_s)
                                << QByteArray("/api/prl/publicaciones?itipoPublicacion=7")
                                << u"Guías y manuales"_s;
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; passing
        // through one would send a target ending in 992. The blank after the name must also reach
        // the title untrimmed.
        QTest::newRow("an identifier past 2^53 stays exact")
            << std::optional<qint64>(9007199254740993) << std::optional<QString>(u"FICHAS "_s)
            << QByteArray("/api/prl/publicaciones?itipoPublicacion=9007199254740993") << u"FICHAS "_s;
        // Without an identifier the whole query is left off, question mark included, rather than
        // sent with an empty value.
        QTest::newRow("no identifier, no name") << std::optional<qint64>() << std::optional<QString>()
                                                << QByteArray("/api/prl/publicaciones") << QString();
    }
    void requestAndTitleFollowTheType()
    {
        QFETCH(std::optional<qint64>, id);
        QFETCH(std::optional<QString>, name);
        QFETCH(QByteArray, target);
        QFETCH(QString, title);
        showScreen(type(id, name));
        QTRY_COMPARE(loaded->size(), 1);
        // One appearance sends one request; a second one would mean the screen loads twice.
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(service.server->requests().first().method, QByteArray("GET"));
        QCOMPARE(service.server->requests().first().target, target);
        QCOMPARE(list->titleLabel()->text(), title);
        // The label on the page and the controller's own title are set separately, so both are
        // compared.
        QCOMPARE(list->title(), title);
    }

    // Every row: its title or none, the button's text, and a cover only from the web.
    void rowContents_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QUrl>("cover");
        QTest::newRow("full") << QJsonObject{{u"titulo"_s, u"Ficha: escaleras de mano"_s},
                                             {u"urlImagen"_s, u"https://example.org/c.png"_s}}
                              << u"Ficha: escaleras de mano"_s << QUrl(u"https://example.org/c.png"_s);
        QTest::newRow("nothing") << QJsonObject{} << QString() << QUrl();
        // A number where text is expected counts as no cover, and the row itself is still listed.
        QTest::newRow("cover of the wrong kind") << QJsonObject{{u"urlImagen"_s, 4}} << QString() << QUrl();
        QTest::newRow("local cover") << QJsonObject{{u"urlImagen"_s, u"file:///etc/passwd"_s}} << QString()
                                     << QUrl();
        // This text does parse, as a relative address, so being a valid URL is not enough: without
        // a web scheme there is no cover.
        QTest::newRow("not a URL") << QJsonObject{{u"urlImagen"_s, u"portada"_s}} << QString() << QUrl();
    }
    void rowContents()
    {
        QFETCH(QJsonObject, item);
        QFETCH(QString, title);
        QFETCH(QUrl, cover);
        // A row with a cover first, so nothing of it may show in the row under test.
        service.body = items(
            {QJsonObject{{u"titulo"_s, u"Otra"_s}, {u"urlImagen"_s, u"https://example.org/o.png"_s}}, item});
        // The type plays no part in these checks; the rows come from the body set above.
        showScreen(type(3, u"Fichas"_s));
        QTRY_COMPARE(loaded->size(), 1);
        QAbstractItemModelTester tester(list->publicationTableView(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(role(0, PubliListViewController::CoverRole).toUrl(), QUrl(u"https://example.org/o.png"_s));
        // The item under test is row 1. An unset title gives an empty string, and the button's
        // text is the same for every item.
        QCOMPARE(role(1, PubliListViewController::TitleRole).toString(), title);
        QCOMPARE(role(1, PubliListViewController::ButtonTitleRole).toString(), u"Ir a la publicación"_s);
        QCOMPARE(role(1, PubliListViewController::CoverRole).toUrl(), cover);
    }

    void tapOpensTheDocumentAndClosingKeepsTheList_data()
    {
        QTest::addColumn<std::optional<QString>>("urlPublicacion");
        QTest::addColumn<bool>("opens");
        // Absent, empty and blank are three different inputs with the same result: the tap is
        // taken and nothing opens.
        QTest::newRow("absent") << std::optional<QString>() << false;
        QTest::newRow("empty") << std::optional<QString>(u""_s) << false;
        QTest::newRow("blank") << std::optional<QString>(u"   "_s) << false;
        QTest::newRow("javascript") << std::optional<QString>(u"javascript:alert(1)"_s) << false;
        QTest::newRow("local file") << std::optional<QString>(u"file:///home/user/doc.pdf"_s) << false;
        QTest::newRow("ftp") << std::optional<QString>(u"ftp://example.org/doc.pdf"_s) << false;
        // Like a cover without a scheme, this is a relative address and has nothing the browser
        // could open.
        QTest::newRow("not a URL") << std::optional<QString>(u"guía en pdf"_s) << false;
        QTest::newRow("a PDF on the web")
            << std::optional<QString>(u"https://example.org/guia.pdf"_s) << true;
        // The query and the fragment have to arrive in the browser unchanged, as the address is
        // compared whole.
        QTest::newRow("a page over http") << std::optional<QString>(u"http://example.org/a?b=1#c"_s) << true;
    }
    void tapOpensTheDocumentAndClosingKeepsTheList()
    {
        QFETCH(std::optional<QString>, urlPublicacion);
        QFETCH(bool, opens);
        QJsonObject first{{u"titulo"_s, u"A"_s}, {u"urlImagen"_s, u"https://example.org/a.png"_s}};
        // The key is inserted only when there is a value, so the absent case sends an object
        // without it and not one holding null.
        if (urlPublicacion)
            first.insert(u"urlPublicacion"_s, *urlPublicacion);
        service.body = items({first, QJsonObject{{u"titulo"_s, u"B"_s}}});
        showScreen(type(1, u"Anuarios"_s));
        QTRY_COMPARE(loaded->size(), 1);
        // All four spies start after the load, so what they count comes from the tap and from
        // closing the browser.
        QSignalSpy deselected(list->publicationTableView(), &TableView::rowDeselected);
        QSignalSpy scrolled(list->publicationTableView(), &TableView::scrollToRowRequested);
        QSignalSpy reset(list->publicationTableView(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(list->publicationTableView(), &QAbstractItemModel::dataChanged);

        list->publicationTableView()->selectRow(0);
        // The row is released whether or not a document opens, so an unusable address does not
        // leave it selected.
        QCOMPARE(deselected.size(), 1);
        // The cast gives null when the top layer is something else, which makes one comparison
        // serve both outcomes.
        auto *browser = qobject_cast<BrowserViewController *>(window->topLayer());
        QCOMPARE(browser != nullptr, opens);
        if (browser) {
            QCOMPARE(browser->url(), QUrl(*urlPublicacion));
            browser->close();
            // Only the pointer's value is compared here, so the check holds even if closing has
            // already deleted the browser.
            QCOMPARE(window->topLayer() == browser, false);
        }
        QVERIFY(!ProgressOverlay::shared().isShown());
        // Closing the browser must not count as a new appearance of the list: there is still the
        // one request from the first load, with no reset, no changed row and no scrolling.
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(scrolled.size(), 0);
        QCOMPARE(list->publicationArray().size(), 2);
        QCOMPARE(role(0, PubliListViewController::CoverRole).toUrl(), QUrl(u"https://example.org/a.png"_s));
        // An address that cannot be opened is passed over silently, without an alert.
        QCOMPARE(window->pendingAlertCount(), 0);
    }

    void backPops()
    {
        // showScreen makes the list the root of its stack, where there is nothing to go back to,
        // so this test builds its own stack with a page underneath.
        window.emplace();
        auto *root = new ViewController(u"FaqsPage"_s);
        auto *navigation = new NavigationController(root);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        list = new PubliListViewController;
        list->setPublication(type(1, u"Anuarios"_s));
        // The window is already visible, so the push below makes the list appear and load; the
        // type and the spy both have to be in place by then.
        loaded.emplace(list, &PubliListViewController::publicationsLoaded);
        navigation->pushViewController(list, false);
        // Waiting here means the list is popped with its load finished and not with a request
        // under way.
        QTRY_COMPARE(loaded->size(), 1);
        list->back();
        QCOMPARE(navigation->topViewController(), root);

        // Off any stack, back does nothing.
        PubliListViewController alone;
        // There is nothing to compare: the test passes if the call returns without trouble on a
        // screen that has no navigation controller.
        alone.back();
    }

private:
    QVariant role(int row, int which) const
    {
        TableView *table = list->publicationTableView();
        return table->data(table->index(row), which);
    }
    // The first load happens inside the last line, so the type is set and the spy attached before
    // it. The list is the root of a navigation controller and the only screen in the window.
    void showScreen(std::shared_ptr<Publication> publication)
    {
        window.emplace();
        list = new PubliListViewController;
        list->setPublication(std::move(publication));
        window->setRootViewController(new NavigationController(list));
        loaded.emplace(list, &PubliListViewController::publicationsLoaded);
        window->makeKeyAndVisible();
    }

    ServiceFixture service;
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
    // Points to the screen made last by showScreen or backPops; it must not be used once cleanup
    // has dropped the window.
    PubliListViewController *list = nullptr;
};

QTEST_GUILESS_MAIN(PubliListViewControllerTest)
#include "tst_publilistviewcontroller.moc"

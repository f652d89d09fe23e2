/*
 * Runs the news screen in a complete window against a local test service and counts the refreshes
 * that a drag or a key causes. The service's body is set before the window is shown, because
 * showing it brings the first load. Once that load is in, the test finds the list through its
 * controller, sends the input and compares the refresh signals, the loads and the service's
 * requests with the data row. Each row runs with its own service setup, window and shell.
 */
#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/QmlShell.h"
#include "controllers/news/NewsViewController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/RefreshControl.h"
#include "ui/TabBarController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

QByteArray someNews(int count)
{
    // A count of 0 gives "[]", the reply behind the empty list row.
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QJsonObject{{u"titulo"_s, u"Noticia %1"_s.arg(i + 1)}, {u"detalle"_s, u"Texto"_s}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The list of the page that shows `controller`.
QQuickItem *listOf(QQuickItem *item, QObject *controller)
{
    // isVisible() already takes the parents into account, so nothing under a hidden item can be on
    // screen and the whole branch is skipped.
    if (!item->isVisible())
        return nullptr;
    // An item without this property yields a null pointer, which never equals a real controller.
    // The list is matched by class name; if the page has none yet, the search goes on through the
    // visual children.
    if (item->property("controller").value<QObject *>() == controller) {
        const auto lists = item->findChildren<QQuickItem *>();
        for (QQuickItem *child : lists) {
            if (child->inherits("QQuickListView"))
                return child;
        }
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = listOf(child, controller))
            return found;
    }
    return nullptr;
}

} // namespace

// The page side of a refresh on the real news page, offscreen: the pull past the threshold and
// the keys reach the screen's refresh; a short pull does not.
class PullToRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QmlShell::prepareEnvironment();
    }
    void init() { QVERIFY(service.setUp()); }
    void cleanup()
    {
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void gestureAndKeysRefresh_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("pulled 300 px") << u"pull 300"_s << 6 << 1;
        QTest::newRow("pulled 60 px") << u"pull 60"_s << 6 << 0;
        QTest::newRow("an empty list pulled 300 px") << u"pull 300"_s << 0 << 1;
        QTest::newRow("F5") << u"F5"_s << 6 << 1;
        QTest::newRow("Ctrl+R") << u"Ctrl+R"_s << 6 << 1;
    }
    void gestureAndKeysRefresh()
    {
        QFETCH(QString, how);
        QFETCH(int, rows);
        QFETCH(int, refreshes);
        service.body = someNews(rows);
        AppWindow window;
        auto *news = new NewsViewController;
        auto *tabs = new TabBarController;
        tabs->setViewControllers(
            {new NavigationController(news), new NavigationController(new ViewController(u"FaqsPage"_s))});
        window.setRootViewController(tabs);
        QmlShell shell;
        QVERIFY2(shell.load(&window), qPrintable(shell.errors().join(u'\n')));
        QQuickWindow *view = shell.quickWindow();
        view->resize(400, 860);
        // Attached before the window is shown, so the first load cannot slip past uncounted.
        QSignalSpy loaded(news, &NewsViewController::newsLoaded);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_COMPARE(loaded.size(), 1);
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = listOf(view->contentItem(), news)));
        QTRY_COMPARE(list->property("count").toInt(), rows);
        // Created after the first load, so it records only what the input below sets off.
        QSignalSpy refreshing(news->refreshControl(), &RefreshControl::refreshingChanged);

        if (how.startsWith(u"pull"_s)) {
            const int distance = how.mid(5).toInt();
            // The events go to the window, so the starting point, 60 px below the list's top edge,
            // is converted to scene coordinates.
            const QPoint start = list->mapToScene(QPointF(list->width() / 2, 60)).toPoint();
            QTest::mousePress(view, Qt::LeftButton, {}, start);
            // Small steps make a drag out of the movement: "pull 300" sends 60 moves of 5 px,
            // "pull 60" sends 12.
            for (int dy = 5; dy <= distance; dy += 5)
                QTest::mouseMove(view, start + QPoint(0, dy));
            QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(0, distance));
        } else {
            QTest::keySequence(view, QKeySequence(how));
        }
        const qreal inset = news->newsTableView()->contentInsetTop();
        // Compared without waiting, while the refresh is still under way and the margin still
        // holds the spinner's room.
        QCOMPARE(refreshing.size(), refreshes);
        if (refreshes > 0) // room for the spinner above the rows
            QCOMPARE_GT(list->property("topMargin").toReal(), inset);
        // The first load counts too: a 300 px pull ends at 2 loads and 2 requests, a 60 px pull
        // stays at 1.
        QTRY_COMPARE(loaded.size(), 1 + refreshes);
        QCOMPARE(service.server->requests().size(), 1 + refreshes);
        QVERIFY(!news->refreshControl()->isRefreshing());
        // The room held for the spinner goes with the refresh, and the list comes back to its top.
        QCOMPARE(list->property("topMargin").toReal(), inset);
        // At rest at its top, a list's contentY is its origin less the top margin, for example -20
        // with origin 0 and margin 20. Retried because the list may still be moving back.
        QTRY_COMPARE(list->property("contentY").toReal(),
                     list->property("originY").toReal() - list->property("topMargin").toReal());
    }

private:
    ServiceFixture service;
};

QTEST_MAIN(PullToRefreshTest)
#include "tst_pulltorefresh.moc"

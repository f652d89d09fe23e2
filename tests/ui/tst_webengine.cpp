#include "DesktopRecorder.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// Whether a Qt WebEngine library is mapped into this process.
bool webEngineLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

bool hasItemOfClass(QQuickItem *item, const char *prefix)
{
    if (QByteArray(item->metaObject()->className()).startsWith(prefix) && item->isVisible())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [prefix](QQuickItem *child) { return hasItemOfClass(child, prefix); });
}

QQuickItem *findItemOfClass(QQuickItem *item, const char *prefix)
{
    if (QByteArray(item->metaObject()->className()).startsWith(prefix) && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItemOfClass(child, prefix))
            return found;
    }
    return nullptr;
}

// A page of links, each a full-width band 80 px high, the first at the top: link i is pressed
// at y = 40 + 80 i in the page.
const QByteArray linksPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    "body { margin: 0 } a { display: block; height: 80px; font-size: 30px }"
    "</style></head><body>"
    // The page names each press it gets in its title, before the engine decides where the link
    // leads: the test knows a press has reached the page, not merely been sent.
    "<script>document.addEventListener('click', e => { const a = e.target.closest('a');"
    " if (a) document.title = 'pressed ' + a.textContent }, true)</script>"
    "<a href=\"x-custom:hello\">custom</a>"
    "<a href=\"ssh://evil@127.0.0.1:1/\">ssh</a>"
    "<a href=\"mailto:evil@x.org?bcc=everyone@x.org\">mailto</a>"
    "<a href=\"intent://scan/#Intent;scheme=zxing;package=com.example;end\">intent</a>"
    "<a href=\"file:///etc/passwd\">file</a>"
    "<a href=\"/paginas/reached.html\">web</a>"
    "</body></html>";
constexpr int schemeLinks = 5;

// The app as it starts, past its start screen: the window, its shell and the tab bar.
struct RunningApp
{
    AppWindow window;
    QmlShell shell;
    TabbarViewController *tabbar = nullptr;

    // The reason when it could not start.
    std::optional<QString> start(QSize size = {})
    {
        AppDelegate().didFinishLaunching();
        MainStoryboard::install();
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        window.setRootViewController(splash);
        if (!shell.load(&window))
            return shell.errors().join(u'\n');
        if (size.isValid())
            view()->resize(size);
        window.makeKeyAndVisible();
        if (!QTest::qWaitForWindowExposed(view()))
            return u"the window was never shown"_s;
        splash->timerTabbar()->stop();
        splash->setupView();
        tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
        if (!tabbar)
            return u"no tab bar"_s;
        return std::nullopt;
    }
    QQuickWindow *view() const { return shell.quickWindow(); }
    ViewController *newsRoot() const
    {
        auto *news = qobject_cast<NavigationController *>(tabbar->viewControllers().at(0));
        return news ? news->rootViewController() : nullptr;
    }
};

} // namespace

// The web engine is large and slow to bring up: the app must not pay for it until the in-app
// browser first opens.
class WebEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QmlShell::prepareEnvironment();
        QVERIFY(server.listen());
        server.setHandler([](const TestHttpServer::Request &request) {
            if (request.path.endsWith(".html")) {
                TestHttpServer::Reply reply = TestHttpServer::json(
                    200, request.path.endsWith("links.html") ? linksPage : "<html><body>Hola</body></html>");
                reply.contentType = "text/html";
                return reply;
            }
            return TestHttpServer::json(200, "[]");
        });
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = QUrl(QString::fromLatin1(server.baseUrl()));
        AppSettings::setCurrent(settings);
    }

    void loadedOnlyWhenTheBrowserOpens()
    {
        QVERIFY2(!webEngineLoaded(), "loaded before the window");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start();
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        TabbarViewController *tabbar = app.tabbar;
        const QList<const char *> pages{"NewsPage", "PublicationPage", "FaqsPage", "ContactPage"};
        for (int tab = 0; tab < pages.size(); ++tab) {
            tabbar->selectItem(tab);
            QTRY_VERIFY2(hasItemOfClass(view->contentItem(), pages.at(tab)), pages.at(tab));
            QVERIFY2(!webEngineLoaded(), pages.at(tab));
        }

        const QStringList warnings = TestSupport::takeWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        // Opening the browser is what brings the engine up, where Qt WebView sits on it. (Without
        // a display the engine notes that it has no GPU; that is the machine, not the app.)
        QVERIFY(app.newsRoot());
        app.newsRoot()->presentViewController(
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/a.html"))), false);
        QTRY_VERIFY(hasItemOfClass(view->contentItem(), "BrowserPage"));
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/webview/libqtwebview_webengine.so"_s;
        if (QFile::exists(plugin))
            QTRY_VERIFY(webEngineLoaded());
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // A page may hold links to any scheme; a press on one hands nothing to the desktop (which
    // would start whatever program is registered for it). A press on a web link still goes.
    void pageLinksLaunchNothing()
    {
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/webview/libqtwebview_webengine.so"_s;
        if (!QFile::exists(plugin))
            QSKIP("Qt WebView does not sit on Qt WebEngine here");
        // Whatever the desktop is asked to open reaches QDesktopServices first, on any platform
        // (offscreen has no xdg-open behind it): a handler for each scheme records it.
        DesktopRecorder recorder({u"x-custom"_s, u"ssh"_s, u"mailto"_s, u"intent"_s, u"file"_s});

        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        ViewController *root = app.newsRoot();
        QVERIFY(root);

        root->presentViewController(
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/links.html"))),
            false);
        QQuickItem *content = nullptr;
        QTRY_VERIFY((content = findItemOfClass(view->contentItem(), "WebContent")));
        QTRY_VERIFY_WITH_TIMEOUT(
            !content->property("loading").toBool()
                && std::any_of(server.requests().cbegin(), server.requests().cend(),
                               [](const auto &r) { return r.path.endsWith("links.html"); }),
            20000);
        // The view that draws the page, whose title the page sets.
        QQuickItem *web = nullptr;
        for (QQuickItem *child : content->childItems()) {
            if (child->property("title").isValid())
                web = child;
        }
        QVERIFY(web);
        const auto press = [&](int link) {
            const QPoint at = content->mapToScene(QPointF(content->width() / 2, 40 + 80 * link)).toPoint();
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
        };
        const QStringList names{u"custom"_s, u"ssh"_s, u"mailto"_s, u"intent"_s, u"file"_s};
        for (int link = 0; link < schemeLinks; ++link) {
            // A page drawn a moment ago may not take presses yet: pressed again until it says
            // it got one.
            const QString pressed = u"pressed "_s + names.at(link);
            const auto reached = [&] { return web->property("title").toString() == pressed; };
            for (int tries = 0; !reached() && tries < 40; ++tries) {
                press(link);
                QTest::qWaitFor(reached, 500);
            }
            QVERIFY2(reached(), qPrintable(pressed));
        }
        press(schemeLinks);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(server.requests().cbegin(), server.requests().cend(),
                                             [](const auto &r) { return r.path.endsWith("reached.html"); }),
                                 10000);
        // Nothing to wait for: the desktop must not be asked, and this is the time it gets to be.
        QTest::qWait(1000);
        QVERIFY2(recorder.opened.isEmpty(),
                 qPrintable(u"handed to the desktop: "_s + recorder.opened.join(u", ")));
        const QStringList warnings = TestSupport::takeWarnings();
        QVERIFY2(std::none_of(warnings.cbegin(), warnings.cend(),
                              [](const QString &w) { return w.contains(u"openUrl"); }),
                 qPrintable(warnings.join(u'\n')));
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

private:
    TestHttpServer server;
};

// As the app starts: what the web engine needs is settled before the application object exists.
int main(int argc, char **argv)
{
    QmlShell::prepareWebEngine();
    QGuiApplication application(argc, argv);
    WebEngineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webengine.moc"

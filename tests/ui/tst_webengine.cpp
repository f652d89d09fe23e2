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
                TestHttpServer::Reply reply = TestHttpServer::json(200, "<html><body>Hola</body></html>");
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
        AppDelegate().didFinishLaunching();
        MainStoryboard::install();
        AppWindow window;
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        window.setRootViewController(splash);
        QmlShell shell;
        QVERIFY2(shell.load(&window), qPrintable(shell.errors().join(u'\n')));
        QQuickWindow *view = shell.quickWindow();
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(view));

        splash->timerTabbar()->stop();
        splash->setupView();
        auto *tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
        QVERIFY(tabbar);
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
        auto *news = qobject_cast<NavigationController *>(tabbar->viewControllers().at(0));
        QVERIFY(news);
        news->rootViewController()->presentViewController(
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/a.html"))), false);
        QTRY_VERIFY(hasItemOfClass(view->contentItem(), "BrowserPage"));
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/webview/libqtwebview_webengine.so"_s;
        if (QFile::exists(plugin))
            QTRY_VERIFY(webEngineLoaded());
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

/*
 * Runs the app's start-up by hand against a local server that answers with the demo JSON files,
 * then moves from screen to screen by calling the controllers directly instead of clicking. After
 * each move it waits for the matching QML page to appear in the visual tree, and mostly saves a
 * screenshot. The server and settings are shared by both rows, while each row builds its own home,
 * window and shell. Within a row the order matters: the tabs exist only after the splash has
 * finished, and the later steps reuse the first tab's navigation stack.
 */
#include "AppTour.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/Alerts.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/Storyboard.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// The page of `controller` that is on screen, or null. Pages are found through the visual
// tree: a StackView's items need not be QObject children of anything on screen.
QQuickItem *findPage(QQuickItem *item, QObject *controller, const QString &pageName)
{
    // A hidden item hides its children as well, so the whole branch can be skipped.
    if (!item->isVisible())
        return nullptr;
    // Compared by prefix because the engine adds a suffix to the class names of QML types, as in
    // NewsPage_QMLTYPE_12. The controller tells two pages of the same type apart, such as the news
    // root and the detail pushed over it, and the width leaves out a page not laid out yet.
    if (QString::fromLatin1(item->metaObject()->className()).startsWith(pageName)
        && item->property("controller").value<QObject *>() == controller && item->width() > 0)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findPage(child, controller, pageName))
            return found;
    }
    return nullptr;
}

QQuickItem *visiblePage(QQuickWindow *window, QObject *controller, const QString &pageName)
{
    return findPage(window->contentItem(), controller, pageName);
}

} // namespace

// Loads the real main window offscreen and walks every screen this build has, at a phone and
// at a desktop size, failing on any QML warning. Screenshots land in build/screenshots.
class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QmlShell::prepareEnvironment();
        QVERIFY(server.listen());
        // The demo service's own files: real catalogs and long Spanish texts.
        server.setHandler([](const TestHttpServer::Request &request) {
            // Only the last part of the path counts: a request ending in "/faq" gets faq.json.
            const QByteArray name = request.path.mid(request.path.lastIndexOf('/') + 1);
            const QHash<QByteArray, QString> files{{"comunidades", u"comunidades.json"_s},
                                                   {"provincias", u"provincias.json"_s},
                                                   {"sectores", u"sectores.json"_s},
                                                   {"noticias", u"noticias.json"_s},
                                                   {"tipospublicacion", u"tipospublicacion.json"_s},
                                                   {"faq", u"faq.json"_s}};
            QFile file(QStringLiteral(QUELVORA_DEMO_DATA) + u"/"_s + files.value(name));
            // An unknown name, or a file that cannot be opened, gets an empty array with status
            // 200, so the app still receives valid JSON.
            return TestHttpServer::json(200, files.contains(name) && file.open(QIODevice::ReadOnly)
                                                 ? file.readAll()
                                                 : QByteArray("[]"));
        });
        AppSettings settings = AppSettings::defaults();
        // Comes after listen(), as the address is that of the running server.
        settings.baseUrl = QUrl(QString::fromLatin1(server.baseUrl()));
        AppSettings::setCurrent(settings);
        QDir().mkpath(screenshotDir());
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void everyScreenRenders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("phone") << QSize(400, 860) << u"phone"_s;
        QTest::newRow("desktop") << QSize(1280, 800) << u"desktop"_s;
    }
    void everyScreenRenders()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        // The first local of the row, so it is destroyed last, after the shell and the window.
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        AppDelegate().didFinishLaunching();
        MainStoryboard::install();

        AppWindow window;
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        window.setRootViewController(splash);
        // Declared after the window it loads, so it is destroyed while that window still exists.
        QmlShell shell;
        QVERIFY2(shell.load(&window), qPrintable(shell.errors().join(u'\n')));
        QQuickWindow *view = shell.quickWindow();
        view->resize(size);
        // Attached before the window is shown, so that no reply handled early is missed in the
        // count of three below.
        QSignalSpy catalogs(splash, &SplashViewController::catalogReplyHandled);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_VERIFY(visiblePage(view, splash, u"SplashPage"_s));
        save(view, name + u"-splash"_s);

        QTRY_COMPARE(catalogs.size(), 3);
        // The row calls setupView() itself instead of waiting; with the timer stopped, a later
        // timeout cannot cut into the steps that follow.
        splash->timerTabbar()->stop();
        splash->setupView();
        auto *tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
        QVERIFY(tabbar);
        // In tab order: each entry is matched by index with the tab bar's view controllers.
        const QStringList pages{u"NewsPage"_s, u"PublicationPage"_s, u"FaqsPage"_s, u"ContactPage"_s};
        for (int tab = 0; tab < pages.size(); ++tab) {
            tabbar->selectItem(tab);
            auto *navigation = qobject_cast<NavigationController *>(tabbar->viewControllers().at(tab));
            QVERIFY(navigation);
            QTRY_VERIFY2(visiblePage(view, navigation->rootViewController(), pages.at(tab)),
                         qPrintable(pages.at(tab)));
            // Lets running transitions end, so the screenshot does not catch a page halfway.
            QTRY_VERIFY(TestSupport::windowSettled(view));
            save(view, name + u"-tab"_s + QString::number(tab));
        }

        // A pushed screen gets a back button; going back releases it.
        tabbar->selectItem(0);
        auto *news = qobject_cast<NavigationController *>(tabbar->viewControllers().at(0));
        // A QPointer turns null when its object is deleted, which is how the check after goBack()
        // sees that the popped controller was released and not just taken off the stack.
        QPointer<ViewController> detail = new NewsViewController;
        news->pushViewController(detail, true);
        QTRY_VERIFY(visiblePage(view, detail, u"NewsPage"_s));
        news->goBack();
        QTRY_VERIFY(!detail);
        QTRY_VERIFY(visiblePage(view, news->rootViewController(), u"NewsPage"_s));

        // The framing screen and the community picker, over a news list of the server's reply.
        auto *list = qobject_cast<NewsViewController *>(news->rootViewController());
        // Pushes the filter onto the news tab's own stack, and search(0) pushes the picker over
        // it; that is why both are read back as the top controller.
        list->filter();
        auto *filter = qobject_cast<FilterViewController *>(news->topViewController());
        QVERIFY(filter);
        QTRY_VERIFY(visiblePage(view, filter, u"FilterPage"_s));
        QTRY_VERIFY(TestSupport::windowSettled(view));
        save(view, name + u"-filter"_s);
        filter->search(0);
        auto *picker = qobject_cast<SearchViewController *>(news->topViewController());
        QVERIFY(picker);
        QTRY_VERIFY(visiblePage(view, picker, u"SearchPage"_s));
        QTRY_VERIFY(TestSupport::windowSettled(view));
        save(view, name + u"-picker"_s);
        // Takes the filter and the picker off together, without animation, so the alert and the
        // overlay appear over the news list.
        news->popToRootViewController(false);

        showErrorAlert(news->rootViewController());
        QTRY_VERIFY(window.currentAlert() && TestSupport::windowSettled(view));
        save(view, name + u"-alert"_s);
        window.respondToAlert(0);

        ProgressOverlay::shared().show(u"Cargando"_s, news->rootViewController());
        // The box is drawn once the load has outlasted the overlay's grace.
        QTRY_VERIFY(TestSupport::findItem<QQuickItem>(view->contentItem(), [](QQuickItem *item) {
            return item->objectName() == u"activityBox"_s && item->property("boxShown").toBool();
        }));
        QTRY_VERIFY(TestSupport::windowSettled(view));
        save(view, name + u"-overlay"_s);
        // The overlay is a shared object that outlives this row's window, so it is hidden before
        // the window goes.
        ProgressOverlay::shared().hide();
        PreferenceStore::resetStandard();
    }

private:
    static QString screenshotDir() { return QStringLiteral(QUELVORA_SCREENSHOT_DIR) + u"/pages"_s; }
    static void save(QQuickWindow *view, const QString &name)
    {
        const QString suffix = qEnvironmentVariable("QUELVORA_SCREENSHOT_SUFFIX");
        // A failed QVERIFY here returns from save() only: the row is marked as failed, but the
        // caller goes on to its next step.
        QVERIFY(view->grabWindow().save(QDir(screenshotDir()).filePath(name + suffix + u".png"_s)));
    }

    TestHttpServer server;
};

// Supplies main() with the application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(PagesTest)
#include "tst_pages.moc"

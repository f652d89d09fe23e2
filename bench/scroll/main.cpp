// One scroll of the news list, for bench_app: the real app window against a service, its news
// list (or, with --list plain, a list of plain rectangles over the same rows) moved by a fixed
// step per frame from top to bottom. Prints the frame figures and the peak memory, then quits.

#include "StartupProbe.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/news/NewsViewController.h"
#include "platform/AppSettings.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"
#include "ui/TableView.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)
Q_IMPORT_QML_PLUGIN(QuelvoraBenchScrollPlugin)

namespace {

constexpr qreal kFrameBudgetMs = 1000.0 / 60;

QQuickItem *findList(QQuickItem *item, bool insideNewsPage)
{
    const QString name = QString::fromLatin1(item->metaObject()->className());
    insideNewsPage = insideNewsPage || name.startsWith(QStringLiteral("NewsPage"));
    if (insideNewsPage && item->inherits("QQuickListView") && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findList(child, insideNewsPage))
            return found;
    }
    return nullptr;
}

// Runs the event loop until `done` holds or `ms` pass.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

int fail(const char *what)
{
    std::fprintf(stderr, "quelvora-bench-scroll: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QmlShell::prepareEnvironment();
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("news or plain"),
                                        QStringLiteral("kind"), QStringLiteral("news"));
    const QCommandLineOption urlOption(QStringLiteral("base-url"), QStringLiteral("service"),
                                       QStringLiteral("url"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"), QStringLiteral("rows to wait for"),
                                        QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("pixels per frame"),
                                        QStringLiteral("px"), QStringLiteral("40"));
    const QCommandLineOption rowHeightOption(QStringLiteral("row-height"),
                                             QStringLiteral("plain rows' height"), QStringLiteral("px"),
                                             QStringLiteral("430"));
    parser.addOptions({listOption, urlOption, rowsOption, stepOption, rowHeightOption});
    parser.process(application);
    const bool plain = parser.value(listOption) == QStringLiteral("plain");
    const int rows = parser.value(rowsOption).toInt();
    const qreal step = parser.value(stepOption).toDouble();

    AppSettings settings = AppSettings::defaults();
    settings.baseUrl = QUrl(parser.value(urlOption));
    AppSettings::setCurrent(settings);
    AppDelegate delegate;
    delegate.didFinishLaunching();
    MainStoryboard::install();
    AppWindow window;
    auto *splash =
        qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
    window.setRootViewController(splash);
    QmlShell shell;
    if (!shell.load(&window))
        return fail("the main window could not be loaded");
    QQuickWindow *appView = shell.quickWindow();
    appView->resize(400, 860);
    window.makeKeyAndVisible();
    if (!waitFor([appView] { return appView->isExposed(); }, 10000))
        return fail("the window was never shown");

    // Straight to the tab bar: the start screen's wait is not what is measured here.
    splash->timerTabbar()->stop();
    splash->setupView();
    auto *tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
    if (!tabbar)
        return fail("no tab bar");
    tabbar->selectItem(0);
    auto *navigation = qobject_cast<NavigationController *>(tabbar->viewControllers().at(0));
    auto *news = navigation ? qobject_cast<NewsViewController *>(navigation->rootViewController()) : nullptr;
    if (!news)
        return fail("no news list");
    TableView *model = news->newsTableView();
    if (!waitFor([model, rows] { return model->count() >= rows; }, 60000))
        return fail("the news did not arrive");

    QQuickWindow *view = appView;
    QQuickItem *list = nullptr;
    std::unique_ptr<QQuickView> plainView;
    if (plain) {
        appView->hide();
        plainView = std::make_unique<QQuickView>();
        plainView->setInitialProperties(
            {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(model)},
             {QStringLiteral("rowHeight"), parser.value(rowHeightOption).toDouble()}});
        plainView->setResizeMode(QQuickView::SizeRootObjectToView);
        plainView->setSource(QUrl(QStringLiteral("qrc:/QuelvoraBenchScroll/PlainList.qml")));
        plainView->resize(400, 860);
        plainView->show();
        view = plainView.get();
        list = plainView->rootObject();
    } else {
        waitFor([&] { return (list = findList(appView->contentItem(), false)) != nullptr; }, 10000);
    }
    if (!list || !waitFor([view] { return view->isExposed(); }, 10000))
        return fail("no list on screen");
    settle(1000);

    // One step a frame: each frame moves the list on and asks for the next, so the intervals
    // between frames are what drawing the list costs.
    QList<qint64> swaps;
    swaps.reserve(20000);
    bool finished = false;
    QObject::connect(view, &QQuickWindow::frameSwapped, list, [&] {
        if (finished)
            return;
        swaps.append(StartupProbe::monotonicNs());
        if (list->property("atYEnd").toBool()) {
            finished = true;
            return;
        }
        list->setProperty("contentY", list->property("contentY").toReal() + step);
        view->update();
    });
    view->update();
    if (!waitFor([&finished] { return finished; }, 600000))
        return fail("the list never reached its end");

    double hitchMs = 0;
    double maxMs = 0;
    for (qsizetype i = 1; i < swaps.size(); ++i) {
        const double ms = double(swaps.at(i) - swaps.at(i - 1)) / 1e6;
        maxMs = std::max(maxMs, ms);
        hitchMs += std::max(0.0, ms - kFrameBudgetMs);
    }
    const qsizetype intervals = swaps.size() - 1;
    StartupProbe::report("frames", intervals);
    StartupProbe::report("total-us", (swaps.constLast() - swaps.constFirst()) / 1000);
    StartupProbe::report("hitch-us", qint64(hitchMs * 1000));
    StartupProbe::report("max-us", qint64(maxMs * 1000));
    StartupProbe::report("distance-px", qint64(intervals * step));
    StartupProbe::report("rows", model->count());
    StartupProbe::report("vmhwm-kib", StartupProbe::peakResidentKiB());
    return 0;
}

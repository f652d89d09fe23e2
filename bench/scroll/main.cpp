// One scroll of the news list, for bench_app: the real app window against a service, its news
// list (or, with --list plain, a list of plain rectangles over the same rows and with the same
// list settings) moved by a fixed step per frame from top to bottom. Prints the frame figures
// and the peak memory, then quits.

#include "RealWindow.h"
#include "StartupProbe.h"

#include "controllers/news/NewsViewController.h"
#include "ui/TableView.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickView>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)
Q_IMPORT_QML_PLUGIN(QuelvoraBenchScrollPlugin)

namespace {

constexpr qreal kFrameBudgetMs = 1000.0 / 60;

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

    RealWindow::App app;
    auto *news = app.openTab<NewsViewController>(QUrl(parser.value(urlOption)), 0);
    if (!news)
        return fail(app.error());
    TableView *model = news->newsTableView();
    if (!RealWindow::waitFor([model, rows] { return model->count() >= rows; }, 60000))
        return fail("the news did not arrive");
    QQuickItem *newsList = nullptr;
    RealWindow::waitFor(
        [&] {
            return (newsList = RealWindow::findList(app.view()->contentItem(), QStringLiteral("NewsPage")));
        },
        10000);
    if (!newsList)
        return fail("no news list on screen");

    QQuickWindow *view = app.view();
    QQuickItem *list = newsList;
    std::unique_ptr<QQuickView> plainView;
    if (plain) {
        // The news list's own buffer and reuse, so the two differ in their delegates alone.
        plainView = std::make_unique<QQuickView>();
        plainView->setInitialProperties(
            {{QStringLiteral("rows"), QVariant::fromValue<QObject *>(model)},
             {QStringLiteral("rowHeight"), parser.value(rowHeightOption).toDouble()},
             {QStringLiteral("cacheBuffer"), newsList->property("cacheBuffer")},
             {QStringLiteral("reuseItems"), newsList->property("reuseItems")}});
        app.view()->hide();
        plainView->setResizeMode(QQuickView::SizeRootObjectToView);
        plainView->setSource(QUrl(QStringLiteral("qrc:/QuelvoraBenchScroll/PlainList.qml")));
        plainView->resize(400, 860);
        plainView->show();
        view = plainView.get();
        list = plainView->rootObject();
    }
    if (!list || !RealWindow::waitFor([view] { return view->isExposed(); }, 10000))
        return fail("no list on screen");
    RealWindow::settle(1000);

    // One step a frame: each frame moves the list on and asks for the next, so the intervals
    // between frames are what a frame of the list costs (all of it: moving, delegates, drawing,
    // and whatever else the event loop does between two frames).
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
    if (!RealWindow::waitFor([&finished] { return finished; }, 600000))
        return fail("the list never reached its end");

    QList<qint64> intervals;
    intervals.reserve(swaps.size());
    double hitchMs = 0;
    for (qsizetype i = 1; i < swaps.size(); ++i) {
        intervals.append(swaps.at(i) - swaps.at(i - 1));
        hitchMs += std::max(0.0, double(intervals.constLast()) / 1e6 - kFrameBudgetMs);
    }
    std::sort(intervals.begin(), intervals.end());
    StartupProbe::report("frames", intervals.size());
    StartupProbe::report("total-us", (swaps.constLast() - swaps.constFirst()) / 1000);
    StartupProbe::report("hitch-us", qint64(hitchMs * 1000));
    // The shortest interval shows a floor under the frames (an update timer, a vertical sync)
    // if there is one; the median, the ordinary frame.
    StartupProbe::report("min-us", intervals.constFirst() / 1000);
    StartupProbe::report("median-us", intervals.at(intervals.size() / 2) / 1000);
    StartupProbe::report("max-us", intervals.constLast() / 1000);
    StartupProbe::report("distance-px", qint64(intervals.size() * step));
    StartupProbe::report("rows", model->count());
    StartupProbe::report("vmhwm-kib", StartupProbe::peakResidentKiB());
    return 0;
}

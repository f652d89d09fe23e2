#include "BenchmarkProbes.h"

#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "ui/AppWindow.h"
#include "ui/ProgressOverlay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// For the start-up benchmark (bench/): with QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME set, prints
// the monotonic clock at the first frame drawn ("first-frame NS"), and with the value "tabbar"
// also at the first frame that draws the tab bar on top ("tabbar NS"), then quits. The tab bar
// is drawn once it is the top layer and the window's shell, which draws the layers, is there.
void exitAfterFirstFrameForBenchmark(AppWindow *window, QmlShell *shell)
{
    QQuickWindow *view = shell->quickWindow();
    const QByteArray mode = qgetenv("QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME");
    if (mode.isEmpty())
        return;
    auto frames = std::make_shared<int>(0);
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [window, shell, mode, frames] {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 ns = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        const bool tabbar =
            qobject_cast<TabbarViewController *>(window->topLayer()) != nullptr && shell->isReady();
        if ((*frames)++ == 0)
            std::printf("first-frame %lld\n", static_cast<long long>(ns));
        if (mode != "tabbar" || tabbar) {
            if (tabbar)
                std::printf("tabbar %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
}

// For the GUI-gap benchmark (bench/bench_gaps.cpp): with QUELVORA_BENCH_GUI_GAPS set, a 5 ms
// timer on the GUI thread keeps the longest interval between two of its ticks, less the 5 ms,
// over one load of big data, and once that load is drawn the app prints "max-gap-us N",
// "gaps-over-50ms N" and "load-ms N" (window start to load end) and quits. The value says which
// load: "catalogs", from the start screen's first frame to the third catalog reply handled; a
// tab index, from the tab bar's first frame to the end of the news load and, for a tab other
// than 0, from the tap on that tab (once the news are in) to the end of its screen's load. A load
// ends when the activity overlay comes down, as it does right before the rows go in. The quit
// comes a quarter second after the first frame that follows, so what the rows set off is in.
void measureGuiGapsForBenchmark(AppWindow *window, QmlShell *shell, SplashViewController *splash)
{
    const QByteArray mode = qgetenv("QUELVORA_BENCH_GUI_GAPS");
    if (mode.isEmpty())
        return;
    constexpr qint64 kTickNs = 5'000'000;
    struct Run
    {
        QElapsedTimer clock;
        qint64 lastTickNs = -1, startNs = -1, loadedNs = -1, quitNs = -1, maxGapNs = 0;
        int gapsOver50ms = 0, catalogs = 0, overlayHides = 0, hidesAtTap = -1;
        bool tabbarDrawn = false;
    };
    auto run = std::make_shared<Run>();
    run->clock.start();
    const bool catalogs = mode == "catalogs";
    const int tab = catalogs ? 0 : mode.toInt();
    if (splash)
        QObject::connect(splash, &SplashViewController::catalogReplyHandled, splash,
                         [run] { ++run->catalogs; });
    ProgressOverlay &overlay = ProgressOverlay::shared();
    QObject::connect(&overlay, &ProgressOverlay::shownChanged, &overlay,
                     [run, &overlay] { run->overlayHides += overlay.isShown() ? 0 : 1; });
    QQuickWindow *view = shell->quickWindow();
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [run, window, shell, catalogs, tab] {
        const qint64 now = run->clock.nsecsElapsed();
        run->tabbarDrawn = run->tabbarDrawn
                           || (qobject_cast<TabbarViewController *>(window->topLayer()) && shell->isReady());
        if (run->startNs < 0 && (catalogs || (tab == 0 && run->tabbarDrawn)))
            run->startNs = now;
        if (run->loadedNs >= 0 && run->quitNs < 0)
            run->quitNs = now + 250'000'000;
    });
    auto *timer = new QTimer(view);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, view, [run, window, catalogs, tab, &overlay] {
        const qint64 now = run->clock.nsecsElapsed();
        // Only intervals wholly inside the window count.
        if (run->startNs >= 0 && run->lastTickNs >= run->startNs) {
            const qint64 gap = now - run->lastTickNs - kTickNs;
            run->maxGapNs = std::max(run->maxGapNs, gap);
            run->gapsOver50ms += gap > 50'000'000 ? 1 : 0;
        }
        run->lastTickNs = now;
        const bool newsIn = run->tabbarDrawn && run->overlayHides > 0 && !overlay.isShown();
        if (run->loadedNs < 0 && tab != 0 && run->hidesAtTap < 0 && newsIn) {
            run->startNs = now;
            run->hidesAtTap = run->overlayHides;
            qobject_cast<TabBarController *>(window->topLayer())->selectItem(tab);
        } else if (run->loadedNs < 0 && run->startNs >= 0
                   && (catalogs ? run->catalogs >= 3
                                : newsIn && (tab == 0 || run->overlayHides > run->hidesAtTap))) {
            run->loadedNs = now;
        } else if (run->quitNs >= 0 && now >= run->quitNs) {
            std::printf("max-gap-us %lld\ngaps-over-50ms %d\nload-ms %lld\n",
                        static_cast<long long>(run->maxGapNs / 1000), run->gapsOver50ms,
                        static_cast<long long>((run->loadedNs - run->startNs) / 1'000'000));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    timer->start();
}

} // namespace

void BenchmarkProbes::install(AppWindow *window, QmlShell *shell, SplashViewController *splash)
{
    exitAfterFirstFrameForBenchmark(window, shell);
    measureGuiGapsForBenchmark(window, shell, splash);
}

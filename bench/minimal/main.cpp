// The start-up baseline: one Window with a Rectangle, its QML in a static module compiled
// ahead of time like the app's, started the way the app starts. It prints the monotonic clock
// at its first frame and its peak memory, then quits. With QUELVORA_BENCH_GUI_GAPS=MS it
// instead keeps the GUI thread's longest gap for MS milliseconds after the first frame and
// reports it as the app does (src/app/BenchmarkProbes.cpp): the floor the machine itself puts
// under the app's.

#include "StartupProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

#include <utility>

Q_IMPORT_QML_PLUGIN(QuelvoraBenchMinimalPlugin)

namespace {

// The app's 5 ms tick, its gap (an interval less the 5 ms) and its report, then the quit.
void measureGaps(QObject *parent, int windowMs)
{
    constexpr qint64 kTickNs = 5'000'000;
    const qint64 endNs = StartupProbe::monotonicNs() + qint64(windowMs) * 1'000'000;
    auto *timer = new QTimer(parent);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, parent,
                     [lastNs = StartupProbe::monotonicNs(), maxGapNs = qint64(0), over = 0, endNs]() mutable {
                         const qint64 now = StartupProbe::monotonicNs();
                         maxGapNs = std::max(maxGapNs, now - lastNs - kTickNs);
                         over += now - lastNs - kTickNs > 50'000'000 ? 1 : 0;
                         lastNs = now;
                         if (now < endNs)
                             return;
                         StartupProbe::report("max-gap-us", maxGapNs / 1000);
                         StartupProbe::report("gaps-over-50ms", over);
                         StartupProbe::report("load-ms", 0);
                         QCoreApplication::exit(0);
                     });
    timer->start();
}

} // namespace

int main(int argc, char **argv)
{
    // The renderer the app picks for itself without a display.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/QuelvoraBenchMinimal/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // QUELVORA_BENCH_STAY keeps the window up, for the idle figures.
    const int gapWindowMs = qEnvironmentVariableIntValue("QUELVORA_BENCH_GUI_GAPS");
    const bool stay = !qEnvironmentVariableIsEmpty("QUELVORA_BENCH_STAY") || gapWindowMs > 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [stay, gapWindowMs, window] {
        static bool reported = false;
        if (std::exchange(reported, true))
            return;
        if (gapWindowMs > 0)
            measureGaps(window, gapWindowMs);
        StartupProbe::report("first-frame", StartupProbe::monotonicNs());
        StartupProbe::report("vmhwm-kib", StartupProbe::peakResidentKiB());
        if (!stay)
            QCoreApplication::exit(0);
    });
    return application.exec();
}

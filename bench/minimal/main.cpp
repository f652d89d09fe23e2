// The start-up baseline: one Window with a Rectangle, its QML in a static module compiled
// ahead of time like the app's, started the way the app starts. It prints the monotonic clock
// at its first frame and its peak memory, then quits.

#include "StartupProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

#include <utility>

Q_IMPORT_QML_PLUGIN(QuelvoraBenchMinimalPlugin)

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
    const bool stay = !qEnvironmentVariableIsEmpty("QUELVORA_BENCH_STAY");
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [stay] {
        static bool reported = false;
        if (std::exchange(reported, true))
            return;
        StartupProbe::report("first-frame", StartupProbe::monotonicNs());
        StartupProbe::report("vmhwm-kib", StartupProbe::peakResidentKiB());
        if (!stay)
            QCoreApplication::exit(0);
    });
    return application.exec();
}

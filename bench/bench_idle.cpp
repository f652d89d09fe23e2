// The app left alone in a real X window: the processor time it uses in an idle minute on each
// tab, beside the minimal Qt Quick window's. Tabs are chosen with real clicks (xdotool) and the
// pointer is then moved out of the window, so nothing but the app itself can make it draw.
// Starts its own Xvfb unless a display is there already (as under xvfb-run).
// QUELVORA_IDLE_SECONDS shortens the minute for a quick look.

#include "BenchMain.h"
#include "ProcessRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <optional>
#include <unistd.h>

namespace {

constexpr int kWindowWidth = 400;
constexpr int kWindowHeight = 860;

int idleSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUELVORA_IDLE_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

// Processor seconds a process has used so far (user and system), from /proc.
std::optional<double> cpuSeconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // The command name may hold blanks; the fields after it are plain.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

QProcess::ExitStatus quiet(QProcess &process, const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment, int timeoutMs = 10000)
{
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QProcess::CrashExit;
    }
    return process.exitStatus();
}

// An X server of our own, for as long as this object lives, unless one is there already.
class XServer
{
public:
    bool start()
    {
        m_display = qEnvironmentVariable("DISPLAY");
        if (!m_display.isEmpty())
            return true;
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // The server picks a free display itself and names it on its output once it is ready.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.endsWith('\n') && m_process.waitForReadyRead(10000))
            number += m_process.readAllStandardOutput();
        bool ok = false;
        const int display = number.trimmed().toInt(&ok);
        if (ok && m_process.state() == QProcess::Running) {
            m_display = QStringLiteral(":%1").arg(display);
            return true;
        }
        m_process.kill();
        m_process.waitForFinished();
        return false;
    }
    ~XServer() { ProcessRun::stop(m_process); }
    QString display() const { return m_display; }
    // The server's own processor time, when it is ours.
    std::optional<double> cpu() const
    {
        return m_process.state() == QProcess::Running ? cpuSeconds(m_process.processId()) : std::nullopt;
    }

private:
    QProcess m_process;
    QString m_display;
};

struct Setup
{
    QTemporaryDir home;
    XServer x;
    ProcessRun::DemoService service;
    QProcessEnvironment environment;
    QString error;
};

Setup &setup()
{
    static Setup instance;
    static bool started = false;
    if (std::exchange(started, true))
        return instance;
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        instance.error = QStringLiteral("xdotool is missing (make deps installs it)");
    else if (!instance.home.isValid() || !instance.service.start({}))
        instance.error = QStringLiteral("the demo service did not start");
    else if (!instance.x.start())
        instance.error = QStringLiteral("no X server (Xvfb is missing or did not start)");
    if (!instance.error.isEmpty())
        return instance;
    instance.environment = ProcessRun::childEnvironment(instance.home.path());
    instance.environment.insert(QStringLiteral("DISPLAY"), instance.x.display());
    instance.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    instance.environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    instance.environment.insert(QStringLiteral("QUELVORA_BASE_URL"), instance.service.baseUrl());
    return instance;
}

bool xdotool(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    if (quiet(process, QStringLiteral("xdotool"), arguments, setup().environment) != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return true;
}

// A program's window on the display, found by its title.
std::optional<QByteArray> windowOf(const QString &title)
{
    for (int i = 0; i < 100; ++i) {
        QByteArray ids;
        if (xdotool(
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
                &ids)
            && !ids.isEmpty())
            return ids.split('\n').constLast();
        QThread::msleep(100);
    }
    return std::nullopt;
}

// The pointer well away from every window.
void pointerAway()
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010")});
}

struct Child
{
    QProcess process;
    ~Child() { ProcessRun::stop(process); }
};

// The processor seconds `pid` uses over the idle time, and the X server's meanwhile.
std::pair<double, double> idleCost(qint64 pid)
{
    const auto appBefore = cpuSeconds(pid);
    const auto xBefore = setup().x.cpu();
    QThread::sleep(idleSeconds());
    const auto appAfter = cpuSeconds(pid);
    const auto xAfter = setup().x.cpu();
    return {appBefore && appAfter ? *appAfter - *appBefore : -1, xBefore && xAfter ? *xAfter - *xBefore : -1};
}

void report(benchmark::State &state, std::pair<double, double> cost)
{
    const double seconds = idleSeconds();
    state.counters["cpu_s"] = cost.first;
    state.counters["core_pct"] = 100 * cost.first / seconds;
    if (cost.second >= 0)
        state.counters["xserver_core_pct"] = 100 * cost.second / seconds;
    state.SetIterationTime(seconds);
}

bool ready(benchmark::State &state)
{
    if (!setup().error.isEmpty()) {
        state.SkipWithError(qPrintable(setup().error));
        return false;
    }
    return true;
}

void minimalWindow(benchmark::State &state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        Child minimal;
        QProcessEnvironment environment = setup().environment;
        environment.insert(QStringLiteral("QUELVORA_BENCH_STAY"), QStringLiteral("1"));
        minimal.process.setProcessEnvironment(environment);
        minimal.process.start(ProcessRun::binary(QStringLiteral("quelvora-bench-minimal")), {});
        if (!minimal.process.waitForStarted() || !windowOf(QStringLiteral("Quelvora bench minimal"))) {
            state.SkipWithError("the minimal window did not show");
            return;
        }
        pointerAway();
        QThread::sleep(2);
        report(state, idleCost(minimal.process.processId()));
    }
}

// arg: the tab, chosen by a click on its place in the tab bar.
void appTab(benchmark::State &state)
{
    if (!ready(state))
        return;
    static Child app;
    static std::optional<QByteArray> window;
    if (app.process.state() == QProcess::NotRunning) {
        // The window opens at its phone size, 400 × 860.
        app.process.setProcessEnvironment(setup().environment);
        app.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.process.start(ProcessRun::binary(QStringLiteral("quelvora-prl")), {});
        window =
            app.process.waitForStarted() ? windowOf(QStringLiteral("Prevención Quelvora")) : std::nullopt;
        // The start screen's two seconds, then the first tab's load.
        QThread::sleep(5);
    }
    if (!window || app.process.state() != QProcess::Running) {
        state.SkipWithError("the app's window did not show");
        return;
    }
    const int tab = int(state.range(0));
    for (auto _ : state) {
        // The tab bar's row is the window's last 56 pixels; each tab a quarter of its width.
        const int x = kWindowWidth * (2 * tab + 1) / 8;
        const int y = kWindowHeight - 28;
        if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(*window),
                      QString::number(x), QString::number(y), QStringLiteral("click"),
                      QStringLiteral("1")})) {
            state.SkipWithError("xdotool could not click the tab");
            return;
        }
        pointerAway();
        // The tab's load and its pictures, then nothing.
        QThread::sleep(4);
        report(state, idleCost(app.process.processId()));
    }
}

} // namespace

BENCHMARK(minimalWindow)
    ->Name("Idle/minimal_window")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(appTab)
    ->Name("Idle/app_tab")
    ->ArgName("tab")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}

#pragma once

#include "StartupProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <optional>

// Child processes for the benchmarks that measure whole programs: each prints "name value"
// lines (bench/StartupProbe.h) and quits.
namespace ProcessRun {

struct Result
{
    qint64 startNs = 0; // the monotonic clock just before the child was started
    QHash<QByteArray, qint64> values;
    QString error;

    bool ok() const { return error.isEmpty(); }
    qint64 value(const char *name) const { return values.value(QByteArray(name), -1); }
    // Milliseconds from the start of the child to what it reported under `name`.
    double msSinceStart(const char *name) const { return double(value(name) - startNs) / 1e6; }
};

inline QString binary(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// With watchPeak, the child's VmHWM is read every 10 ms while it runs and the last reading goes
// under "peak-rss-kib": the peak of a program that cannot report it itself, up to its last
// 10 ms (the app quits a quarter second after the work measured).
inline Result run(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &environment, int timeoutMs = 120000, bool watchPeak = false)
{
    Result result;
    QProcess process;
    process.setProcessEnvironment(environment);
    result.startNs = StartupProbe::monotonicNs();
    process.start(program, arguments);
    bool finished = false;
    if (watchPeak) {
        qint64 peakKiB = -1;
        for (int waitedMs = 0; !finished && waitedMs < timeoutMs; waitedMs += 10) {
            if (const qint64 pid = process.processId(); pid > 0)
                peakKiB = std::max(peakKiB, StartupProbe::peakResidentKiB(pid));
            finished = process.waitForFinished(10) || process.state() == QProcess::NotRunning;
        }
        result.values.insert("peak-rss-kib", peakKiB);
    } else {
        finished = process.waitForFinished(timeoutMs);
    }
    if (!finished) {
        process.kill();
        process.waitForFinished();
        result.error = program + QStringLiteral(" did not finish");
        return result;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            result.values.insert(words.at(0), words.at(1).toLongLong());
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        result.error =
            program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The environment every child gets: no display (unless one is there already, as under
// xvfb-run), a home of its own so the user's preferences and picture cache are untouched, and
// no session bus, so that a window of the app the person has open does not take a measured
// start over, nor the desktop's dark setting change what is drawn.
inline QProcessEnvironment childEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

// Ends a child: asked first, then made to.
inline void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished();
}

// The demo service on a free loopback port for as long as this object lives.
class DemoService
{
public:
    bool start(const QStringList &extraArguments)
    {
        const QString urlFile = m_dir.filePath(QStringLiteral("url"));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
            binary(QStringLiteral("quelvora-demo-service")),
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--url-file"), urlFile}
                + extraArguments);
        for (int i = 0; i < 300 && m_process.state() != QProcess::NotRunning; ++i) {
            QFile file(urlFile);
            if (file.open(QIODevice::ReadOnly)) {
                m_baseUrl = QString::fromUtf8(file.readAll()).trimmed();
                return true;
            }
            QThread::msleep(50);
            m_process.waitForReadyRead(0);
        }
        return false;
    }
    ~DemoService() { stop(m_process); }
    QString baseUrl() const { return m_baseUrl; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
};

} // namespace ProcessRun

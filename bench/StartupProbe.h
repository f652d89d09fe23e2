#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <ctime>

// What the benchmark's child processes report on stdout, one "name value" line each, read by
// the harness in bench/ProcessRun.h.
namespace StartupProbe {

inline qint64 monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Peak resident memory so far, in KiB (VmHWM), of this process or of the process `pid`; -1 once
// it has gone.
inline qint64 peakResidentKiB(qint64 pid = 0)
{
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

inline void report(const char *name, qint64 value)
{
    std::printf("%s %lld\n", name, static_cast<long long>(value));
    std::fflush(stdout);
}

} // namespace StartupProbe

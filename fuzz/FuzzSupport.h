#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property the target checks. A violated one aborts, which libFuzzer reports as a crash and
// keeps the input of.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property violated at %s:%d: %s\n", __FILE__, __LINE__, #condition);        \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzSupport {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as UTF-16 code units, so every code point and every unpaired surrogate is
// reachable, not only what valid UTF-8 spells.
inline QString utf16(const QByteArray &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// The input cut at each 0x00 byte into at most `count` parts; the last takes the rest.
inline QList<QByteArray> parts(const QByteArray &bytes, int count)
{
    QList<QByteArray> result;
    qsizetype from = 0;
    while (result.size() < count - 1) {
        const qsizetype at = bytes.indexOf('\0', from);
        if (at < 0)
            break;
        result.append(bytes.mid(from, at - from));
        from = at + 1;
    }
    result.append(bytes.mid(from));
    while (result.size() < count)
        result.append(QByteArray());
    return result;
}

// A folder of its own for the files a target writes, in memory where the system has such a place:
// QSettings syncs every file it writes to disk, which on a disk would bound a run to a few dozen
// inputs a second. make fuzz names a parent it removes afterwards, crashed targets included.
inline QTemporaryDir &scratchFolder()
{
    static const QString parent = [] {
        const QString given = qEnvironmentVariable("QUELVORA_FUZZ_SCRATCH");
        if (!given.isEmpty())
            return given;
        return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    }();
    static QTemporaryDir dir(parent + QStringLiteral("/quelvora-fuzz-XXXXXX"));
    FUZZ_CHECK(dir.isValid());
    return dir;
}

} // namespace FuzzSupport

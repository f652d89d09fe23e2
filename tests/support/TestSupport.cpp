/*
 * Helpers that the test programs share: a message handler that keeps warnings for the test to
 * collect, colour arithmetic, a rewriter of JSON texts, and two objects that change the process
 * for as long as they live. IsolatedHome changes environment variables and OutputCapture the
 * standard descriptors; each saves the old state when made and puts it back at its end.
 */
#include "TestSupport.h"

#include "platform/CatalogStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace TestSupport {

namespace {

QMutex mutex;
QStringList recorded;
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        // Messages can come from any thread. The lock ends before the message is passed on, so the
        // earlier handler runs without it.
        const QMutexLocker lock(&mutex);
        recorded.append(message);
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

double luminance(const QColor &color)
{
    const auto channel = [](double c) {
        // Undoes the sRGB curve, which is a straight line near black and a power above it.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
           + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1, and the order of
    // the two does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void recordWarnings()
{
    // A second install would return this same handler as the previous one, and it would then call
    // itself without end.
    if (!previous)
        previous = qInstallMessageHandler(handler);
}

QStringList takeWarnings()
{
    const QMutexLocker lock(&mutex);
    QStringList taken;
    taken.swap(recorded);
    return taken;
}

bool failOnWarnings()
{
    return takeWarnings().isEmpty();
}

QJsonValue changeServiceTexts(const QJsonValue &value,
                              const std::function<QString(const QString &key, const QString &text)> &change,
                              const QString &key)
{
    if (value.isArray()) {
        QJsonArray array;
        // Elements go by the key of their array, so the strings of a list under "url..." stay as
        // they are too.
        for (const QJsonValue &element : value.toArray())
            array.append(changeServiceTexts(element, change, key));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = changeServiceTexts(it.value(), change, it.key());
        return object;
    }
    if (value.isString() && !key.startsWith(QLatin1String("url")) && !key.startsWith(QLatin1String("fecha")))
        return change(key, value.toString());
    return value;
}

IsolatedHome::IsolatedHome()
{
    const QString root = m_dir.path();
    for (const char *name : {"config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(name));
    // Qt warns about a runtime folder that others can enter, and that warning would be recorded.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A variable that was not set is kept apart from one set to nothing, so that it can be unset
    // again.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        m_saved.append({QByteArray(name), qEnvironmentVariableIsSet(name)
                                              ? std::optional<QByteArray>(qgetenv(name))
                                              : std::nullopt});
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
}

IsolatedHome::~IsolatedHome()
{
    // A catalog still on its way to this home's files lands before the home goes.
    CatalogStore::flushStandard();
    // The slash added below keeps /tmp/ab from passing for a path inside /tmp/a.
    const QByteArray root = QFile::encodeName(m_dir.path());
    for (const auto &[name, value] : std::as_const(m_saved)) {
        // A home made while this one lived has set them since: they are its to put back.
        if (!qgetenv(name.constData()).startsWith(QByteArray(root + '/')))
            continue;
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

OutputCapture::OutputCapture()
{
    if (!m_file.open())
        return;
    // Text already buffered belongs to the old streams and must leave before they are redirected.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = ::dup(STDOUT_FILENO);
    m_savedErr = ::dup(STDERR_FILENO);
    ::dup2(int(m_file.handle()), STDOUT_FILENO);
    ::dup2(int(m_file.handle()), STDERR_FILENO);
}

OutputCapture::~OutputCapture()
{
    take();
}

QByteArray OutputCapture::take()
{
    // Nothing is redirected: the file did not open, or take() has already run, as when the
    // destructor follows it.
    if (m_savedOut < 0)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_savedOut, STDOUT_FILENO);
    ::dup2(m_savedErr, STDERR_FILENO);
    ::close(m_savedOut);
    ::close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    // Opened anew by name, the file is read from its start; the captured descriptors share an
    // offset that stands at the end of what they wrote.
    QFile written(m_file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

} // namespace TestSupport

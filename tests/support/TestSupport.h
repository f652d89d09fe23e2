#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>
#include <optional>
#include <utility>

// Shared by the test executables.
namespace TestSupport {

// Every warning or critical message from here on is recorded and fails the running test at its
// end (see failOnWarnings()). Qt's own messages reach stderr as usual.
void recordWarnings();
QStringList takeWarnings();
// For cleanup(): QFAIL when a warning was recorded since the last call.
bool failOnWarnings();

// A reply with every text that is not an address (a key starting "url") or a date ("fecha")
// changed by `change(key, text)`, through arrays and objects at any depth.
QJsonValue changeServiceTexts(const QJsonValue &value,
                              const std::function<QString(const QString &key, const QString &text)> &change,
                              const QString &key = {});

// WCAG's relative luminance of a colour, and the contrast ratio of two (1 to 21).
double luminance(const QColor &color);
double contrast(const QColor &a, const QColor &b);

// Points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR into a fresh
// folder for the life of the object, so tests never touch a user's files.
class IsolatedHome
{
public:
    IsolatedHome();
    // Puts the variables back as they were: left pointing here, they would have the next
    // write to a preference recreate this folder after it is gone.
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome &) = delete;
    IsolatedHome &operator=(const IsolatedHome &) = delete;
    QString path() const { return m_dir.path(); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }

private:
    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// Everything the process writes to its standard output and error while it lives, at the level
// of the file descriptors, so nothing that prints around Qt's message handler escapes it.
class OutputCapture
{
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    // Restores the streams and returns what was written to them.
    QByteArray take();

private:
    int m_savedOut = -1;
    int m_savedErr = -1;
    QTemporaryFile m_file;
};

} // namespace TestSupport

// Use in a test class: void cleanup() { QUELVORA_NO_WARNINGS(); }
#define QUELVORA_NO_WARNINGS()                                                                               \
    do {                                                                                                     \
        const QStringList warnings_ = TestSupport::takeWarnings();                                           \
        if (!warnings_.isEmpty())                                                                            \
            QFAIL(qPrintable(QStringLiteral("unexpected warnings:\n") + warnings_.join(QLatin1Char('\n')))); \
    } while (false)

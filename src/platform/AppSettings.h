#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QCommandLineParser;

// The settings of the service this run talks to. Each comes from the command line, else the
// environment, else the [service] group of the preference file, else the built-in default.
class AppSettings
{
public:
    static constexpr int kDefaultTimeoutSeconds = 30;
    static constexpr qint64 kDefaultReplyLimitBytes = 32 * 1024 * 1024;

    QUrl baseUrl;
    QString mailbox;
    QString sectorQueryKey;
    int requestTimeoutMs = kDefaultTimeoutSeconds * 1000;
    qint64 replyLimitBytes = kDefaultReplyLimitBytes;
    // The language --language asked for, one of availableLanguages(), for the start-up to keep
    // as the "language" preference; the empty text for "--language system", the desktop's
    // language, for the start-up to remove the stored choice. Absent without the option, so an
    // earlier choice stands.
    std::optional<QString> language;

    // The settings in force; the defaults until the start-up code installs its own.
    static const AppSettings &current();
    static void setCurrent(const AppSettings &settings);

    static AppSettings defaults();

    // Spanish ("es"), the language the texts are written in, and each language with a table.
    static QStringList availableLanguages();

    // Adds the options (--base-url …) to a parser, so --help lists them.
    static void addOptions(QCommandLineParser &parser);

    using ConfigLookup = std::function<QString(const QString &key)>;
    struct Result;
    // Reads every setting from its sources. A value that is wrong (a base URL that is not
    // HTTPS or loopback HTTP, a time-out that is not a positive number …) is an error, not a
    // silent fall-back: the user asked for it somewhere.
    static Result resolve(const QCommandLineParser &parser, const QProcessEnvironment &environment,
                          const ConfigLookup &config);

    // The base URL rules, apart for tests: an absolute http(s) URL with a host, no query,
    // fragment or user info; HTTPS unless the host is a loopback address. A missing final
    // slash is added, since paths are appended to it as they stand.
    static std::optional<QUrl> checkBaseUrl(const QString &text, QString *error);
};

struct AppSettings::Result
{
    std::optional<AppSettings> settings;
    QString error; // one line, set when settings is absent
};

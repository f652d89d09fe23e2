#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the command line asks of one run of the demo service.
class ServiceOptions
{
public:
    enum class FailureKind {
        Status,  // answer with an HTTP status and a small JSON error body
        BadBody, // status 200 with a body that is not JSON
        Hang,    // take the request and never answer
    };

    struct Failure
    {
        FailureKind kind = FailureKind::Status;
        int status = 0;
    };

    enum class Outcome { Run, ShowHelp, UsageError };

    // servicePaths are the paths a --fail may name ("prl/noticias", "comunidades" …).
    Outcome parse(const QStringList &arguments, const QStringList &servicePaths);

    QString helpText() const { return m_helpText; }
    QString errorText() const { return m_errorText; }

    quint16 port = 0;
    QString urlFile;
    QString dataDir;
    int latencyMs = 0;
    int newsCount = -1; // -1: the news of the data file as they are
    QString sectorKey;
    QHash<QString, Failure> failures;

private:
    bool parseFailure(const QString &option, const QStringList &servicePaths);

    QString m_helpText;
    QString m_errorText;
};

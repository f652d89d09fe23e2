/*
 * Turns the command line into the public fields of ServiceOptions and tells the caller by an
 * Outcome whether to run, print the help or print the error. Values are checked one after another,
 * and the first bad one leaves its message in m_errorText and ends the parse. Fields filled before
 * that point keep their new values, so they count only after Outcome::Run. Each --fail value goes
 * through parseFailure, which adds one entry to failures.
 */
#include "ServiceOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QHttpServerResponder>
#include <QMetaEnum>

using namespace Qt::StringLiterals;

ServiceOptions::Outcome ServiceOptions::parse(const QStringList &arguments, const QStringList &servicePaths)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Local stand-in for the risk-prevention office's REST service: catalogs, news, "
        "publications and FAQs read from JSON files, with pictures and pages of its own."_s);
    parser.addHelpOption();

    const QCommandLineOption portOption(
        u"port"_s, u"Port to listen on, on 127.0.0.1 only (0 picks a free one)."_s, u"N"_s, u"0"_s);
    const QCommandLineOption urlFileOption(
        u"url-file"_s,
        u"Once listening, write the base URL (http://127.0.0.1:PORT/api/) and a newline to FILE."_s,
        u"FILE"_s);
    const QCommandLineOption dataOption(u"data"_s, u"Folder holding the JSON data files."_s, u"DIR"_s,
                                        QStringLiteral(QUELVORA_DEMO_DATA_DIR));
    const QCommandLineOption latencyOption(u"latency"_s, u"Delay every reply by MS milliseconds."_s, u"MS"_s,
                                           u"0"_s);
    const QCommandLineOption failOption(
        u"fail"_s,
        u"Make PATH (as after /api/, without query, e.g. prl/noticias) fail: MODE is an HTTP "
        "status number, 'bad' (200 with a body that is not JSON) or 'hang' (never answer). "
        "Repeatable."_s,
        u"PATH=MODE"_s);
    const QCommandLineOption sectorKeyOption(
        u"sector-key"_s, u"Query key that carries the sector id of prl/noticias."_s, u"KEY"_s, u"isector"_s);
    const QCommandLineOption newsCountOption(
        u"news-count"_s,
        u"Serve N news: those of the data file over and over, each copy with its own id and "
        "picture."_s,
        u"N"_s);
    parser.addOptions(
        {portOption, urlFileOption, dataOption, latencyOption, failOption, sectorKeyOption, newsCountOption});

    // Taken before parsing, so the help text is there whatever the outcome.
    m_helpText = parser.helpText();
    // parse() hands errors back, whereas process() would print them and end the program itself;
    // help therefore has to be looked for by hand below.
    if (!parser.parse(arguments)) {
        m_errorText = parser.errorText();
        return Outcome::UsageError;
    }
    // Comes before the value checks, so "--help --port x" still shows the help.
    if (parser.isSet(u"help"_s) || parser.isSet(u"help-all"_s))
        return Outcome::ShowHelp;
    if (!parser.positionalArguments().isEmpty()) {
        m_errorText = u"unexpected argument: "_s + parser.positionalArguments().constFirst();
        return Outcome::UsageError;
    }

    bool ok = false;
    const uint portValue = parser.value(portOption).toUInt(&ok);
    // The range check must precede the cast: 65536 cut to 16 bits would be 0, which asks for a
    // free port.
    if (!ok || portValue > 65535) {
        m_errorText = u"--port wants a number from 0 to 65535, not "_s + parser.value(portOption);
        return Outcome::UsageError;
    }
    port = quint16(portValue);

    latencyMs = parser.value(latencyOption).toInt(&ok);
    if (!ok || latencyMs < 0) {
        m_errorText = u"--latency wants a number of milliseconds, not "_s + parser.value(latencyOption);
        return Outcome::UsageError;
    }

    // The option has no default, so newsCount stays -1 when it is not given; 0 is a valid count of
    // its own.
    if (parser.isSet(newsCountOption)) {
        newsCount = parser.value(newsCountOption).toInt(&ok);
        if (!ok || newsCount < 0) {
            m_errorText = u"--news-count wants a number of news, not "_s + parser.value(newsCountOption);
            return Outcome::UsageError;
        }
    }

    sectorKey = parser.value(sectorKeyOption);
    // A sector key equal to icomu or iprov would make one query key carry two meanings.
    if (sectorKey.isEmpty() || sectorKey == u"icomu"_s || sectorKey == u"iprov"_s) {
        m_errorText = u"--sector-key must be a key of its own, not '"_s + sectorKey + u"'"_s;
        return Outcome::UsageError;
    }

    urlFile = parser.value(urlFileOption);
    // A relative folder is resolved against the working directory, and the cleaned absolute path
    // is what later messages show.
    dataDir = QDir::cleanPath(QDir(parser.value(dataOption)).absolutePath());

    const QStringList failValues = parser.values(failOption);
    for (const QString &value : failValues) {
        if (!parseFailure(value, servicePaths))
            return Outcome::UsageError;
    }
    return Outcome::Run;
}

bool ServiceOptions::parseFailure(const QString &option, const QStringList &servicePaths)
{
    const qsizetype equals = option.indexOf(u'=');
    // indexOf gives -1 without an equals sign and 0 with an empty path; both are refused.
    // "prl/faq=bad" gives 7.
    if (equals <= 0) {
        m_errorText = u"--fail wants PATH=MODE, not "_s + option;
        return false;
    }
    QString path = option.left(equals);
    const QString mode = option.mid(equals + 1);
    // Accept the path the way people copy it from a URL, too.
    if (path.startsWith(u"/api/"_s))
        path = path.mid(5);
    // The match is exact, so a path with a query or a trailing slash is refused.
    if (!servicePaths.contains(path)) {
        m_errorText = u"--fail: unknown path '"_s + path + u"'; known paths: "_s + servicePaths.join(u", "_s);
        return false;
    }

    // The kind starts as Status, so the last branch below needs to fill in just the number.
    Failure failure;
    if (mode == u"bad"_s) {
        failure.kind = FailureKind::BadBody;
    } else if (mode == u"hang"_s) {
        failure.kind = FailureKind::Hang;
    } else {
        bool ok = false;
        failure.status = mode.toInt(&ok);
        // The responder can only write the statuses it has a reason phrase for.
        const QMetaEnum codes = QMetaEnum::fromType<QHttpServerResponder::StatusCode>();
        // valueToKey returns null for a number without an enumerator, so 299 is refused although
        // it lies in the range.
        if (!ok || failure.status < 100 || failure.status > 599 || !codes.valueToKey(failure.status)) {
            m_errorText = u"--fail: mode must be an HTTP status, 'bad' or 'hang', not '"_s + mode + u"'"_s;
            return false;
        }
    }
    // insert replaces an earlier entry: after "prl/faq=bad" and "prl/faq=500", the 500 holds.
    failures.insert(path, failure);
    return true;
}

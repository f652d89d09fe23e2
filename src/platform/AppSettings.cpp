/*
 * Gathers the settings of one run from the command line, the environment, the preference file and
 * built-in defaults, and turns down values that cannot be used. The options are registered on the
 * parser first, then a resolve pass looks up each setting by its table entry, validates it and
 * overwrites the default. The first bad value ends that pass with a one-line message, so a caller
 * gets a complete set or none. Resolving does not change the settings in force: those live in one
 * static object that is replaced by a separate call.
 */
#include "AppSettings.h"

#include <algorithm>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QHostAddress>

namespace {

// Ties one setting to its name in each source, so the parser, the lookup and the error messages
// cannot drift apart. The strings are read as Latin-1, so keep them to that range. A new entry
// also needs a place in the list in addOptions and a block of its own in resolve.
struct Source
{
    const char *option;
    const char *environment;
    const char *configKey;
    const char *valueName;
    const char *help;
};

constexpr Source kBaseUrl{
    "base-url", "QUELVORA_BASE_URL", "service/base_url", "url",
    "Base URL of the service (the office's own ends in /api/). HTTPS, or HTTP on a loopback host."};
constexpr Source kMailbox{"mailbox", "QUELVORA_MAILBOX", "service/mailbox", "address",
                          "Mailbox of the office that receives the contact form."};
constexpr Source kSectorKey{"sector-key", "QUELVORA_SECTOR_KEY", "service/sector_key", "key",
                            "Query key of the sector in the news request."};
constexpr Source kTimeout{"timeout", "QUELVORA_TIMEOUT", "service/timeout", "seconds",
                          "Seconds without data after which a request fails."};
constexpr Source kReplyLimit{"reply-limit", "QUELVORA_REPLY_LIMIT", "service/reply_limit", "bytes",
                             "Largest reply accepted from the service, in bytes."};

const QString kLanguageOption = QStringLiteral("language");
// Not a language: the word that hands the choice back to the desktop.
const QString kSystemLanguage = QStringLiteral("system");

AppSettings &currentSettings()
{
    // Built from the defaults on first use, so reading the settings before any are installed still
    // gives usable values.
    static AppSettings settings = AppSettings::defaults();
    return settings;
}

// The first source that names the setting, with where it came from for error messages.
std::optional<std::pair<QString, QString>> lookup(const Source &source, const QCommandLineParser &parser,
                                                  const QProcessEnvironment &environment,
                                                  const AppSettings::ConfigLookup &config)
{
    const QString option = QString::fromLatin1(source.option);
    // Tests for presence, not content: an option given with an empty value still wins here and
    // goes on to be judged by resolve, instead of falling through to the environment.
    if (parser.isSet(option))
        return std::pair{parser.value(option), QStringLiteral("--") + option};
    const QString variable = QString::fromLatin1(source.environment);
    // An empty variable counts as unset, as an empty value in the file does.
    if (!environment.value(variable).isEmpty())
        return std::pair{environment.value(variable), variable};
    const QString key = QString::fromLatin1(source.configKey);
    // Calling an empty std::function would throw, so a caller without a preference file may pass
    // one and simply gets no values from it.
    const QString fromConfig = config ? config(key) : QString();
    if (!fromConfig.isEmpty())
        return std::pair{fromConfig, QStringLiteral("%1 in the preference file").arg(key)};
    return std::nullopt;
}

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

// The reference stays valid for the whole run, but what it shows changes with setCurrent; copy the
// object to keep a fixed set.
const AppSettings &AppSettings::current()
{
    return currentSettings();
}

void AppSettings::setCurrent(const AppSettings &settings)
{
    currentSettings() = settings;
}

AppSettings AppSettings::defaults()
{
    // The time-out and the reply limit come from the member initialisers, 30000 ms and 33554432
    // bytes, and language stays absent.
    AppSettings settings;
    settings.baseUrl = QUrl(QStringLiteral("https://servicios.prevencion.quelvora.es/api/"));
    settings.mailbox = QStringLiteral("prevencion@quelvora.es");
    settings.sectorQueryKey = QStringLiteral("isector");
    return settings;
}

QStringList AppSettings::availableLanguages()
{
    // Added by hand because the texts themselves are in Spanish; the other codes come from the
    // names of the embedded tables.
    QStringList languages{QStringLiteral("es")};
    const QString prefix = QStringLiteral("quelvora_");
    const QString suffix = QStringLiteral(".qm");
    // What lies between prefix and suffix is the code: quelvora_ca.qm has 14 characters, less 9
    // and 3 leaves the 2 of "ca".
    for (const QString &table :
         QDir(QStringLiteral(":/i18n")).entryList({prefix + u'*' + suffix}, QDir::Files))
        languages.append(table.mid(prefix.size(), table.size() - prefix.size() - suffix.size()));
    languages.sort();
    return languages;
}

// Has to run before the parser processes the arguments, since resolve later asks the parser about
// these same names.
void AppSettings::addOptions(QCommandLineParser &parser)
{
    for (const Source *source : {&kBaseUrl, &kMailbox, &kSectorKey, &kTimeout, &kReplyLimit}) {
        parser.addOption(QCommandLineOption(
            QString::fromLatin1(source->option),
            QStringLiteral("%1 (env %2)")
                .arg(QString::fromLatin1(source->help), QString::fromLatin1(source->environment)),
            QString::fromLatin1(source->valueName)));
    }
    // Kept out of the table above because it has neither an environment variable nor a preference
    // key here; resolve reads it straight from the parser.
    parser.addOption(QCommandLineOption(
        kLanguageOption,
        QStringLiteral("Language of the app's texts, kept for later starts: %1 (es: Spanish, the original), "
                       "or system: the desktop's.")
            .arg(availableLanguages().join(QStringLiteral(", "))),
        QStringLiteral("code")));
}

namespace {

// The port as written in a URL's authority, if it names one. QUrl says no more of a bad port
// than that the whole URL is invalid.
std::optional<QString> writtenPort(const QString &text)
{
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return std::nullopt;
    const qsizetype start = schemeEnd + 3;
    qsizetype end = text.size();
    // The authority ends at whichever delimiter comes first, so a colon or an at sign in the path
    // or query is not taken for part of it.
    for (const QChar delimiter : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = text.indexOf(delimiter, start);
        if (at >= 0)
            end = std::min(end, at);
    }
    QString authority = text.mid(start, end - start);
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    // An IPv6 host is in brackets, colons and all.
    const qsizetype colon = authority.startsWith(QLatin1Char('['))
                                ? authority.indexOf(QLatin1String("]:")) + 1
                                : authority.lastIndexOf(QLatin1Char(':'));
    // Covers a host without a colon (-1), a bracketed one without a port (-1 + 1 = 0) and an
    // authority that starts with the colon. A colon with nothing after it gives an empty text
    // instead, which checkBaseUrl accepts.
    if (colon <= 0)
        return std::nullopt;
    return authority.mid(colon + 1);
}

// One addr-spec as RFC 5322 writes it, as far as a mailbox needs: a dot-atom local part, an
// at sign, and a host of dot-separated labels. No blanks, angle brackets, display name, control
// characters or second address. Characters beyond ASCII are let through as letters (RFC 6531).
bool isPlainAddress(const QString &raw, const QString &address)
{
    // Looks at the untrimmed text, because trimming would already have dropped a newline or tab at
    // either end. Plain spaces around the address are tolerated.
    for (const QChar c : raw) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')))
        return false;
    const auto atext = [](QChar c) {
        return c.unicode() >= 0x80 || c.isLetterOrNumber() || QStringView(u"!#$%&'*+/=^_`{|}~-").contains(c);
    };
    // split keeps empty parts, so a leading, trailing or doubled dot shows up as an empty atom and
    // is refused.
    const QStringList local = address.left(at).split(QLatin1Char('.'));
    for (const QString &atom : local) {
        if (atom.isEmpty() || !std::all_of(atom.begin(), atom.end(), atext))
            return false;
    }
    const QStringList labels = address.mid(at + 1).split(QLatin1Char('.'));
    // A bare host such as a@localhost has one label and is not accepted.
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        if (label.isEmpty() || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            if (!(c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('-')))
                return false;
        }
    }
    return true;
}

// A value as it can be shown on one line: control characters as \xNN.
QString printable(const QString &value)
{
    QString shown;
    for (const QChar c : value) {
        // A newline becomes \x0a, which keeps the mailbox error on one line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

std::optional<QUrl> AppSettings::checkBaseUrl(const QString &text, QString *error)
{
    // error may be null, and it is written only on failure.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // An empty port is the scheme's own, as RFC 3986 has it; any other must be a usable one.
    if (const auto port = writtenPort(text); port && !port->isEmpty()) {
        bool number = true;
        for (const QChar c : *port)
            number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // At most five digits are converted, so the number fits an int; 0 stands for any unusable
        // port and fails the range test. Leading zeros count as digits: 000080 is refused.
        const int value = number && port->size() <= 5 ? port->toInt() : 0;
        if (value < 1 || value > 65535)
            return fail(QStringLiteral("'%1': the port is not a number from 1 to 65535").arg(text));
    }
    // Strict mode reports malformed text as invalid instead of repairing it, so a typing mistake
    // is not quietly turned into another address.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return fail(QStringLiteral("'%1' is not an absolute URL with a host").arg(text));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return fail(QStringLiteral("'%1' is not an http or https URL").arg(text));
    if (scheme == QLatin1String("http") && !isLoopback(url.host()))
        return fail(
            QStringLiteral("'%1' is plain HTTP to a host that is not this machine; use HTTPS").arg(text));
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return fail(QStringLiteral("'%1' must not carry a query, a fragment or user info").arg(text));
    QUrl normalised = url;
    if (!normalised.path().endsWith(QLatin1Char('/')))
        normalised.setPath(normalised.path() + QLatin1Char('/'));
    return normalised;
}

AppSettings::Result AppSettings::resolve(const QCommandLineParser &parser,
                                         const QProcessEnvironment &environment, const ConfigLookup &config)
{
    // Each block below overwrites one default only when a source named the setting, and returns at
    // the first bad value, so later settings go unchecked until that one is corrected.
    AppSettings settings = defaults();
    auto fail = [](const QString &why) { return Result{std::nullopt, why}; };

    if (const auto found = lookup(kBaseUrl, parser, environment, config)) {
        QString why;
        const auto url = checkBaseUrl(found->first, &why);
        if (!url)
            return fail(QStringLiteral("invalid service base URL from %1: %2").arg(found->second, why));
        settings.baseUrl = *url;
    }
    if (const auto found = lookup(kMailbox, parser, environment, config)) {
        const QString address = found->first.trimmed();
        // One plain address: it becomes the only recipient of a mailto: URL.
        if (!isPlainAddress(found->first, address))
            return fail(QStringLiteral("invalid office mailbox from %1: '%2' is not one e-mail address")
                            .arg(found->second, printable(found->first)));
        settings.mailbox = address;
    }
    if (const auto found = lookup(kSectorKey, parser, environment, config)) {
        // lookup skips only truly empty values, so a variable holding just blanks arrives here and
        // is reported as empty. The comparison with the reserved keys ignores case, so ICOMU is
        // refused too.
        const QString key = found->first.trimmed();
        if (key.isEmpty())
            return fail(QStringLiteral("empty sector query key from %1").arg(found->second));
        // The news request names the community and the province under these keys itself.
        if (key.compare(QLatin1String("icomu"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("iprov"), Qt::CaseInsensitive) == 0)
            return fail(
                QStringLiteral("sector query key from %1: '%2' is the key of the community or the province")
                    .arg(found->second, key));
        settings.sectorQueryKey = key;
    }
    if (const auto found = lookup(kTimeout, parser, environment, config)) {
        bool ok = false;
        const double seconds = found->first.toDouble(&ok);
        // Written as !(seconds > 0) so that NaN, for which every ordered comparison is false, is
        // refused along with zero and negatives.
        if (!ok || !(seconds > 0) || seconds > 3600)
            return fail(
                QStringLiteral("invalid request time-out from %1: '%2' (seconds, more than 0, at most 3600)")
                    .arg(found->second, found->first));
        // Fractions are allowed: 0.5 gives 500 ms. A tiny value such as 0.0004 would round to 0,
        // so it is raised to 1. The 3600-second ceiling gives 3600000, well within an int.
        settings.requestTimeoutMs = qMax(1, qRound(seconds * 1000));
    }
    if (const auto found = lookup(kReplyLimit, parser, environment, config)) {
        bool ok = false;
        // Only a whole decimal number converts; 32M or 1e6 is an error. There is no upper bound
        // other than the range of qint64.
        const qint64 bytes = found->first.toLongLong(&ok);
        if (!ok || bytes <= 0)
            return fail(QStringLiteral("invalid reply limit from %1: '%2' (bytes, more than 0)")
                            .arg(found->second, found->first));
        settings.replyLimitBytes = bytes;
    }
    if (parser.isSet(kLanguageOption)) {
        const QString code = parser.value(kLanguageOption).trimmed().toLower();
        const QStringList languages = availableLanguages();
        // Assigning an empty text still fills the optional, which is how "go back to the desktop's
        // language" differs from the option not being given.
        if (code == kSystemLanguage)
            settings.language = QString();
        else if (languages.contains(code))
            settings.language = code;
        else
            return fail(QStringLiteral("invalid language from --%1: '%2' (one of %3)")
                            .arg(kLanguageOption, parser.value(kLanguageOption),
                                 (languages + QStringList{kSystemLanguage}).join(u", ")));
    }
    return Result{settings, QString()};
}

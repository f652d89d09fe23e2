#include "platform/AppSettings.h"

#include "TestSupport.h"

#include <QCommandLineParser>
#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Config = QHash<QString, QString>;

// The settings as resolved from a command line (options after the program name), an
// environment and the [service] group of the preference file.
AppSettings::Result resolveFrom(const QStringList &arguments, const QProcessEnvironment &environment = {},
                                const Config &config = {})
{
    QCommandLineParser parser;
    AppSettings::addOptions(parser);
    if (!parser.parse(QStringList{u"quelvora-prl"_s} + arguments))
        return {std::nullopt, u"parser: "_s + parser.errorText()};
    return AppSettings::resolve(parser, environment,
                                [config](const QString &key) { return config.value(key); });
}

QProcessEnvironment environmentWith(const QString &variable, const QString &value)
{
    QProcessEnvironment environment;
    if (!variable.isEmpty())
        environment.insert(variable, value);
    return environment;
}

QString field(const AppSettings &settings, const QString &option)
{
    if (option == "base-url"_L1)
        return settings.baseUrl.toString();
    if (option == "mailbox"_L1)
        return settings.mailbox;
    if (option == "sector-key"_L1)
        return settings.sectorQueryKey;
    if (option == "timeout"_L1)
        return QString::number(settings.requestTimeoutMs);
    if (option == "reply-limit"_L1)
        return QString::number(settings.replyLimitBytes);
    return {};
}

bool isOneLine(const QString &text)
{
    return !text.trimmed().isEmpty() && !text.contains(u'\n');
}

} // namespace

Q_DECLARE_METATYPE(QProcessEnvironment)

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void sourceOrder_data();
    void sourceOrder();
    void badValueInAHigherSourceIsAnError_data();
    void badValueInAHigherSourceIsAnError();
    void portIsNamed_data();
    void portIsNamed();
    void baseUrl_data();
    void baseUrl();
    void numbers_data();
    void numbers();
    void defaultsWhenNothingIsGiven();
    void language_data();
    void language();
};

void TestAppSettings::sourceOrder_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QProcessEnvironment>("environment");
    QTest::addColumn<Config>("config");
    QTest::addColumn<QString>("expected");

    struct Setting
    {
        const char *option, *variable, *configKey;
        QString fromCli, fromEnvironment, fromConfig;
        QString cliResult, environmentResult, configResult;
    };
    const Setting settings[] = {
        {"base-url", "QUELVORA_BASE_URL", "service/base_url", u"https://cli.example/api/"_s,
         u"https://env.example/api/"_s, u"https://conf.example/api"_s, u"https://cli.example/api/"_s,
         u"https://env.example/api/"_s, u"https://conf.example/api/"_s},
        {"mailbox", "QUELVORA_MAILBOX", "service/mailbox", u"cli@example.org"_s, u"env@example.org"_s,
         u"conf@example.org"_s, u"cli@example.org"_s, u"env@example.org"_s, u"conf@example.org"_s},
        {"sector-key", "QUELVORA_SECTOR_KEY", "service/sector_key", u"s_cli"_s, u"s_env"_s, u"s_conf"_s,
         u"s_cli"_s, u"s_env"_s, u"s_conf"_s},
        {"timeout", "QUELVORA_TIMEOUT", "service/timeout", u"1"_s, u"2"_s, u"3"_s, u"1000"_s, u"2000"_s,
         u"3000"_s},
        {"reply-limit", "QUELVORA_REPLY_LIMIT", "service/reply_limit", u"100"_s, u"200"_s, u"300"_s, u"100"_s,
         u"200"_s, u"300"_s},
    };
    for (const Setting &s : settings) {
        const QString option = QString::fromLatin1(s.option);
        const QString variable = QString::fromLatin1(s.variable);
        const QStringList cli{u"--%1=%2"_s.arg(option, s.fromCli)};
        const Config config{{QString::fromLatin1(s.configKey), s.fromConfig}};
        const QString defaultValue = field(AppSettings::defaults(), option);

        QTest::addRow("%s: command line beats the rest", s.option)
            << option << cli << environmentWith(variable, s.fromEnvironment) << config << s.cliResult;
        QTest::addRow("%s: environment beats config", s.option)
            << option << QStringList() << environmentWith(variable, s.fromEnvironment) << config
            << s.environmentResult;
        QTest::addRow("%s: config beats default", s.option)
            << option << QStringList() << QProcessEnvironment() << config << s.configResult;
        QTest::addRow("%s: empty config value is no value", s.option)
            << option << QStringList() << QProcessEnvironment()
            << Config{{QString::fromLatin1(s.configKey), QString()}} << defaultValue;
        QTest::addRow("%s: other settings' sources do not leak in", s.option)
            << option << QStringList() << environmentWith(u"QUELVORA_OTHER"_s, s.fromEnvironment)
            << Config{{u"service/other"_s, s.fromConfig}} << defaultValue;
    }
}

void TestAppSettings::sourceOrder()
{
    QFETCH(QString, option);
    QFETCH(QStringList, arguments);
    QFETCH(QProcessEnvironment, environment);
    QFETCH(Config, config);
    QFETCH(QString, expected);

    const AppSettings::Result result = resolveFrom(arguments, environment, config);
    QVERIFY2(result.settings, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(field(*result.settings, option), expected);
}

void TestAppSettings::badValueInAHigherSourceIsAnError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QProcessEnvironment>("environment");
    QTest::addColumn<Config>("config");
    // Empty: resolves; otherwise a text the error line must contain (where the value came from).
    QTest::addColumn<QString>("errorNames");

    const Config goodConfig{{u"service/base_url"_s, u"https://conf.example/api/"_s}};
    QTest::newRow("bad command line over good config")
        << QStringList{u"--base-url=ftp://x/api/"_s} << QProcessEnvironment() << goodConfig
        << u"--base-url"_s;
    QTest::newRow("bad environment over good config")
        << QStringList() << environmentWith(u"QUELVORA_BASE_URL"_s, u"http://example.org/api/"_s)
        << goodConfig << u"QUELVORA_BASE_URL"_s;
    QTest::newRow("bad config") << QStringList() << QProcessEnvironment()
                                << Config{{u"service/timeout"_s, u"soon"_s}} << u"service/timeout"_s;
    QTest::newRow("bad environment hidden by good command line")
        << QStringList{u"--timeout=5"_s} << environmentWith(u"QUELVORA_TIMEOUT"_s, u"-1"_s)
        << Config{{u"service/timeout"_s, u"abc"_s}} << QString();
    QTest::newRow("mailbox with two addresses") << QStringList{u"--mailbox=a@example.org,b@example.org"_s}
                                                << QProcessEnvironment() << Config() << u"--mailbox"_s;
    QTest::newRow("mailbox with a header") << QStringList{u"--mailbox=a@example.org?cc=b@example.org"_s}
                                           << QProcessEnvironment() << Config() << u"--mailbox"_s;
    QTest::newRow("mailbox without @")
        << QStringList() << environmentWith(u"QUELVORA_MAILBOX"_s, u"prevencion"_s) << Config()
        << u"QUELVORA_MAILBOX"_s;
    for (const QString &mailbox :
         {u"a@"_s, u"@b.es"_s, u"<a@b.es>"_s, u"Oficina <a@b.es>"_s, u"a@b"_s, u"a@b..es"_s, u"a.@b.es"_s,
          u"a@-b.es"_s, u"a b@c.es"_s, u"a@b.es\nbcc: x@y.es"_s, u"a@b.es\tx"_s, u"a@b.es\n"_s})
        QTest::addRow("mailbox %s",
                      qPrintable(QString(mailbox).replace(u'\n', u"\\n"_s).replace(u'\t', u"\\t"_s)))
            << QStringList() << QProcessEnvironment() << Config{{u"service/mailbox"_s, mailbox}}
            << u"service/mailbox"_s;
    QTest::newRow("mailbox with accents and a plus") << QStringList{u"--mailbox=prevención+app@quelvora.es"_s}
                                                     << QProcessEnvironment() << Config() << QString();
    QTest::newRow("mailbox with blanks around it") << QStringList{u"--mailbox= prevencion@quelvora.es "_s}
                                                   << QProcessEnvironment() << Config() << QString();
    for (const QString &key : {u"icomu"_s, u"iprov"_s, u"ICOMU"_s})
        QTest::addRow("sector key %s", qPrintable(key))
            << QStringList{u"--sector-key"_s, key} << QProcessEnvironment() << Config() << u"--sector-key"_s;
}

void TestAppSettings::badValueInAHigherSourceIsAnError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QProcessEnvironment, environment);
    QFETCH(Config, config);
    QFETCH(QString, errorNames);

    const AppSettings::Result result = resolveFrom(arguments, environment, config);
    if (errorNames.isEmpty()) {
        QVERIFY2(result.settings, qPrintable(result.error));
        return;
    }
    QVERIFY(!result.settings);
    QVERIFY2(isOneLine(result.error), qPrintable(result.error));
    QVERIFY2(result.error.contains(errorNames), qPrintable(result.error));
}

void TestAppSettings::portIsNamed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("65536") << u"https://host:65536/api/"_s;
    QTest::newRow("99999") << u"https://host:99999/api/"_s;
    QTest::newRow("0") << u"https://host:0/api/"_s;
    QTest::newRow("letters") << u"https://host:8a/api/"_s;
    QTest::newRow("negative") << u"https://host:-1/api/"_s;
    QTest::newRow("after user info") << u"https://user@host:70000/api/"_s;
    QTest::newRow("after an IPv6 host") << u"http://[::1]:123456/api/"_s;
}

// A bad port gets its own words, not those of a URL with no host.
void TestAppSettings::portIsNamed()
{
    QFETCH(QString, text);
    QString error;
    QVERIFY(!AppSettings::checkBaseUrl(text, &error));
    QVERIFY2(error.contains(u"the port is not a number from 1 to 65535"_s), qPrintable(error));
}

void TestAppSettings::baseUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("https") << u"https://host/api/"_s << u"https://host/api/"_s;
    QTest::newRow("https with port") << u"https://host:8443/api/"_s << u"https://host:8443/api/"_s;
    QTest::newRow("http on 127.0.0.1") << u"http://127.0.0.1:8080/api/"_s << u"http://127.0.0.1:8080/api/"_s;
    QTest::newRow("http on 127/8") << u"http://127.3.2.1/api/"_s << u"http://127.3.2.1/api/"_s;
    QTest::newRow("http on localhost") << u"http://localhost:1/api/"_s << u"http://localhost:1/api/"_s;
    QTest::newRow("http on LOCALHOST") << u"http://LOCALHOST:1/api/"_s << u"http://localhost:1/api/"_s;
    QTest::newRow("http on ::1") << u"http://[::1]:9/api/"_s << u"http://[::1]:9/api/"_s;
    QTest::newRow("final slash added") << u"https://host/api"_s << u"https://host/api/"_s;
    QTest::newRow("final slash added after port")
        << u"http://localhost:8080/api"_s << u"http://localhost:8080/api/"_s;

    QTest::newRow("ftp") << u"ftp://host/api/"_s << QString();
    QTest::newRow("plain http to another host") << u"http://example.org/api/"_s << QString();
    QTest::newRow("http to a look-alike of localhost") << u"http://localhost.example.org/api/"_s << QString();
    QTest::newRow("http to a look-alike of 127.0.0.1") << u"http://127.0.0.1.example.org/api/"_s << QString();
    QTest::newRow("not a url") << u"not a url"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no host") << u"https:///api/"_s << QString();
    QTest::newRow("scheme-relative") << u"//host/api/"_s << QString();
    QTest::newRow("port out of range") << u"https://host:99999/api/"_s << QString();
    QTest::newRow("port 65535") << u"https://host:65535/api/"_s << u"https://host:65535/api/"_s;
    QTest::newRow("empty port: the scheme's") << u"https://host:/api/"_s << u"https://host/api/"_s;
    QTest::newRow("query") << u"https://host/api/?key=1"_s << QString();
    QTest::newRow("empty query") << u"https://host/api/?"_s << QString();
    QTest::newRow("fragment") << u"https://host/api/#top"_s << QString();
    QTest::newRow("user and password") << u"https://user:pass@host/api/"_s << QString();
    QTest::newRow("user only") << u"https://user@host/api/"_s << QString();
}

void TestAppSettings::baseUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QString error;
    const std::optional<QUrl> url = AppSettings::checkBaseUrl(text, &error);
    // The same rules hold when the URL comes in through resolve().
    const AppSettings::Result resolved = resolveFrom({}, environmentWith(u"QUELVORA_BASE_URL"_s, text));
    if (expected.isEmpty()) {
        QVERIFY2(!url, qPrintable(url.value_or(QUrl()).toString()));
        QVERIFY2(isOneLine(error), qPrintable(error));
        if (text.isEmpty()) {
            // An empty variable counts as unset: the default stands.
            QVERIFY(resolved.settings);
            QCOMPARE(resolved.settings->baseUrl, AppSettings::defaults().baseUrl);
            return;
        }
        QVERIFY(!resolved.settings);
        QVERIFY2(isOneLine(resolved.error), qPrintable(resolved.error));
        return;
    }
    QVERIFY2(url, qPrintable(error));
    QCOMPARE(url->toString(), expected);
    QVERIFY2(resolved.settings, qPrintable(resolved.error));
    QCOMPARE(resolved.settings->baseUrl, *url);
    // Paths are appended to the base as they stand, so it must resolve them under /api/.
    QCOMPARE(QUrl(url->toString() + u"prl/faq"_s).path(), url->path() + u"prl/faq"_s);
}

void TestAppSettings::numbers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("expected"); // -1: refused

    QTest::newRow("timeout 0") << u"timeout"_s << u"0"_s << qint64(-1);
    QTest::newRow("timeout -1") << u"timeout"_s << u"-1"_s << qint64(-1);
    QTest::newRow("timeout abc") << u"timeout"_s << u"abc"_s << qint64(-1);
    QTest::newRow("timeout empty") << u"timeout"_s << QString() << qint64(-1);
    QTest::newRow("timeout nan") << u"timeout"_s << u"nan"_s << qint64(-1);
    QTest::newRow("timeout inf") << u"timeout"_s << u"inf"_s << qint64(-1);
    QTest::newRow("timeout with a decimal comma") << u"timeout"_s << u"2,5"_s << qint64(-1);
    QTest::newRow("timeout 2.5") << u"timeout"_s << u"2.5"_s << qint64(2500);
    QTest::newRow("timeout 30") << u"timeout"_s << u"30"_s << qint64(30000);
    QTest::newRow("timeout one hour") << u"timeout"_s << u"3600"_s << qint64(3600000);
    QTest::newRow("timeout over an hour") << u"timeout"_s << u"3601"_s << qint64(-1);
    // A tiny positive time-out must not round to 0, which would mean "no time-out".
    QTest::newRow("timeout below a millisecond") << u"timeout"_s << u"0.0001"_s << qint64(1);

    QTest::newRow("limit 0") << u"reply-limit"_s << u"0"_s << qint64(-1);
    QTest::newRow("limit -1") << u"reply-limit"_s << u"-1"_s << qint64(-1);
    QTest::newRow("limit abc") << u"reply-limit"_s << u"abc"_s << qint64(-1);
    QTest::newRow("limit fraction") << u"reply-limit"_s << u"1.5"_s << qint64(-1);
    QTest::newRow("limit beyond 64 bits") << u"reply-limit"_s << u"9223372036854775808"_s << qint64(-1);
    QTest::newRow("limit 1") << u"reply-limit"_s << u"1"_s << qint64(1);
    QTest::newRow("limit above 32 bits") << u"reply-limit"_s << u"8589934592"_s << qint64(8589934592);
}

void TestAppSettings::numbers()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(qint64, expected);

    const AppSettings::Result result = resolveFrom({u"--%1=%2"_s.arg(option, value)});
    if (expected < 0) {
        QVERIFY2(!result.settings, qPrintable(field(result.settings.value_or(AppSettings()), option)));
        QVERIFY2(isOneLine(result.error), qPrintable(result.error));
        QVERIFY2(result.error.contains(u"--"_s + option), qPrintable(result.error));
        return;
    }
    QVERIFY2(result.settings, qPrintable(result.error));
    QCOMPARE(field(*result.settings, option), QString::number(expected));
}

void TestAppSettings::defaultsWhenNothingIsGiven()
{
    QCommandLineParser parser;
    AppSettings::addOptions(parser);
    QVERIFY(parser.parse({u"quelvora-prl"_s}));
    // No config lookup at all is the same as one that knows nothing.
    for (const AppSettings::ConfigLookup &config :
         {AppSettings::ConfigLookup(),
          AppSettings::ConfigLookup([](const QString &) { return QString(); })}) {
        const AppSettings::Result result = AppSettings::resolve(parser, QProcessEnvironment(), config);
        QVERIFY2(result.settings, qPrintable(result.error));
        const AppSettings &settings = *result.settings;
        QCOMPARE(settings.requestTimeoutMs, 30000);
        QCOMPARE(settings.replyLimitBytes, qint64(32) * 1024 * 1024);
        QCOMPARE(settings.sectorQueryKey, u"isector"_s);
        QCOMPARE(settings.baseUrl, AppSettings::defaults().baseUrl);
        QCOMPARE(settings.mailbox, AppSettings::defaults().mailbox);
        // The built-in base URL and mailbox obey the rules a user's value must obey.
        QString error;
        QCOMPARE(AppSettings::checkBaseUrl(settings.baseUrl.toString(), &error).value_or(QUrl()),
                 settings.baseUrl);
        QCOMPARE(settings.mailbox.count(u'@'), 1);
    }
}

void TestAppSettings::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored"); // null: nothing to store

    // Spanish is the texts' own language; the others are the tables the app carries.
    QCOMPARE(AppSettings::availableLanguages(), (QStringList{u"ca"_s, u"en"_s, u"es"_s, u"eu"_s, u"gl"_s}));
    for (const QString &code : AppSettings::availableLanguages())
        QTest::newRow(qPrintable(code)) << QStringList{u"--language"_s, code} << true << code;
    QTest::newRow("written in capitals") << QStringList{u"--language=EU"_s} << true << u"eu"_s;
    QTest::newRow("absent: an earlier choice stands") << QStringList{} << true << QString();
    // The empty text: the stored choice goes, and the desktop's language counts again.
    QTest::newRow("system") << QStringList{u"--language"_s, u"system"_s} << true << u""_s;
    QTest::newRow("system in capitals") << QStringList{u"--language=System"_s} << true << u""_s;
    QTest::newRow("no table for it") << QStringList{u"--language"_s, u"fr"_s} << false << QString();
    QTest::newRow("region added") << QStringList{u"--language"_s, u"ca_ES"_s} << false << QString();
    QTest::newRow("empty") << QStringList{u"--language="_s} << false << QString();
    QTest::newRow("a path") << QStringList{u"--language"_s, u"../en"_s} << false << QString();
}

void TestAppSettings::language()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, stored);

    const AppSettings::Result result = resolveFrom(arguments);
    if (!valid) {
        QVERIFY(!result.settings);
        QVERIFY2(isOneLine(result.error), qPrintable(result.error));
        QVERIFY2(result.error.contains(u"--language"_s), qPrintable(result.error));
        QVERIFY2(result.error.contains(u"ca, en, es, eu, gl, system"_s), qPrintable(result.error));
        return;
    }
    QVERIFY2(result.settings, qPrintable(result.error));
    if (stored.isNull()) {
        QVERIFY(!result.settings->language);
    } else {
        QVERIFY(result.settings->language);
        QCOMPARE(*result.settings->language, stored);
    }
}

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"

/*
 * Drives the built programs as child processes and judges them from outside: by exit code, printed
 * output, screenshots and the files they leave in an isolated home. One demo service is started
 * for the whole run and its address is shared through `baseUrl`, while tests that need other
 * replies or a refused connection bring their own server or port. Most starts go through runApp(),
 * which waits for the end and collects both output streams. Tests about stored settings make a
 * home of their own, so that one test's choices do not reach another.
 */
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "platform/CatalogStore.h"
#include "platform/PreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

// The real binaries, as a user starts them: the demo service on a free port and the app
// against it, offscreen, in a home of its own.
class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the home has to exist before its path can name the URL file, and the
    // service has to write that file before any test can use `baseUrl`. If a check fails here, Qt
    // Test skips the test functions.
    void initTestCase()
    {
        TestSupport::recordWarnings();
        home.emplace();
        const QString urlFile = home->path() + u"/service-url"_s;
        // The service's error output goes straight to the test's own, so its messages show up in
        // the test log.
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start(QStringLiteral(QUELVORA_DEMO_SERVICE), {u"--port"_s, u"0"_s, u"--url-file"_s, urlFile});
        QVERIFY(service.waitForStarted());
        // With port 0 the number is not known in advance, so the test waits for the file and takes
        // the address from it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(urlFile), TestSupport::patience);
        QFile file(urlFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        baseUrl = QString::fromUtf8(file.readAll()).trimmed();
        QVERIFY(baseUrl.startsWith(u"http://127.0.0.1:"_s));
    }
    void cleanupTestCase()
    {
        // Asks the service to end and gives it up to 5 seconds to do so.
        service.terminate();
        service.waitForFinished(5000);
    }
    // Qt Test calls this after each test function, so a warning is reported against the test that
    // caused it.
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    // Start screen, then the tab bar after 2.0 s, with the three catalogs stored as the
    // service sent them.
    void appStartsStoresCatalogsAndShowsTabs()
    {
        const QString shots = QStringLiteral(QUELVORA_SCREENSHOT_DIR);
        const QStringList screens{u"splash"_s,           u"tabs"_s,   u"news"_s,
                                  u"filter"_s,           u"picker"_s, u"publications"_s,
                                  u"publication-list"_s, u"faqs"_s,   u"faq-expanded"_s,
                                  u"photo-viewer"_s,     u"contact"_s};
        // Pictures left by an earlier run would satisfy the existence check below even if this run
        // drew none.
        for (const QString &screen : screens)
            QFile::remove(shots + u"/"_s + screen + u".png"_s);

        const auto run = runApp({u"--base-url"_s, baseUrl, u"--self-test"_s, u"--screenshot-dir"_s, shots});
        // Both streams go into the failure message, since the reason may have been printed on
        // either.
        QVERIFY2(run.exitCode == 0, qPrintable(run.output + run.errors));
        QVERIFY2(run.output.contains(u"self-test: passed"_s), qPrintable(run.output));
        QVERIFY2(run.output.contains(u"stored [comunidad,provincia,sector]"_s), qPrintable(run.output));
        for (const QString &screen : screens)
            QVERIFY2(QFile::exists(shots + u"/"_s + screen + u".png"_s), qPrintable(screen));

        PreferenceStore stored(home->configHome() + u"/Quelvora/quelvora-prl.ini"_s);
        // Pairs the key a catalog is stored under with the path it is fetched from, relative to
        // `baseUrl`.
        const QList<std::pair<QString, QString>> catalogs{
            {u"comunidad"_s, u"comunidades?skip=0&limit=999999"_s},
            {u"provincia"_s, u"provincias?skip=0&limit=999999"_s},
            {u"sector"_s, u"sectores?skip=0&limit=999999"_s}};
        // Each catalog in a file of its own; the preference file keeps the launch's mark.
        const CatalogStore files(home->dataHome() + u"/Quelvora/catalogs"_s);
        for (const auto &[key, path] : catalogs) {
            QCOMPARE(stored.value(key), QVariant(QString()));
            // Both sides are parsed before they are compared, so spacing and the order of object
            // members do not matter.
            QCOMPARE(QJsonDocument::fromJson(files.bytes(key)), QJsonDocument::fromJson(fetch(path)));
        }
        for (const QString &key : {u"id_comunidad"_s, u"id_provincia"_s, u"id_sector"_s})
            QCOMPARE(stored.value(key), QVariant(QString()));
        // No --language, no choice stored: the texts follow the desktop's language.
        QVERIFY(!stored.contains(u"language"_s));
    }

    // --language is a choice for this start and the later ones: it lands in the preference file.
    void languageOptionIsKept()
    {
        TestSupport::IsolatedHome own;
        // The language is given together with the self-test, so the process ends by itself and the
        // file can be read afterwards.
        const auto run = runApp({u"--base-url"_s, baseUrl, u"--language"_s, u"eu"_s, u"--self-test"_s});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output + run.errors));
        QVERIFY2(run.output.contains(u"self-test: passed"_s), qPrintable(run.output));
        PreferenceStore stored(own.configHome() + u"/Quelvora/quelvora-prl.ini"_s);
        QCOMPARE(stored.value(u"language"_s), QVariant(u"eu"_s));
    }

    // "--language system" takes the choice back: the key goes from the file, and the desktop's
    // language counts again at this start and the later ones.
    void languageSystemRemovesTheChoice()
    {
        TestSupport::IsolatedHome own;
        const QString file = own.configHome() + u"/Quelvora/quelvora-prl.ini"_s;
        // The first start stores a choice, and the check after it proves that the key was there;
        // without it, the missing key at the end would show nothing.
        const auto chosen = runApp({u"--base-url"_s, baseUrl, u"--language"_s, u"eu"_s, u"--self-test"_s});
        QVERIFY2(chosen.exitCode == 0, qPrintable(chosen.output + chosen.errors));
        QCOMPARE(PreferenceStore(file).value(u"language"_s), QVariant(u"eu"_s));

        const auto released =
            runApp({u"--base-url"_s, baseUrl, u"--language"_s, u"system"_s, u"--self-test"_s});
        QVERIFY2(released.exitCode == 0, qPrintable(released.output + released.errors));
        QVERIFY2(released.output.contains(u"self-test: passed"_s), qPrintable(released.output));
        // Opened after the second start has ended, so it reads what that start left.
        const PreferenceStore stored(file);
        QVERIFY(!stored.contains(u"language"_s));
        // The rest of the file stays as the first start left it.
        QCOMPARE(stored.value(u"id_comunidad"_s), QVariant(QString()));
    }

    // A saved framing goes out as it was saved, and nothing else does: the three catalogs and
    // the news of community 13 and province 28.
    void savedFramingShapesTheFirstNewsRequest()
    {
        TestSupport::IsolatedHome own;
        {
            // The inner scope ends this store before the app starts, so the two do not hold the
            // file at the same time. synchronize() is checked because the rest of the test depends
            // on the values being on disk.
            PreferenceStore store(own.configHome() + u"/Quelvora/quelvora-prl.ini"_s);
            for (const auto &[key, value] :
                 QList<std::pair<QString, QString>>{{u"comunidad"_s, u""_s},
                                                    {u"provincia"_s, u""_s},
                                                    {u"sector"_s, u""_s},
                                                    {u"id_comunidad"_s, u"13"_s},
                                                    {u"nombre_comunidad"_s, u"Comunidad de Madrid"_s},
                                                    {u"id_provincia"_s, u"28"_s},
                                                    {u"nombre_provincia"_s, u"Madrid"_s},
                                                    {u"id_sector"_s, u""_s},
                                                    {u"nombre_sector"_s, u""_s}})
                store.setObject(value, key);
            QVERIFY(store.synchronize());
        }
        TestHttpServer server;
        QVERIFY(server.listen());
        // Every request gets an empty JSON array, whatever its path; the test looks at what was
        // asked for, not at the replies.
        server.setHandler([](const TestHttpServer::Request &) { return TestHttpServer::json(200, "[]"); });

        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(QUELVORA_APP),
                  {u"--base-url"_s, QString::fromLatin1(server.baseUrl()), u"--self-test"_s});
        QVERIFY(app.waitForStarted());
        // QTRY_VERIFY runs this thread's event loop while it waits, so the server created above
        // can answer in the meantime. The waitForFinished() in runApp() blocks without doing that,
        // which is why the process is started by hand here.
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 60000);
        QVERIFY2(app.exitCode() == 0, app.readAllStandardOutput().constData());

        QStringList targets;
        for (const auto &request : server.requests())
            targets.append(QString::fromLatin1(request.target));
        const QStringList catalogs{u"/api/comunidades?skip=0&limit=999999"_s,
                                   u"/api/provincias?skip=0&limit=999999"_s,
                                   u"/api/sectores?skip=0&limit=999999"_s};
        // The three catalogs first, then the news list's load; the other tabs load when shown.
        QVERIFY2(targets.size() >= 4, qPrintable(targets.join(u' ')));
        // The catalogs may arrive in any order among themselves, but all three must be within the
        // first three requests.
        for (const QString &catalog : catalogs)
            QVERIFY2(targets.mid(0, 3).contains(catalog), qPrintable(targets.join(u' ')));
        const QString news = targets.at(3);
        // Counts over all requests, so a second news load later in the run fails the test too.
        QCOMPARE(targets.filter(u"/api/prl/noticias"_s).size(), 1);
        // Both orders of the two query parameters are accepted. The empty sector must not appear
        // as a parameter at all.
        QVERIFY2(news == u"/api/prl/noticias?icomu=13&iprov=28"_s
                     || news == u"/api/prl/noticias?iprov=28&icomu=13"_s,
                 qPrintable(news));
    }

    // Two starts at once write the same preference file: it must read back whole afterwards,
    // with nothing set aside as damaged.
    void twoInstancesAtOnceLeaveAReadableFile()
    {
        TestSupport::IsolatedHome own;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        std::array<QProcess, 2> apps;
        // Both are started before either is waited for, so that their runs overlap; runApp() would
        // run them one after the other.
        for (QProcess &app : apps) {
            app.setProcessEnvironment(environment);
            app.start(QStringLiteral(QUELVORA_APP), {u"--base-url"_s, baseUrl, u"--self-test"_s});
        }
        for (QProcess &app : apps) {
            QVERIFY(app.waitForStarted());
            // Each wait has its own 90 seconds, longer than the 60 in runApp().
            QVERIFY(app.waitForFinished(90000));
            // The exit status is checked as well, because the exit code means nothing after a
            // crash.
            QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
                     app.readAllStandardOutput().constData());
        }

        const QString folder = own.configHome() + u"/Quelvora"_s;
        // The pattern finds a set-aside copy made by either process, while setAsidePath() below
        // speaks only for the store opened here.
        QCOMPARE(QDir(folder).entryList({u"*.corrupt-*"_s}, QDir::Files), QStringList());
        PreferenceStore stored(folder + u"/quelvora-prl.ini"_s);
        QVERIFY(stored.isPersistent());
        QVERIFY(stored.setAsidePath().isEmpty());
        // The two wrote the same catalogs; each file is one of them whole.
        const CatalogStore files(own.dataHome() + u"/Quelvora/catalogs"_s);
        for (const QString &key : {u"comunidad"_s, u"provincia"_s, u"sector"_s}) {
            QCOMPARE(stored.value(key), QVariant(QString()));
            QVERIFY(QJsonDocument::fromJson(files.bytes(key)).isArray());
        }
    }

    // A service that refuses every connection: the self-test ends with the load that failed, not
    // with its deadline, which only a load that never answers reaches.
    void selfTestEndsWithAFailedLoad()
    {
        TestSupport::IsolatedHome own;
        // Listening lets the system pick a free port; closing again leaves a number on which
        // nothing answers, so connections are refused at once.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString url = u"http://127.0.0.1:%1/api/"_s.arg(closed.serverPort());
        closed.close();
        const auto run = runApp({u"--base-url"_s, url, u"--self-test"_s});
        // Code 1 is a self-test that ran and failed, unlike the 2 for wrong settings and the -1
        // that runApp() gives for a crash.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(u"self-test: failed;"_s)
                     && run.output.contains(u"the news load failed"_s),
                 qPrintable(run.output));
    }

    // Each row is one command line that must be turned down; wrongSettingsStopTheStart() runs once
    // for every row.
    void wrongSettingsStopTheStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("another scheme") << QStringList{u"--base-url"_s, u"ftp://127.0.0.1/api/"_s};
        QTest::newRow("plain HTTP to another host")
            << QStringList{u"--base-url"_s, u"http://example.org/api/"_s};
        // Wrong in two ways: a space in the host name, and a port above 65535, the highest there
        // is.
        QTest::newRow("malformed") << QStringList{u"--base-url"_s, u"https://exa mple.org:99999/api/"_s};
        QTest::newRow("time-out that is no number") << QStringList{u"--timeout"_s, u"soon"_s};
        QTest::newRow("unknown option") << QStringList{u"--no-such-option"_s};
        QTest::newRow("language without a table") << QStringList{u"--language"_s, u"fr"_s};
    }
    void wrongSettingsStopTheStart()
    {
        QFETCH(QStringList, arguments);
        const auto run = runApp(arguments);
        // The exact code shows that the start was refused on purpose: neither a crash nor a failed
        // self-test gives 2.
        QCOMPARE(run.exitCode, 2);
        const QStringList lines = run.errors.trimmed().split(u'\n');
        // One line only, so a usage text or further messages next to the error would fail here.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().startsWith(u"quelvora-prl: "_s));
    }

    void helpAndVersion()
    {
        const auto help = runApp({u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.output.startsWith(u"Usage: quelvora-prl [options]"_s), qPrintable(help.output));
        // Looks for each name anywhere in the help text, so wording and layout can change freely.
        // The last entry is an environment variable, not an option.
        for (const char *option : {"--base-url", "--mailbox", "--sector-key", "--timeout", "--reply-limit",
                                   "--language", "QUELVORA_BASE_URL"})
            QVERIFY2(help.output.contains(QString::fromLatin1(option)), option);
        const auto version = runApp({u"--version"_s});
        QCOMPARE(version.exitCode, 0);
        // The version macro is joined to the literal at compile time, so the test and the app must
        // be built with the same value.
        QCOMPARE(version.output.trimmed(), u"quelvora-prl " QUELVORA_VERSION ""_s);
    }

private:
    // The outcome of one finished process. An exit code of -1 stands for an abnormal end, so it
    // matches none of the codes the tests expect.
    struct Run
    {
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // Runs the app to its end and blocks meanwhile. It inherits this process's environment, with
    // the offscreen platform set so that no display is needed.
    Run runApp(const QStringList &arguments)
    {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(QUELVORA_APP), arguments);
        if (!app.waitForStarted() || !app.waitForFinished(60000)) {
            // An app still running after 60 seconds is killed, and the second wait lets it end
            // before its output is read. A killed process counts as crashed, so its exit code
            // becomes -1.
            app.kill();
            app.waitForFinished();
        }
        return Run{app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1,
                   QString::fromUtf8(app.readAllStandardOutput()),
                   QString::fromUtf8(app.readAllStandardError())};
    }

    // Gets the service's own answer, to compare with what the app stored. The path is joined to
    // `baseUrl` as plain text, and a reply that does not finish in time gives an empty array of
    // bytes.
    QByteArray fetch(const QString &path)
    {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(baseUrl + path)));
        // Deletes the reply on both ways out, the time-out included.
        const std::unique_ptr<QNetworkReply> owned(reply);
        if (!TestSupport::waitFor([reply] { return reply->isFinished(); }, TestSupport::patience))
            return {};
        return reply->readAll();
    }

    // Optional, so that it is made in initTestCase() and not with the test object. Being declared
    // before `service`, it is destroyed after it.
    std::optional<TestSupport::IsolatedHome> home;
    QProcess service;
    QString baseUrl;
    QNetworkAccessManager network;
};

// No GUI application is needed in this process: the windows belong to the app it starts.
QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_e2e.moc"

#include "AppTour.h"
#include "FakePortal.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "platform/ApplicationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// How light the window's own surfaces are drawn: the median lightness of the tab bar and of the
// page's margin beside the cards (the pictures' grey placeholders are the same in both themes).
double drawnLightness(QQuickWindow *window)
{
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    if (shot.height() < 200 || shot.width() < 100)
        return -1;
    QList<double> lightness;
    const auto take = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2)
                lightness.append(QColor(shot.pixel(x, y)).lightnessF());
        }
    };
    take(QRect(0, shot.height() - 40, shot.width(), 40));
    take(QRect(0, 100, 6, shot.height() - 200));
    std::sort(lightness.begin(), lightness.end());
    return lightness.at(lightness.size() / 2);
}

bool nameOwned()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(ApplicationService::serviceName);
}

struct Exit
{
    bool finished = false;
    int code = -1;
    QByteArray output;
};

} // namespace

// The app on a desktop of its own: a real X window (Xvfb) and a session bus of its own
// (dbus-run-session), on which the test stands in for the desktop portal. Light or dark follows
// what the portal says while the app runs, and a second start brings the open window forward.
class DesktopSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { QUELVORA_NO_WARNINGS(); }
    void cleanupTestCase();

    void windowFollowsThePortal();
    void secondStartBringsTheWindowForward_data();
    void secondStartBringsTheWindowForward();
    void startWithOptionsRunsOnItsOwn();
    void nameIsGivenBackAtTheEnd();
    void secondStartOfTheAppEnds();

private:
    // Runs the app with `arguments` to its end.
    Exit run(const QStringList &arguments, const QString &platform = u"xcb"_s);

    std::optional<FakePortal> portal;
    std::optional<AppTour> tour;
    std::optional<ApplicationService> service;
    TestHttpServer emptyService;
};

void DesktopSessionTest::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("needs a session bus of its own (dbus-run-session)");
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X display (xvfb-run)");
    TestSupport::recordWarnings();
    QVERIFY(emptyService.listen());
    emptyService.setHandler([](const TestHttpServer::Request &) { return TestHttpServer::json(200, "[]"); });
    // Up before the window, which asks it as it starts, as the desktop's own portal would be.
    portal.emplace();
    QVERIFY(portal->isUp());
    portal->colorScheme = uint(1);
    tour.emplace();
    AppTour::Options options;
    const auto failed = tour->start(options);
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    QVERIFY(tour->showTab(0));
}

void DesktopSessionTest::cleanupTestCase()
{
    service.reset();
    tour.reset();
    portal.reset();
}

// The app's environment in these runs. Under the sanitizers, a start that hands over and ends
// leaves a block of Qt Gui's behind, which the leak check's list sets aside by library name; its
// quick unwinding stops before it reaches the library (Qt's code has no frame pointers), so the
// apps started here unwind in full.
static QProcessEnvironment appEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(u"ASAN_OPTIONS"_s)) {
        environment.insert(u"ASAN_OPTIONS"_s,
                           environment.value(u"ASAN_OPTIONS"_s) + u":fast_unwind_on_malloc=0"_s);
    }
    return environment;
}

Exit DesktopSessionTest::run(const QStringList &arguments, const QString &platform)
{
    QProcess app;
    QProcessEnvironment environment = appEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, platform);
    environment.insert(u"QUELVORA_BASE_URL"_s, QString::fromLatin1(emptyService.baseUrl()));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QUELVORA_APP), arguments);
    Exit exit;
    // The test's own loop keeps running meanwhile: the window it holds answers the app's call.
    exit.finished =
        app.waitForStarted() && TestSupport::waitFor([&app] { return app.state() == QProcess::NotRunning; });
    if (!exit.finished) {
        app.kill();
        app.waitForFinished();
    }
    exit.code = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
    exit.output = app.readAll();
    return exit;
}

void DesktopSessionTest::windowFollowsThePortal()
{
    QQuickWindow *window = tour->view();
    // The portal said "prefer dark" when the window asked.
    QTRY_VERIFY2(drawnLightness(window) < 0.3, qPrintable(QString::number(drawnLightness(window))));
    tour->save(u"desktop-session"_s, u"portal-dark"_s);

    portal->change(uint(2));
    QTRY_VERIFY2(drawnLightness(window) > 0.7, qPrintable(QString::number(drawnLightness(window))));
    tour->save(u"desktop-session"_s, u"portal-light"_s);

    portal->change(uint(1));
    QTRY_VERIFY(drawnLightness(window) < 0.3);
    // Left light for the rest, as most desktops are.
    portal->change(uint(2));
    QTRY_VERIFY(drawnLightness(window) > 0.7);
}

void DesktopSessionTest::secondStartBringsTheWindowForward_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("behind another window") << false;
    QTest::newRow("hidden") << true;
}

void DesktopSessionTest::secondStartBringsTheWindowForward()
{
    QFETCH(bool, hidden);
    if (!service) {
        service.emplace(QDBusConnection::sessionBus());
        QCOMPARE(service->start(), ApplicationService::Start::Owner);
        service->setWindow(tour->view());
    }
    QQuickWindow *window = tour->view();
    QRasterWindow other;
    other.setGeometry(window->geometry());
    if (hidden) {
        window->hide();
        QTRY_VERIFY(!window->isExposed());
    } else {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!window->isActive());
    }
    QSignalSpy activated(&*service, &ApplicationService::activated);

    const Exit second = run({});
    QVERIFY2(second.finished, second.output.constData());
    QCOMPARE(second.code, 0);
    QCOMPARE(second.output, QByteArray());
    QCOMPARE(activated.size(), 1);
    QTRY_VERIFY(window->isExposed());
    QTRY_VERIFY(window->isActive());
    QVERIFY(nameOwned());
}

void DesktopSessionTest::startWithOptionsRunsOnItsOwn()
{
    QVERIFY(service && service->ownsName());
    QSignalSpy activated(&*service, &ApplicationService::activated);
    const Exit own =
        run({u"--base-url"_s, QString::fromLatin1(emptyService.baseUrl()), u"--self-test"_s}, u"offscreen"_s);
    QVERIFY2(own.finished, own.output.constData());
    QVERIFY2(own.code == 0, own.output.constData());
    QVERIFY2(own.output.contains("self-test: passed"), own.output.constData());
    QCOMPARE(activated.size(), 0);
    QVERIFY(nameOwned());
}

void DesktopSessionTest::nameIsGivenBackAtTheEnd()
{
    QVERIFY(service && service->ownsName());
    service.reset();
    // Given back at once, while the connection that held it lives on.
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(!nameOwned());
}

void DesktopSessionTest::secondStartOfTheAppEnds()
{
    QVERIFY(!nameOwned());
    QProcess first;
    QProcessEnvironment environment = appEnvironment();
    environment.insert(u"QUELVORA_BASE_URL"_s, QString::fromLatin1(emptyService.baseUrl()));
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QStringLiteral(QUELVORA_APP), {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY(nameOwned() || first.state() == QProcess::NotRunning);
    QVERIFY(first.state() == QProcess::Running);

    const Exit second = run({});
    QVERIFY2(second.finished, second.output.constData());
    QCOMPARE(second.code, 0);
    QCOMPARE(second.output, QByteArray());
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(TestSupport::patience));
    QTRY_VERIFY(!nameOwned());
}

QTEST_MAIN(DesktopSessionTest)
#include "tst_desktopsession.moc"

#include "AppTour.h"
#include "TestSupport.h"

#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// What the X server says, asked directly: the window manager's frame is the server's window,
// and Qt's idea of it is what is being checked.
class Server
{
public:
    Server()
    {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            m_connection = x11->connection();
        if (m_connection)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }

    bool isUp() const { return m_connection != nullptr; }

    // A window manager has said it runs (EWMH's check window on the root).
    bool hasWindowManager() const { return !cardinals(m_root, "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    // The free part of the screen as the window manager says it, for the first desktop.
    std::optional<QRect> workArea() const
    {
        const QList<quint32> area = cardinals(m_root, "_NET_WORKAREA");
        if (area.size() < 4)
            return std::nullopt;
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }

    // The window itself, in the root's pixels.
    std::optional<QRect> geometry(xcb_window_t window) const
    {
        auto *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return std::nullopt;
        const QSize size(geometry->width + 2 * geometry->border_width,
                         geometry->height + 2 * geometry->border_width);
        const int border = geometry->border_width;
        std::free(geometry);
        auto *place = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        if (!place)
            return std::nullopt;
        const QRect rect(QPoint(place->dst_x - border, place->dst_y - border), size);
        std::free(place);
        return rect;
    }

    // The window the manager put round `window`: its ancestor just under the root. The window
    // itself while nobody has framed it.
    xcb_window_t frame(xcb_window_t window) const
    {
        for (;;) {
            auto *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
            if (!tree)
                return window;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == m_root || parent == XCB_NONE)
                return window;
            window = parent;
        }
    }

private:
    QList<quint32> cardinals(xcb_window_t window, const char *name) const
    {
        auto *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, true, uint16_t(qstrlen(name)), name), nullptr);
        if (!atom)
            return {};
        const xcb_atom_t property = atom->atom;
        std::free(atom);
        if (property == XCB_ATOM_NONE)
            return {};
        auto *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, false, window, property, XCB_ATOM_ANY, 0, 64),
            nullptr);
        if (!reply)
            return {};
        QList<quint32> values;
        if (reply->format == 32) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                values.append(data[i]);
        }
        std::free(reply);
        return values;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace

// The size the window opens at, and the one it can be given, on a screen of any scale: worked
// out from the screen's free area and the window manager's frame, then measured in a real X
// server with a real window manager (openbox) deciding.
class WindowFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void placement_data();
    void placement();
    void opensWithinTheScreen();
    void takesALowWindow_data();
    void takesALowWindow();

private:
    // Skips a test that needs the window manager when the run has none.
    bool framed();
    // The app at the size it opens at by itself, once the window manager has framed it: its
    // window on the server, or nothing.
    std::optional<xcb_window_t> startFramed(AppTour &tour);

    Server server;
    QTemporaryDir managerHome;
    QProcess manager;
};

void WindowFitTest::initTestCase()
{
    TestSupport::recordWarnings();
    if (QGuiApplication::platformName() != u"xcb"_s || !server.isUp())
        return;
    // A home of its own: openbox reads its settings from there, and writes its state there too.
    QVERIFY(managerHome.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, managerHome.path());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(variable),
                           managerHome.path() + u'/' + QString::fromLatin1(variable));
    manager.setProcessEnvironment(environment);
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.start(u"openbox"_s, {u"--sm-disable"_s});
    QVERIFY2(manager.waitForStarted(), qPrintable(manager.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(server.hasWindowManager() || manager.state() == QProcess::NotRunning, 60000);
    QVERIFY2(manager.state() == QProcess::Running, "openbox stopped before it managed the screen");
}

void WindowFitTest::cleanupTestCase()
{
    if (manager.state() == QProcess::NotRunning)
        return;
    manager.terminate();
    if (!manager.waitForFinished(10000))
        manager.kill();
}

bool WindowFitTest::framed()
{
    if (manager.state() == QProcess::Running)
        return true;
    QTest::qSkip("needs an X display (xvfb-run) for openbox to manage", __FILE__, __LINE__);
    return false;
}

std::optional<xcb_window_t> WindowFitTest::startFramed(AppTour &tour)
{
    AppTour::Options options;
    options.size = QSize();
    if (const auto failed = tour.start(options); failed) {
        qWarning("%s", qPrintable(*failed));
        return std::nullopt;
    }
    const auto client = xcb_window_t(tour.view()->winId());
    if (!TestSupport::waitFor([&] { return server.frame(client) != client; }))
        return std::nullopt;
    return client;
}

void WindowFitTest::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<QSize>("fittedMinimum");
    QTest::addColumn<QPoint>("position");

    const QSize phone(400, 860);
    const QSize smallest(320, 360);
    // A frame of a pixel each side, a 20 px title above and 3 px below.
    const auto framedAt = [](QPoint at, QSize content) { return QRect(at, content + QSize(2, 23)); };
    QTest::newRow("fits as it is") << phone << smallest << framedAt({760, 117}, phone)
                                   << QRect(0, 0, 1920, 1080) << phone << smallest << QPoint(760, 117);
    QTest::newRow("not framed yet, at 200 %")
        << phone << smallest << QRect({}, phone) << QRect(0, 0, 960, 540) << QSize(400, 540) << smallest
        << QPoint(0, 0);
    QTest::newRow("framed, too tall") << QSize(400, 540) << smallest << framedAt({0, 0}, {400, 540})
                                      << QRect(0, 0, 960, 540) << QSize(400, 517) << smallest << QPoint(0, 0);
    QTest::newRow("placed low, moves up")
        << phone << smallest << framedAt({200, 150}, phone) << QRect(0, 0, 1280, 800) << QSize(400, 777)
        << smallest << QPoint(200, 0);
    QTest::newRow("past the right edge")
        << QSize(400, 300) << QSize(320, 300) << framedAt({700, 100}, {400, 300}) << QRect(0, 0, 960, 540)
        << QSize(400, 300) << QSize(320, 300) << QPoint(558, 100);
    QTest::newRow("under a top panel")
        << QSize(400, 300) << QSize(320, 300) << framedAt({0, 0}, {400, 300}) << QRect(0, 32, 1920, 1048)
        << QSize(400, 300) << QSize(320, 300) << QPoint(0, 32);
    // A screen smaller than the window's minimum: the minimum gives way rather than the window
    // hang off the screen.
    QTest::newRow("smaller than the minimum")
        << phone << smallest << framedAt({0, 0}, phone) << QRect(0, 0, 300, 300) << QSize(298, 277)
        << QSize(298, 277) << QPoint(0, 0);
    QTest::newRow("no screen known") << phone << smallest << QRect({5, 5}, phone) << QRect() << phone
                                     << smallest << QPoint(5, 5);
}

void WindowFitTest::placement()
{
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QRect, frame);
    QFETCH(QRect, room);
    QFETCH(QSize, fitted);
    QFETCH(QSize, fittedMinimum);
    QFETCH(QPoint, position);
    const ScreenFit::Placement placement = ScreenFit::place(size, minimum, frame, room);
    QCOMPARE(placement.size, fitted);
    QCOMPARE(placement.minimumSize, fittedMinimum);
    QCOMPARE(placement.framePosition, position);
}

// The window opens with its whole frame on the screen, as large as the phone's size where the
// screen holds it.
void WindowFitTest::opensWithinTheScreen()
{
    if (!framed())
        return;
    AppTour tour;
    const std::optional<xcb_window_t> client = startFramed(tour);
    QVERIFY(client);
    const std::optional<QRect> area = server.workArea();
    QVERIFY(area);
    const QSize phone(400, 860);
    const qreal scale = tour.view()->devicePixelRatio();
    const auto onScreen = [&] {
        const std::optional<QRect> frame = server.geometry(server.frame(*client));
        return frame && area->contains(*frame);
    };
    // The manager places the window, and the window makes room for the manager's frame.
    const auto where = [&] {
        const QRect frame = server.geometry(server.frame(*client)).value_or(QRect());
        return u"frame at %1,%2 %3x%4 on %5x%6"_s.arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area->width())
            .arg(area->height());
    };
    QTRY_VERIFY2(onScreen(), qPrintable(where()));
    const QRect frame = *server.geometry(server.frame(*client));
    const QRect content = *server.geometry(*client);
    tour.save(u"windowfit"_s, u"opened at %1x%2"_s.arg(area->width()).arg(area->height()));
    QCOMPARE(content.width(), qRound(phone.width() * scale));
    if (content.height() < qRound(phone.height() * scale)) {
        // Shrunk to the screen, not more: only the rounding of the frame to the window's own
        // units is given up, a pixel each edge and one more.
        QVERIFY2(frame.height() >= area->height() - 3 * qCeil(scale),
                 qPrintable(u"frame %1 px high on %2 px"_s.arg(frame.height()).arg(area->height())));
    }
    QVERIFY(tour.view()->height() >= tour.view()->minimumHeight());

    // The tab bar along the window's foot, on the screen with it.
    QVERIFY(tour.reach(u"news"_s));
    const QQuickItem *tabBar = TestSupport::findItem<QQuickItem>(
        tour.view()->contentItem(), [](QQuickItem *item) { return item->inherits("QQuickTabBar"); });
    QVERIFY(tabBar);
    const QPointF foot = tabBar->mapToItem(nullptr, QPointF(tabBar->width(), tabBar->height()));
    QCOMPARE_LE(content.top() + qRound(foot.y() * scale), area->bottom() + 1);
    tour.save(u"windowfit"_s, u"news at %1x%2"_s.arg(area->width()).arg(area->height()));
}

void WindowFitTest::takesALowWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone on its side") << QSize(860, 400);
    QTest::newRow("small phone on its side") << QSize(640, 360);
}

// A phone on its side: the window manager gives the window the low size asked for, the
// window's minimum allows it.
void WindowFitTest::takesALowWindow()
{
    QFETCH(QSize, size);
    if (!framed())
        return;
    AppTour tour;
    const std::optional<xcb_window_t> client = startFramed(tour);
    QVERIFY(client);
    tour.view()->resize(size);
    const qreal scale = tour.view()->devicePixelRatio();
    const QSize pixels(qRound(size.width() * scale), qRound(size.height() * scale));
    QTRY_COMPARE(server.geometry(*client).value_or(QRect()).size(), pixels);
    QTRY_COMPARE(tour.view()->size(), size);
    QTRY_VERIFY(tour.settled());
    tour.save(u"windowfit"_s, u"resized to %1x%2"_s.arg(size.width()).arg(size.height()));
}

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"

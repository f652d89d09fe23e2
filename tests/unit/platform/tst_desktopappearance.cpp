/*
 * Sets DesktopAppearance against a FakePortal on the session bus and against the application
 * palette, and checks which of the two decides between dark and light. The palette is set first,
 * then the portal if the test has one, and the object under test is constructed last, because it
 * may start asking at once. Replies and change signals need a running event loop, which the QTRY_
 * macros provide. Rows that test the portal's word pair it with a palette of the opposite shade,
 * so the right result cannot come from the wrong source.
 */
#include "FakePortal.h"

#include "platform/DesktopAppearance.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QPalette paletteWithWindow(const QColor &window)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, window);
    return palette;
}

// The application palette set for the life of the object.
class PaletteOverride
{
public:
    explicit PaletteOverride(const QColor &window) : m_saved(QGuiApplication::palette())
    {
        QGuiApplication::setPalette(paletteWithWindow(window));
    }
    // Nested overrides have to end in reverse order, as scopes do, since each puts back the
    // palette it found.
    ~PaletteOverride() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

} // namespace

Q_DECLARE_METATYPE(FakePortal::Answer)

// Light or dark from the desktop portal's colour scheme over a session bus of the test's own
// (dbus-run-session), the palette where the portal does not say; and with no bus at all.
class DesktopAppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void followsChanges();
    void hungPortalLeavesThePaletteAndStillFollows();
    void personsThemeIsNotAskedAbout();
    void paletteChangesWithoutAPortal();
    void noBusFallsBackAtOnce();

private:
    bool needBus()
    {
        if (QDBusConnection::sessionBus().isConnected())
            return true;
        // QSKIP would return without a value, which a bool function cannot do, so qSkip() is
        // called directly. It only records the skip; the caller must still return when this gives
        // false.
        QTest::qSkip("needs a session bus of its own (dbus-run-session)", __FILE__, __LINE__);
        return false;
    }
};

void DesktopAppearanceTest::answers_data()
{
    QTest::addColumn<bool>("portal");
    QTest::addColumn<FakePortal::Answer>("answer");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QColor>("paletteWindow");
    QTest::addColumn<bool>("dark");

    const QColor light(0xEF, 0xEF, 0xEF);
    const QColor dark(0x2A, 0x2E, 0x32);
    using A = FakePortal::Answer;
    // The rows use 1 for dark, 2 for light and 0 for no preference.
    QTest::newRow("dark, in a variant in a variant")
        << true << A::Nested << QVariant(uint(1)) << light << true;
    QTest::newRow("dark, in one variant") << true << A::Plain << QVariant(uint(1)) << light << true;
    QTest::newRow("dark, as a signed number") << true << A::Nested << QVariant(int(1)) << light << true;
    QTest::newRow("light over a dark palette") << true << A::Nested << QVariant(uint(2)) << dark << false;
    QTest::newRow("no preference: the palette, dark")
        << true << A::Nested << QVariant(uint(0)) << dark << true;
    QTest::newRow("no preference: the palette, light")
        << true << A::Nested << QVariant(uint(0)) << light << false;
    // Neither 7 nor a text counts as an answer, so the light palette decides. Taking any non-zero
    // value for dark would fail here.
    QTest::newRow("a value out of range") << true << A::Nested << QVariant(uint(7)) << light << false;
    QTest::newRow("a text, not a number") << true << A::Nested << QVariant(u"dark"_s) << light << false;
    QTest::newRow("key not found") << true << A::NotFound << QVariant() << dark << true;
    QTest::newRow("no portal on the bus") << false << A::Nested << QVariant() << dark << true;
}

void DesktopAppearanceTest::answers()
{
    if (!needBus())
        return;
    QFETCH(bool, portal);
    QFETCH(FakePortal::Answer, answer);
    QFETCH(QVariant, value);
    QFETCH(QColor, paletteWindow);
    QFETCH(bool, dark);

    // Declared before the appearance and so destroyed after it: the old palette comes back only
    // when the object under test is gone.
    const PaletteOverride palette(paletteWindow);
    std::optional<FakePortal> standIn;
    if (portal) {
        standIn.emplace();
        QVERIFY(standIn->isUp());
        // Set before the appearance exists, so its single read already finds this row's answer.
        standIn->answer = answer;
        standIn->colorScheme = value;
    }
    DesktopAppearance appearance(QDBusConnection::sessionBus(), true);
    // Until the answer is in, isDark() may show only the palette's verdict, so the check has to
    // wait.
    QTRY_VERIFY(!appearance.isWaiting());
    if (portal)
        QCOMPARE(standIn->reads(), 1);
    QCOMPARE(appearance.isDark(), dark);
}

void DesktopAppearanceTest::followsChanges()
{
    if (!needBus())
        return;
    const PaletteOverride palette(QColor(0xEF, 0xEF, 0xEF));
    FakePortal portal;
    QVERIFY(portal.isUp());
    portal.colorScheme = uint(1);
    DesktopAppearance appearance(QDBusConnection::sessionBus(), true);
    // Attached before the event loop runs again, so the change brought by the first answer is
    // counted as well.
    QSignalSpy changes(&appearance, &DesktopAppearance::darkChanged);
    QTRY_VERIFY(appearance.isDark());

    portal.change(uint(2));
    QTRY_VERIFY(!appearance.isDark());
    // Another setting of the same portal changes nothing; the next change of this one is heard.
    portal.change(uint(1), u"org.freedesktop.appearance"_s, u"accent-color"_s);
    portal.change(uint(1), u"org.gnome.desktop.interface"_s, u"color-scheme"_s);
    portal.change(uint(1));
    QTRY_VERIFY(appearance.isDark());
    // Dark with the first answer, light with 2, dark again with the last 1.
    QCOMPARE(changes.size(), 3);
    // No preference any more: the (light) palette decides.
    portal.change(uint(0));
    QTRY_VERIFY(!appearance.isDark());
    // Not dark could also mean that the portal said light; this shows that the palette decided.
    QVERIFY(!appearance.portalDecides());
}

void DesktopAppearanceTest::hungPortalLeavesThePaletteAndStillFollows()
{
    if (!needBus())
        return;
    const PaletteOverride palette(QColor(0xEF, 0xEF, 0xEF));
    FakePortal portal;
    QVERIFY(portal.isUp());
    portal.answer = FakePortal::Answer::Never;
    // Made without waiting for an answer that does not come.
    DesktopAppearance appearance(QDBusConnection::sessionBus(), true);
    QVERIFY(appearance.isWaiting());
    QVERIFY(!appearance.isDark());
    // The read must have reached the portal before the change is sent, so that the change arrives
    // while the question is still open.
    QTRY_COMPARE(portal.reads(), 1);
    portal.change(uint(1));
    QTRY_VERIFY(appearance.isDark());
    // The question runs out; the change it missed still stands.
    QTRY_VERIFY(!appearance.isWaiting());
    // The palette is light, so dark can only come from the change: running out of time must not
    // fall back to the palette.
    QVERIFY(appearance.isDark());
}

void DesktopAppearanceTest::personsThemeIsNotAskedAbout()
{
    if (!needBus())
        return;
    const PaletteOverride palette(QColor(0x2A, 0x2E, 0x32));
    FakePortal portal;
    QVERIFY(portal.isUp());
    portal.colorScheme = uint(1);
    DesktopAppearance appearance(QDBusConnection::sessionBus(), false);
    QVERIFY(!appearance.isFollowed());
    QVERIFY(!appearance.isWaiting());
    // One that follows, on the same connection, shows when the change has come to both.
    DesktopAppearance witness(QDBusConnection::sessionBus(), true);
    QTRY_VERIFY(witness.isDark());
    portal.change(uint(2));
    QTRY_VERIFY(!witness.isDark());
    // The one read is the witness's; the object that does not follow has asked nothing.
    QCOMPARE(portal.reads(), 1);
    // Not dark although the palette is: an object that does not follow leaves the palette out of
    // account too.
    QVERIFY(!appearance.isDark());
}

void DesktopAppearanceTest::paletteChangesWithoutAPortal()
{
    const PaletteOverride light(QColor(0xEF, 0xEF, 0xEF));
    DesktopAppearance appearance(QDBusConnection::sessionBus(), true);
    QTRY_VERIFY(!appearance.isWaiting());
    QVERIFY(!appearance.isDark());
    {
        // The inner override ends with this block and restores the light palette, which gives the
        // second change to follow.
        const PaletteOverride dark(QColor(0x2A, 0x2E, 0x32));
        QTRY_VERIFY(appearance.isDark());
    }
    QTRY_VERIFY(!appearance.isDark());
}

void DesktopAppearanceTest::noBusFallsBackAtOnce()
{
    const PaletteOverride dark(QColor(0x2A, 0x2E, 0x32));
    const QDBusConnection none = QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"none"_s);
    QVERIFY(!none.isConnected());
    DesktopAppearance appearance(none, true);
    // Checked without QTRY_, so no event loop runs in between: the constructor itself must have
    // settled for the palette.
    QVERIFY(!appearance.isWaiting());
    QVERIFY(appearance.isDark());
    // Qt keeps a named connection registered until it is removed by its name.
    QDBusConnection::disconnectFromBus(u"none"_s);
}

// The palette belongs to QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(DesktopAppearanceTest)
#include "tst_desktopappearance.moc"

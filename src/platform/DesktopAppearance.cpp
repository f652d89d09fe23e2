#include "DesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;
const QString appearanceNamespace = u"org.freedesktop.appearance"_s;
const QString colorSchemeKey = u"color-scheme"_s;

// Debian 12's portal answers Read with the value in a variant of its own, inside the reply's
// variant; later portals and the change signal give it once. Either way the number is inside.
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

bool paletteIsDark()
{
    if (!qGuiApp)
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace

DesktopAppearance::DesktopAppearance(const QDBusConnection &bus, bool followed, QObject *parent)
    : QObject(parent),
      m_bus(bus),
      m_followed(followed)
{
    if (!m_followed)
        return;
    m_dark = paletteIsDark();
    // Where no portal says, the platform theme may still change the palette under a running
    // app (KDE's does).
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    if (!m_bus.isConnected())
        return;
    // Whoever sends it: asking the bus who owns the portal's name first would be a call that
    // waits, and a spoofed signal could do no more than the person's own desktop setting.
    m_bus.connect(QString(), portalPath, settingsInterface, u"SettingChanged"_s, this,
                  SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, u"Read"_s);
    read << appearanceNamespace << colorSchemeKey;
    // Asked without waiting: a portal that hangs must not hold the window. Until it answers the
    // palette decides, and if it never does, that stands.
    m_waiting = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, readTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        m_waiting = false;
        readAnswered(call->reply());
    });
}

DesktopAppearance::~DesktopAppearance() = default;

DesktopAppearance &DesktopAppearance::instance()
{
    static DesktopAppearance *appearance = [] {
        auto *made = new DesktopAppearance(QDBusConnection::sessionBus(),
                                           qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_MATERIAL_THEME"));
        // Gone with the application object, whose event filter it is.
        if (qGuiApp)
            made->setParent(qGuiApp);
        return made;
    }();
    return *appearance;
}

DesktopAppearance *DesktopAppearance::create(QQmlEngine *, QJSEngine *)
{
    DesktopAppearance *appearance = &instance();
    QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    return appearance;
}

bool DesktopAppearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

void DesktopAppearance::readAnswered(const QDBusMessage &reply)
{
    // A change that came first is newer than this answer.
    if (m_changed || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    takeScheme(reply.arguments().constFirst());
}

void DesktopAppearance::settingChanged(const QDBusMessage &change)
{
    // Taken whole and read here: the (namespace, key, value) form of the slot is refused now and
    // then when the bus connection is new.
    const QVariantList arguments = change.arguments();
    if (arguments.size() != 3 || arguments.at(0).toString() != appearanceNamespace
        || arguments.at(1).toString() != colorSchemeKey)
        return;
    m_changed = true;
    takeScheme(arguments.at(2));
}

void DesktopAppearance::takeScheme(const QVariant &value)
{
    const QVariant number = unwrapped(value);
    const QMetaType type = number.metaType();
    const bool isNumber = type == QMetaType::fromType<uint>() || type == QMetaType::fromType<int>();
    const uint scheme = isNumber ? number.toUInt() : 0;
    if (scheme == uint(Scheme::PreferDark) || scheme == uint(Scheme::PreferLight))
        m_scheme = Scheme(scheme);
    else
        m_scheme.reset();
    update();
}

void DesktopAppearance::update()
{
    const bool dark = m_scheme ? *m_scheme == Scheme::PreferDark : paletteIsDark();
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

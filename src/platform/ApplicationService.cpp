#include "ApplicationService.h"

#include <QDBusMessage>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// org.freedesktop.DBus RequestName's flag and answers.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;
constexpr uint alreadyOwner = 4;

QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                          u"org.freedesktop.DBus"_s, method);
}

} // namespace

ApplicationService::ApplicationService(const QDBusConnection &bus, QObject *parent)
    : QObject(parent),
      m_bus(bus)
{}

ApplicationService::~ApplicationService()
{
    release();
}

ApplicationService::Start ApplicationService::start(const QVariantMap &platformData)
{
    if (!m_bus.isConnected())
        return Start::Alone;
    // There before the name, so that a start just behind this one finds someone to answer it.
    if (!m_bus.registerObject(objectPath, u"org.freedesktop.Application"_s, this,
                              QDBusConnection::ExportScriptableSlots))
        return Start::Alone;
    Start outcome = Start::Alone;
    // Twice: an owner that quits between being found and being asked leaves the name free.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Asked with a time limit of its own rather than through the bus interface, whose calls
        // wait as long as the bus does.
        QDBusMessage request = busCall(u"RequestName"_s);
        request << serviceName << doNotQueue;
        const QDBusMessage reply = m_bus.call(request, QDBus::Block, callTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            break;
        const uint answer = reply.arguments().constFirst().toUInt();
        if (answer == primaryOwner || answer == alreadyOwner) {
            m_owner = true;
            return Start::Owner;
        }
        const QDBusMessage handedOver = handOver(platformData);
        if (handedOver.type() == QDBusMessage::ReplyMessage) {
            m_bus.unregisterObject(objectPath);
            return Start::ActivatedOther;
        }
        outcome = Start::OwnerSilent;
        const QString error = handedOver.errorName();
        if (error != u"org.freedesktop.DBus.Error.ServiceUnknown"_s
            && error != u"org.freedesktop.DBus.Error.NameHasNoOwner"_s)
            break;
    }
    m_bus.unregisterObject(objectPath);
    return outcome;
}

QDBusMessage ApplicationService::handOver(const QVariantMap &platformData)
{
    QDBusMessage activate = QDBusMessage::createMethodCall(serviceName, objectPath,
                                                           u"org.freedesktop.Application"_s, u"Activate"_s);
    activate << platformData;
    return m_bus.call(activate, QDBus::Block, callTimeoutMs);
}

QVariantMap ApplicationService::platformDataFromEnvironment()
{
    QVariantMap data;
    // What the launcher gave this start for its window to take the focus; the owner's window is
    // the one that will show.
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(u"activation-token"_s, token);
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(u"desktop-startup-id"_s, id);
    return data;
}

void ApplicationService::release()
{
    if (!m_owner)
        return;
    m_owner = false;
    m_bus.unregisterObject(objectPath);
    QDBusMessage release = busCall(u"ReleaseName"_s);
    release << serviceName;
    m_bus.call(release, QDBus::Block, callTimeoutMs);
}

void ApplicationService::Activate(const QVariantMap &platformData)
{
    Q_UNUSED(platformData)
    bringForward(m_window);
    emit activated();
}

void ApplicationService::Open(const QStringList &uris, const QVariantMap &platformData)
{
    Q_UNUSED(uris)
    Activate(platformData);
}

void ApplicationService::ActivateAction(const QString &actionName, const QVariantList &parameter,
                                        const QVariantMap &platformData)
{
    Q_UNUSED(actionName)
    Q_UNUSED(parameter)
    Activate(platformData);
}

void ApplicationService::bringForward(QWindow *window)
{
    if (!window)
        return;
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

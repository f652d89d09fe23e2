/*
 * Plays the desktop portal's settings service on the session bus over a connection of its own. The
 * constructor puts it on the bus, Read() replies as the answer member tells it, and change()
 * broadcasts a value without altering what Read() returns.
 */
#include "FakePortal.h"

using namespace Qt::StringLiterals;

namespace {

const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;

QString nextConnectionName()
{
    // connectToBus() hands back the existing connection when a name is reused, so each instance
    // takes a new one.
    static int made = 0;
    return u"fake-portal-%1"_s.arg(++made);
}

} // namespace

FakePortal::FakePortal()
    : m_name(nextConnectionName()),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
{
    // The object is registered before the service name, so whoever sees the name appear finds the
    // object there.
    m_up =
        m_bus.isConnected()
        && m_bus.registerObject(portalPath, settingsInterface, this, QDBusConnection::ExportScriptableSlots)
        && m_bus.registerService(u"org.freedesktop.portal.Desktop"_s);
}

FakePortal::~FakePortal()
{
    m_bus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
    m_bus.unregisterObject(portalPath);
    QDBusConnection::disconnectFromBus(m_name);
}

void FakePortal::change(const QVariant &value, const QString &nameSpace, const QString &key)
{
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, u"SettingChanged"_s);
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    m_bus.send(signal);
}

QDBusVariant FakePortal::Read(const QString &nameSpace, const QString &key)
{
    ++m_reads;
    if (nameSpace != u"org.freedesktop.appearance"_s || key != u"color-scheme"_s
        || answer == Answer::NotFound) {
        sendErrorReply(u"org.freedesktop.portal.Error.NotFound"_s, u"Requested setting not found"_s);
        return {};
    }
    switch (answer) {
    case Answer::Nested:
        // A variant inside the reply's variant: the caller has to unwrap twice to reach the value.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
    case Answer::Plain:
        return QDBusVariant(colorScheme);
    case Answer::NotFound:
        break;
    case Answer::Never:
        // Without this, Qt would send the empty value returned below as the reply.
        setDelayedReply(true);
        m_held.append(message());
        break;
    }
    return {};
}

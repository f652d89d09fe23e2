#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QVariant>

// A stand-in for the XDG desktop portal's Settings on the test's own session bus: a connection
// of its own owning org.freedesktop.portal.Desktop, so the app's calls cross the bus as they
// would to the real one. It answers Read as Debian 12's portal does (the value in a variant
// inside the reply's variant) unless told otherwise.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    enum class Answer {
        // The value in a variant in the reply's variant (Debian 12).
        Nested,
        // The value in the reply's variant itself (later portals' ReadOne, a portal of another
        // make).
        Plain,
        // org.freedesktop.portal.Error.NotFound, as for a key the portal does not know.
        NotFound,
        // Never.
        Never,
    };

    FakePortal();
    ~FakePortal() override;
    FakePortal(const FakePortal &) = delete;
    FakePortal &operator=(const FakePortal &) = delete;

    // It owns the portal's name on the bus.
    bool isUp() const { return m_up; }
    int reads() const { return m_reads; }

    // What Read answers for "org.freedesktop.appearance" "color-scheme".
    Answer answer = Answer::Nested;
    QVariant colorScheme = QVariant(uint(0));

    // Says the setting changed to `value`, as the portal's SettingChanged does.
    void change(const QVariant &value,
                const QString &nameSpace = QStringLiteral("org.freedesktop.appearance"),
                const QString &key = QStringLiteral("color-scheme"));

public slots:
    Q_SCRIPTABLE QDBusVariant Read(const QString &nameSpace, const QString &key);

private:
    QString m_name;
    QDBusConnection m_bus;
    bool m_up = false;
    int m_reads = 0;
    // Calls left unanswered, on purpose.
    QList<QDBusMessage> m_held;
};

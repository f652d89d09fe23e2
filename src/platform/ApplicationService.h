#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

// The app's name on the session bus, "es.quelvora.prl", with org.freedesktop.Application at
// "/es/quelvora/prl": the one start that owns it keeps the window, and a later plain start asks
// it to come forward instead of opening a second one. Where there is no session bus, or the
// owner does not answer in time, a start runs on its own.
class ApplicationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static inline const QString serviceName = QStringLiteral("es.quelvora.prl");
    static inline const QString objectPath = QStringLiteral("/es/quelvora/prl");
    // Long enough for a busy owner, short enough that a hung one does not look like a failed
    // start: after it the start goes on on its own.
    static constexpr int callTimeoutMs = 5000;

    enum class Start {
        // This start owns the name and keeps the window.
        Owner,
        // Another start owns it and has brought its window forward: this one is done.
        ActivatedOther,
        // No bus, or the bus would not say: this start runs on its own.
        Alone,
        // Another start owns the name but did not answer in time: this one runs on its own.
        OwnerSilent,
    };

    explicit ApplicationService(const QDBusConnection &bus, QObject *parent = nullptr);
    // Gives the name back, so that a start coming after the end is not sent to a window that is
    // going.
    ~ApplicationService() override;

    // Takes the name, or hands over to its owner. `platformData` goes with the hand-over (the
    // launcher's start-up token).
    Start start(const QVariantMap &platformData = {});
    // The platform data of this start as the desktop gave it: its start-up notification and
    // activation tokens.
    static QVariantMap platformDataFromEnvironment();

    bool ownsName() const { return m_owner; }
    // The window that comes forward on Activate.
    void setWindow(QWindow *window) { m_window = window; }
    void release();

    // Shows `window`, out of a minimised state, on top and with the keyboard.
    static void bringForward(QWindow *window);

public slots:
    // org.freedesktop.Application. The app opens no files and has no actions: each of these
    // brings the window forward.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    void activated();

private:
    // The owner's answer to Activate.
    QDBusMessage handOver(const QVariantMap &platformData);

    QDBusConnection m_bus;
    QPointer<QWindow> m_window;
    bool m_owner = false;
};

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// Whether the desktop wants dark windows, and when it changes its mind. Asked of the XDG
// desktop portal (its Settings, "org.freedesktop.appearance" "color-scheme") and followed while
// the app runs; where no portal says (none on the bus, no preference, an answer of another
// shape, none in time), the platform palette's window colour decides. The person's own choice
// of a Material theme (QT_QUICK_CONTROLS_MATERIAL_THEME) is theirs: then the desktop is not
// asked at all and `followed` is false.
class DesktopAppearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(bool followed READ isFollowed CONSTANT)

public:
    // The portal's colour-scheme values.
    enum class Scheme : uint { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

    // Asks over `bus` (when connected) for the desktop's colour scheme; `followed` false leaves
    // the desktop alone. Returns at once: the answer comes by the event loop.
    DesktopAppearance(const QDBusConnection &bus, bool followed, QObject *parent = nullptr);
    ~DesktopAppearance() override;

    // The app's one, on the session bus; made before the window so the portal's answer is
    // usually in before the styled layers are drawn.
    static DesktopAppearance &instance();
    static DesktopAppearance *create(QQmlEngine *, QJSEngine *);

    bool isDark() const { return m_dark; }
    bool isFollowed() const { return m_followed; }
    // The portal has answered with a preference of its own (dark or light).
    bool portalDecides() const { return m_scheme.has_value(); }
    // The first question is still out.
    bool isWaiting() const { return m_waiting; }

    // How long the portal has to answer the first question before the palette stands.
    static constexpr int readTimeoutMs = 2000;

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void settingChanged(const QDBusMessage &change);

private:
    void readAnswered(const QDBusMessage &reply);
    void takeScheme(const QVariant &value);
    void update();

    QDBusConnection m_bus;
    bool m_followed = false;
    bool m_dark = false;
    // What the portal said, as long as it said dark or light.
    std::optional<Scheme> m_scheme;
    // The portal has said the setting changed since it was asked.
    bool m_changed = false;
    bool m_waiting = false;
};

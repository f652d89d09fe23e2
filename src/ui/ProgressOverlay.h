#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class QJSEngine;
class QQmlEngine;
class ViewController;

// The one activity box of the app, configured once. It belongs to the screens that load: each
// load shows it for its own screen and hides it when it ends, and a page draws the box over its
// own content only, while it is in view (the screen's `showsProgress`), so the tab bar and the
// back button stay free.
class ProgressOverlay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Some screen is loading.
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY shownChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY settingsChanged)
    Q_PROPERTY(qreal fontPointSize READ fontPointSize NOTIFY settingsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY settingsChanged)
    Q_PROPERTY(qreal shadowRadius READ shadowRadius NOTIFY settingsChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY settingsChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor NOTIFY settingsChanged)
    Q_PROPERTY(QColor boxColor READ boxColor NOTIFY settingsChanged)
    Q_PROPERTY(bool dimsBackground READ dimsBackground NOTIFY settingsChanged)
    Q_PROPERTY(QColor dimColor READ dimColor NOTIFY settingsChanged)
    Q_PROPERTY(bool animatesShow READ animatesShow NOTIFY settingsChanged)
    Q_PROPERTY(bool animatesHide READ animatesHide NOTIFY settingsChanged)
    // How long a load runs before its box is drawn, in milliseconds.
    Q_PROPERTY(int graceInterval READ graceInterval NOTIFY settingsChanged)
    // How long a load runs before its box offers to call it off, in milliseconds.
    Q_PROPERTY(int cancelInterval READ cancelInterval NOTIFY settingsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY settingsChanged)

public:
    struct Settings
    {
        QString text;
        QColor textColor = Qt::white;
        qreal fontPointSize = 17;
        QColor shadowColor = Qt::black;
        qreal shadowRadius = 0;
        qreal cornerRadius = 5;
        QColor indicatorColor = Qt::white;
        QColor boxColor = Qt::black;
        bool dimsBackground = false;
        QColor dimColor = QColor(0, 0, 0, 77); // black at 0.3
        bool blursBackground = false;
        bool animatesShow = false;
        bool animatesHide = false;
        // A load that ends sooner draws no box: one drawn for a frame or two reads as a flicker.
        // The screen is loading all the same, and its page takes no touch meanwhile.
        std::chrono::milliseconds graceInterval{0};
        // A service that keeps silent holds the box until the request times out; from this long
        // on the box offers a way out, under `cancelTitle`.
        std::chrono::milliseconds cancelInterval{0};
        QString cancelTitle;
    };

    static ProgressOverlay &shared();
    // The shared instance, for QML; it stays C++'s.
    static ProgressOverlay *create(QQmlEngine *, QJSEngine *);

    void configure(const Settings &settings);
    const Settings &settings() const { return m_settings; }

    // One load of `screen` shows the box until its ticket is handed back; the text is the one
    // of the first load while any is out. Handing a ticket back twice does nothing.
    using Ticket = quint64;
    Ticket show(const QString &text, ViewController *screen);
    // How the load of `ticket` is called off, when the person asks to (see cancel()). Its end
    // comes as any load's does: the load hands its ticket back.
    void setCancel(Ticket ticket, std::function<void()> cancel);
    // The person calls off the loads of `screen` that can be.
    Q_INVOKABLE void cancel(ViewController *screen);
    void hide(Ticket ticket);
    // Every load's box goes.
    void hide();
    bool isShown() const { return !m_loads.isEmpty(); }
    bool isShownFor(const ViewController *screen) const;
    QString text() const { return m_text; }

    QColor textColor() const { return m_settings.textColor; }
    qreal fontPointSize() const { return m_settings.fontPointSize; }
    QColor shadowColor() const { return m_settings.shadowColor; }
    qreal shadowRadius() const { return m_settings.shadowRadius; }
    qreal cornerRadius() const { return m_settings.cornerRadius; }
    QColor indicatorColor() const { return m_settings.indicatorColor; }
    QColor boxColor() const { return m_settings.boxColor; }
    bool dimsBackground() const { return m_settings.dimsBackground; }
    QColor dimColor() const { return m_settings.dimColor; }
    bool animatesShow() const { return m_settings.animatesShow; }
    bool animatesHide() const { return m_settings.animatesHide; }
    int graceInterval() const { return int(m_settings.graceInterval.count()); }
    int cancelInterval() const { return int(m_settings.cancelInterval.count()); }
    QString cancelTitle() const { return m_settings.cancelTitle; }

signals:
    void shownChanged();
    void settingsChanged();

private:
    ProgressOverlay() = default;

    Settings m_settings;
    QString m_text;
    // The loads out, by ticket. A screen gone meanwhile still holds its ticket until its load
    // ends, but no page shows a box for it.
    QHash<Ticket, QPointer<ViewController>> m_loads;
    QHash<Ticket, std::function<void()>> m_cancels;
    Ticket m_lastTicket = 0;
};

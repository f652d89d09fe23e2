#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one activity box of the app, shown over the current screen while a list loads.
// Showing it when it is up, or hiding it when it is down, does nothing.
class ProgressOverlay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One shared instance")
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
    };

    static ProgressOverlay &shared();

    void configure(const Settings &settings);
    const Settings &settings() const { return m_settings; }

    void show(const QString &text);
    void hide();
    bool isShown() const { return m_shown; }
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

signals:
    void shownChanged();
    void settingsChanged();

private:
    ProgressOverlay() = default;

    Settings m_settings;
    QString m_text;
    bool m_shown = false;
};

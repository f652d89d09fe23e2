/*
 * Holds a title and an icon for QML to read and write, announcing both through one signal.
 */
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The title and icon a screen shows in the tab bar.
class TabBarItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Every view controller has one")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY changed)

public:
    using QObject::QObject;

    QString title() const { return m_title; }
    void setTitle(const QString &title)
    {
        // An equal value emits nothing, so a binding that writes the same title back does not set
        // off another round.
        if (m_title != title) {
            m_title = title;
            emit changed();
        }
    }
    QUrl icon() const { return m_icon; }
    void setIcon(const QUrl &icon)
    {
        if (m_icon != icon) {
            m_icon = icon;
            emit changed();
        }
    }

signals:
    // Shared by both properties, so a new icon also makes bindings on the title evaluate again.
    void changed();

private:
    QString m_title;
    QUrl m_icon;
};

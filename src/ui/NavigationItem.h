#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Button.h"

// What a screen puts in the navigation bar beside its title: one button at the trailing end.
class NavigationItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Every view controller has one")
    Q_PROPERTY(Button *rightButton READ rightButton NOTIFY changed)
    Q_PROPERTY(QUrl rightButtonIcon READ rightButtonIcon NOTIFY changed)

public:
    using QObject::QObject;

    Button *rightButton() const { return m_rightButton; }
    QUrl rightButtonIcon() const { return m_rightButtonIcon; }
    // The button's title is its accessible name; the icon is what shows.
    void setRightButton(Button *button, const QUrl &icon)
    {
        m_rightButton = button;
        m_rightButtonIcon = icon;
        emit changed();
    }

signals:
    void changed();

private:
    QPointer<Button> m_rightButton;
    QUrl m_rightButtonIcon;
};

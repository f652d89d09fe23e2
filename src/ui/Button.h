/*
 * Carries a button's title, enabled and hidden state to QML, and brings presses back as tapped().
 * Each setter stores the new value before it emits, and emits only when the value differs, so a
 * handler reads the new state and a binding that writes the same value back ends there.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A button on a screen; the page forwards taps with tap().
class Button : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)

public:
    using QObject::QObject;

    QString title() const { return m_title; }
    void setTitle(const QString &title)
    {
        if (m_title != title) {
            m_title = title;
            emit titleChanged();
        }
    }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (m_enabled != enabled) {
            m_enabled = enabled;
            emit enabledChanged();
        }
    }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden)
    {
        if (m_hidden != hidden) {
            m_hidden = hidden;
            emit hiddenChanged();
        }
    }

    Q_INVOKABLE void tap()
    {
        // A press on a disabled or hidden button is dropped here, so listeners to tapped() need
        // not test either flag.
        if (m_enabled && !m_hidden)
            emit tapped();
    }

signals:
    void titleChanged();
    void enabledChanged();
    void hiddenChanged();
    void tapped();

private:
    QString m_title;
    bool m_enabled = true;
    bool m_hidden = false;
};

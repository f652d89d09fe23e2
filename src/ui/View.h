/*
 * Gives QML a hidden flag that it can read, write and watch; writes pass through a helper that
 * stores and signals only a different value.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A plain area of a screen that code hides.
class View : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY changed)

public:
    using QObject::QObject;

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { update(m_hidden, hidden); }

signals:
    void changed();

private:
    // Writing the value already held emits nothing, so bindings are not evaluated again for it.
    template<typename T>
    void update(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            emit changed();
        }
    }

    bool m_hidden = false;
};

#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A plain area of a screen that code hides or frames.
class View : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)

public:
    using QObject::QObject;

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { update(m_hidden, hidden); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { update(m_borderColor, color); }
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width) { update(m_borderWidth, width); }

signals:
    void changed();

private:
    template<typename T>
    void update(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            emit changed();
        }
    }

    bool m_hidden = false;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
};

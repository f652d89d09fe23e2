/*
 * Holds what a page needs to draw one picture; it only stores the source and loads nothing itself.
 * The three properties share one signal, so a change to one makes QML bindings on the others
 * evaluate again too.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A picture on a screen: a local asset or a URL the image loader fetches, over a solid
// placeholder colour until it arrives.
class ImageView : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageOutlet)
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor NOTIFY changed)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY changed)

public:
    using QObject::QObject;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source)
    {
        if (m_source != source) {
            m_source = source;
            emit changed();
        }
    }
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color)
    {
        // QColor's comparison includes the colour model, so the same red given as RGB and then as
        // HSV counts as a change.
        if (m_placeholderColor != color) {
            m_placeholderColor = color;
            emit changed();
        }
    }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden)
    {
        if (m_hidden != hidden) {
            m_hidden = hidden;
            emit changed();
        }
    }

signals:
    // Does not say which property changed; a listener reads back those it needs.
    void changed();

private:
    QUrl m_source;
    QColor m_placeholderColor = Qt::transparent;
    bool m_hidden = false;
};

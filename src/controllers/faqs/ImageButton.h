#pragma once

#include "ui/Button.h"

#include <QImage>

// A button whose picture is drawn by code (shown centred at the picture's own size), and a tag
// that tells the screen which row it belongs to. Where it sits is its page's business.
class ImageButton : public Button
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(int tag READ tag NOTIFY tagChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    using Button::Button;

    QImage image() const { return m_image; }
    void setImage(const QImage &image)
    {
        m_image = image;
        emit imageChanged();
    }
    bool hasImage() const { return !m_image.isNull(); }

    int tag() const { return m_tag; }
    void setTag(int tag)
    {
        if (m_tag != tag) {
            m_tag = tag;
            emit tagChanged();
        }
    }

signals:
    void imageChanged();
    void tagChanged();

private:
    QImage m_image;
    int m_tag = 0;
};

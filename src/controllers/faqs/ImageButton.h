#pragma once

#include "ui/Button.h"

#include <QImage>
#include <QRectF>

// A button placed and drawn by code: the picture it shows (centred in its frame, at the
// picture's own size), where it sits in its screen's coordinates, and a tag that tells the
// screen which row it belongs to.
class ImageButton : public Button
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens own their outlets")
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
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

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame)
    {
        if (m_frame != frame) {
            m_frame = frame;
            emit frameChanged();
        }
    }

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
    void frameChanged();
    void tagChanged();

private:
    QImage m_image;
    QRectF m_frame;
    int m_tag = 0;
};

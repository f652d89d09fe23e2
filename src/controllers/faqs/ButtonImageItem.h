#pragma once

#include "ImageButton.h"

#include <QPointer>
#include <QQuickPaintedItem>

// Draws an ImageButton's picture in a page, centred at its own size in points. Pictures drawn
// by code reach the page through this item rather than through a URL.
class ButtonImageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonImage)
    Q_PROPERTY(ImageButton *button READ button WRITE setButton NOTIFY buttonChanged)

public:
    explicit ButtonImageItem(QQuickItem *parent = nullptr);

    ImageButton *button() const { return m_button; }
    void setButton(ImageButton *button);

    void paint(QPainter *painter) override;

signals:
    void buttonChanged();

private:
    QPointer<ImageButton> m_button;
    QMetaObject::Connection m_imageConnection;
};

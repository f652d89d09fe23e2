/*
 * Setting another button, or a new image on the current one, schedules a repaint, and painting
 * reads the button's image afresh.
 */
#include "ButtonImageItem.h"

#include <QPainter>

ButtonImageItem::ButtonImageItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ButtonImageItem::setButton(ImageButton *button)
{
    if (m_button == button)
        return;
    // Otherwise the previous button's image changes would still repaint this item.
    disconnect(m_imageConnection);
    m_button = button;
    if (button)
        m_imageConnection = connect(button, &ImageButton::imageChanged, this, [this] { update(); });
    emit buttonChanged();
    update();
}

void ButtonImageItem::paint(QPainter *painter)
{
    if (!m_button || !m_button->hasImage())
        return;
    const QImage image = m_button->image();
    // An image 60 pixels wide at ratio 3 measures 20 points, so in an item 50 wide it starts at x
    // = 15.
    const QSizeF points = image.deviceIndependentSize();
    const QRectF target(QPointF((width() - points.width()) / 2, (height() - points.height()) / 2), points);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

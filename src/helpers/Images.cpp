/*
 * Makes bitmaps from sizes in points, with effectiveScale first settling the pixels per point.
 */
#include "Images.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

qreal effectiveScale(qreal scale)
{
    if (scale > 0)
        return scale;
    // The cast fails without a QGuiApplication, as in a console program, and the scale is then 1.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

QImage bitmapForPoints(const QSizeF &points, qreal scale)
{
    scale = effectiveScale(scale);
    // 10.5 points at scale 1.5 make 15.75, so 16 pixels.
    const int width = int(std::ceil(points.width() * scale));
    const int height = int(std::ceil(points.height() * scale));
    if (width <= 0 || height <= 0)
        return {};
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

QImage solidColorImage(const QColor &color, const QSizeF &points, qreal scale)
{
    QImage image = bitmapForPoints(points, scale);
    if (!image.isNull())
        image.fill(color);
    return image;
}

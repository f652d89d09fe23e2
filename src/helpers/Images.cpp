#include "Images.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

QImage solidColorImage(const QColor &color, const QSizeF &points, qreal scale)
{
    if (scale <= 0) {
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        scale = screen ? screen->devicePixelRatio() : 1.0;
    }
    const int width = int(std::ceil(points.width() * scale));
    const int height = int(std::ceil(points.height() * scale));
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(color);
    return image;
}

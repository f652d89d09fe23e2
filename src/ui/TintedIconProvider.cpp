/*
 * Turns an image id made of a hex colour, a slash and a URL into a drawn SVG. The id is split and
 * checked first, the size is worked out from the SVG's default size, then the shapes are painted
 * and recoloured. A failed check along the way gives a null image.
 */
#include "TintedIconProvider.h"

#include <QColor>
#include <QPainter>
#include <QQmlFile>
#include <QSvgRenderer>
#include <QUrl>

#include <climits>

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(u'/');
    // Refuses a missing slash and an empty colour part alike. Only the first slash splits the id,
    // so those inside the URL survive.
    if (slash <= 0)
        return {};
    const QColor color = QColor::fromString(u'#' + id.left(slash));
    const QString file = QQmlFile::urlToLocalFileOrQrc(QUrl(id.mid(slash + 1)));
    if (!color.isValid() || file.isEmpty())
        return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};

    const QSize natural = renderer.defaultSize();
    if (size)
        *size = natural;
    // One side given scales the other with it, as an Image does with a sourceSize of one side.
    QSize target = natural;
    // A 48x24 SVG asked for at 96x96 becomes 96x48; with only a height of 12 given it becomes
    // 24x12.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = natural.scaled(requestedSize, Qt::KeepAspectRatio);
    else if (requestedSize.width() > 0)
        target = natural.scaled(requestedSize.width(), INT_MAX, Qt::KeepAspectRatio);
    else if (requestedSize.height() > 0)
        target = natural.scaled(INT_MAX, requestedSize.height(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return {};

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), target));
    if (color.alpha() > 0) {
        // Keeps the coverage of every shape, anti-aliased edges included, in the one colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    painter.end();
    return image;
}

#include "CloseGlyph.h"

#include "helpers/Images.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// How far a cap bulges past the end of its bar, as a fraction of the side. Any more and the
// rounding would reach into the corner pixels of a glyph drawn at one pixel per point.
constexpr qreal kCapDepth = 0.026;

// The rounded end of a bar, from `from` to `to` (the two corners of the bar's end, in fractions
// of the side): half an ellipse over that end, bulging away from the glyph's centre, as
// `segments` cubic curves. It leaves `from` and reaches `to` along the bar's own direction, so
// the outline turns from side to cap without a corner.
void addCap(QPainterPath &path, const std::function<QPointF(QPointF)> &at, QPointF from, QPointF to,
            int segments)
{
    const QPointF middle = (from + to) / 2;
    const QPointF half = from - middle;
    QPointF outward = middle - QPointF(0.5, 0.5);
    outward /= std::hypot(outward.x(), outward.y());
    const QPointF bulge = outward * kCapDepth;
    const auto point = [&](qreal t) { return middle + half * std::cos(t) + bulge * std::sin(t); };
    const auto tangent = [&](qreal t) { return -half * std::sin(t) + bulge * std::cos(t); };
    const qreal step = M_PI / segments;
    const qreal k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const qreal t0 = i * step;
        const qreal t1 = (i + 1) * step;
        const QPointF end = i + 1 == segments ? to : point(t1);
        path.cubicTo(at(point(t0) + tangent(t0) * k), at(point(t1) - tangent(t1) * k), at(end));
    }
}

} // namespace

QPainterPath closeGlyphPath(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const std::function<QPointF(QPointF)> at = [w, h](QPointF p) { return QPointF(p.x() * w, p.y() * h); };

    // Clockwise from the lower right arm: a cap, then the two sides that meet in the notch
    // between that arm and the next. The lower caps are drawn finer, in three pieces.
    QPainterPath path;
    path.moveTo(at({0.975, 0.852}));
    addCap(path, at, {0.975, 0.852}, {0.852, 0.975}, 3);
    path.lineTo(at({0.5, 0.622}));
    path.lineTo(at({0.148, 0.975}));
    addCap(path, at, {0.148, 0.975}, {0.025, 0.852}, 3);
    path.lineTo(at({0.378, 0.5}));
    path.lineTo(at({0.025, 0.148}));
    addCap(path, at, {0.025, 0.148}, {0.148, 0.025}, 2);
    path.lineTo(at({0.5, 0.378}));
    path.lineTo(at({0.852, 0.025}));
    addCap(path, at, {0.852, 0.025}, {0.975, 0.148}, 2);
    path.lineTo(at({0.622, 0.5}));
    path.lineTo(at({0.975, 0.852}));
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QImage closeGlyphImage(const QSizeF &points, const QColor &color, qreal scale)
{
    scale = effectiveScale(scale);
    QImage image = bitmapForPoints(points, scale);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the fill is drawn; the miter limit would matter to an outline drawn over it.
    QPen outline(Qt::NoPen);
    outline.setMiterLimit(4);
    painter.setPen(outline);
    painter.setBrush(color);
    painter.drawPath(closeGlyphPath(points));
    painter.end();
    return image;
}

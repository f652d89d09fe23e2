#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

// The × of a close button: two bars corner to corner with rounded ends, as one closed outline
// in a box of `size` (it stretches with a box that is not square).
QPainterPath closeGlyphPath(const QSizeF &size);

// The × filled in `color` on a transparent image of `points`, drawn at `scale` pixels per point
// (0: the screen's scale). The image keeps that scale, so it is `points` large on screen.
QImage closeGlyphImage(const QSizeF &points, const QColor &color, qreal scale = 0);

#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

// An unfilled bitmap for `points` at `scale` pixels per point (0: the screen's scale), its pixel
// size rounded up; a null image for an empty size. Its device pixel ratio is 1.
QImage bitmapForPoints(const QSizeF &points, qreal scale = 0);
// The scale `scale` stands for: itself, or the primary screen's when it is 0 or less (1 without
// a screen).
qreal effectiveScale(qreal scale);

// An image of `points` filled with one colour, drawn at `scale` pixels per point (0: the
// screen's scale) and returned as a plain bitmap, so its size in pixels is its size. A null
// image when nothing can be drawn (an empty size).
QImage solidColorImage(const QColor &color, const QSizeF &points, qreal scale = 0);

#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

// An image of `points` filled with one colour, drawn at `scale` pixels per point (0: the
// screen's scale) and returned as a plain bitmap, so its size in pixels is its size. A null
// image when nothing can be drawn (an empty size).
QImage solidColorImage(const QColor &color, const QSizeF &points, qreal scale = 0);

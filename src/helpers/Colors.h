#pragma once

#include <QColor>

// An opaque colour from a 0xRRGGBB number; bits above the lowest 24 are ignored.
QColor colorFromRGB(qint64 rgb);

/*
 * Unpacks red, green and blue bytes: 0xFF8000 gives 1.0, 0.502, 0.0.
 */
#include "Colors.h"

QColor colorFromRGB(qint64 rgb)
{
    return QColor::fromRgbF(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                            float(rgb & 0xFF) / 255.0f, 1.0f);
}

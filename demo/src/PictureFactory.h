#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QPainter;

// Draws the pictures of the demo data instead of shipping binary files: a gradient in
// colours picked from a seed, a few soft circles and a white pictogram for the topic.
// The seed comes from the picture's path, so every item looks different and the same
// path always gives the same picture.
class PictureFactory
{
public:
    enum class Shape {
        Banner,       // news pictures, 16:9
        Cover,        // publication covers, portrait
        Illustration, // FAQ illustrations, 8:5
    };

    static QStringList pictograms();
    static QImage draw(const QString &pictogram, Shape shape, quint32 seed);
    static QByteArray png(const QString &pictogram, Shape shape, const QString &path);

private:
    static void drawPictogram(QPainter &painter, const QString &pictogram, const QColor &ink);
};

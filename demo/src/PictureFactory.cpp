/*
 * Draws PNG illustrations in code: a coloured gradient, a few faint discs and a white pictogram on
 * top. png() derives a seed from the picture's path, draw() takes its colours and positions from a
 * generator started with that seed, and drawPictogram() paints the symbol on a 100 by 100 grid
 * that draw() has scaled into place. The same path, shape and pictogram therefore lead to the same
 * picture, with nothing to store.
 */
#include "PictureFactory.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

using namespace Qt::StringLiterals;

// Each name here has a branch in drawPictogram(), compared letter by letter. A name without a
// branch raises no error there: the picture simply comes out with its background only.
QStringList PictureFactory::pictograms()
{
    return {u"sol"_s,       u"caida"_s,   u"andamio"_s,   u"casco"_s,     u"mente"_s,
            u"quimico"_s,   u"amianto"_s, u"ergonomia"_s, u"normativa"_s, u"ruido"_s,
            u"engranaje"_s, u"camion"_s,  u"cruz"_s,      u"hoja"_s,      u"aviso"_s,
            u"libro"_s,     u"reloj"_s,   u"gafas"_s,     u"grupo"_s};
}

QByteArray PictureFactory::png(const QString &pictogram, Shape shape, const QString &path)
{
    // qHash is salted per process; a digest keeps pictures stable between runs.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    // Puts the first four digest bytes together, lowest first: 01 02 03 04 becomes 0x04030201. The
    // cast to quint8 comes first because char may be signed, and a byte above 127 would otherwise
    // fill the higher bits with ones.
    const quint32 seed = quint32(quint8(digest[0])) | quint32(quint8(digest[1])) << 8
                         | quint32(quint8(digest[2])) << 16 | quint32(quint8(digest[3])) << 24;

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    draw(pictogram, shape, seed).save(&buffer, "PNG");
    return bytes;
}

QImage PictureFactory::draw(const QString &pictogram, Shape shape, quint32 seed)
{
    // Banners are 16:9 and covers are upright at 3:4; the remaining case is slightly taller than a
    // banner.
    const QSize size = shape == Shape::Banner  ? QSize(480, 270)
                       : shape == Shape::Cover ? QSize(300, 400)
                                               : QSize(480, 300);
    // The random choices below come from this one generator in sequence. Adding, removing or
    // moving a call shifts the values after it and so changes the look of existing pictures.
    QRandomGenerator rng(seed);

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const int hue = int(rng.bounded(360));
    // The second hue lies 25 to 74 degrees further round the colour wheel, and the remainder wraps
    // it: 340 + 25 + 30 = 395 becomes 35.
    const int hue2 = (hue + 25 + int(rng.bounded(50))) % 360;
    // Brightness is fixed at 225 for the light end and stays between 120 and 169 for the dark one,
    // so the gradient runs from light to dark whatever the hue.
    const QColor light = QColor::fromHsv(hue, 150 + int(rng.bounded(60)), 225);
    const QColor dark = QColor::fromHsv(hue2, 190 + int(rng.bounded(50)), 120 + int(rng.bounded(50)));
    const bool diagonal = rng.bounded(2) == 0;
    // An end point with x = 0 makes the gradient run straight down; otherwise it runs corner to
    // corner.
    QLinearGradient gradient(0, 0, diagonal ? size.width() : 0, size.height());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    // A new QImage holds undefined pixels, so this fill has to cover the whole area before
    // anything translucent is drawn.
    painter.fillRect(image.rect(), gradient);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // The radius is 12 to 42 percent of the height, about 32 to 113 pixels on a banner.
        // Centres may lie near an edge, where the disc is cut off, and the opacity stays below 40
        // of 255, so the discs only tint the gradient.
        const qreal radius = size.height() * (0.12 + rng.bounded(0.3));
        const QPointF centre(rng.bounded(size.width()), rng.bounded(size.height()));
        painter.setBrush(QColor(255, 255, 255, 14 + int(rng.bounded(26))));
        painter.drawEllipse(centre, radius, radius);
    }

    QRectF box;
    if (shape == Shape::Cover) {
        // A spine and a title block, so a list of covers reads as a shelf of booklets.
        const qreal w = size.width();
        const qreal h = size.height();
        painter.fillRect(QRectF(0, 0, w * 0.07, h), dark.darker(130));
        painter.fillRect(QRectF(w * 0.07, 0, w * 0.012, h), QColor(255, 255, 255, 90));
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawRoundedRect(QRectF(w * 0.17, h * 0.73, w * 0.66, h * 0.045), 5, 5);
        painter.setBrush(QColor(255, 255, 255, 130));
        painter.drawRoundedRect(QRectF(w * 0.17, h * 0.805, w * 0.47, h * 0.03), 4, 4);
        painter.drawRoundedRect(QRectF(w * 0.17, h * 0.855, w * 0.56, h * 0.03), 4, 4);
        // On the 300 by 400 cover this is a square of 192 pixels from (60, 56) down to y = 248,
        // above the title block that starts at 292.
        box = QRectF(w * 0.2, h * 0.14, w * 0.64, w * 0.64);
    } else {
        const qreal side = size.height() * 0.62;
        // Shifts the symbol sideways by up to 18 percent of the width, so pictures in a list do
        // not all look centred. On a banner the square is 167 pixels wide and its left edge lies
        // between about 70 and 243, which keeps it and its halo inside the picture.
        const qreal dx = (rng.bounded(2.0) - 1.0) * size.width() * 0.18;
        box = QRectF((size.width() - side) / 2 + dx, (size.height() - side) / 2, side, side);
    }

    // A faint disc, 12 percent larger than the box on each side, that sets the symbol off from the
    // background. The pen is still off from above, so it has no outline.
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(
        box.adjusted(-box.width() * 0.12, -box.height() * 0.12, box.width() * 0.12, box.height() * 0.12));

    // Maps the box to coordinates from 0 to 100, so the symbols need not know the picture's size.
    // Pen widths scale too: a width of 6 is about 10 pixels on a banner. The restore drops the
    // scaling along with the pen and brush the symbol left behind.
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    drawPictogram(painter, pictogram, dark.darker(115));
    painter.restore();
    return image;
}

// Expects a painter already scaled to the 100 by 100 grid, with y growing downwards. Shapes are
// painted in order, so ink details must come after the white areas they lie on. Pen and brush are
// left as the last shape set them, and the caller restores them.
void PictureFactory::drawPictogram(QPainter &painter, const QString &pictogram, const QColor &ink)
{
    const QColor white(255, 255, 255);
    QPen stroke(white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPen inkStroke(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Holds stroke by reference, so it applies whatever width stroke has when it is called.
    const auto strokeOnly = [&] {
        painter.setPen(stroke);
        painter.setBrush(Qt::NoBrush);
    };
    const auto fillOnly = [&](const QColor &colour) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    };

    if (pictogram == u"sol"_s) {
        fillOnly(white);
        painter.drawEllipse(QPointF(50, 50), 19, 19);
        strokeOnly();
        // Twelve rays, 30 degrees apart, from radius 28 to 42, which leaves a gap around the disc
        // of radius 19. For i = 3 the angle is 90 degrees and the ray runs from (50, 78) to (50,
        // 92), straight down.
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            painter.drawLine(QPointF(50 + 28 * qCos(a), 50 + 28 * qSin(a)),
                             QPointF(50 + 42 * qCos(a), 50 + 42 * qSin(a)));
        }
    } else if (pictogram == u"caida"_s) {
        strokeOnly();
        painter.drawLine(QPointF(20, 8), QPointF(20, 92));
        painter.drawLine(QPointF(42, 8), QPointF(42, 92));
        // Rungs at 18, 32, 46, 60 and 74; the next would be at 88, past the limit.
        for (int y = 18; y <= 86; y += 14)
            painter.drawLine(QPointF(20, y), QPointF(42, y));
        fillOnly(white);
        painter.drawEllipse(QPointF(70, 22), 8, 8);
        strokeOnly();
        painter.drawLine(QPointF(70, 32), QPointF(66, 54));
        painter.drawLine(QPointF(69, 38), QPointF(56, 30));
        painter.drawLine(QPointF(69, 38), QPointF(84, 32));
        painter.drawLine(QPointF(66, 54), QPointF(56, 64));
        painter.drawLine(QPointF(66, 54), QPointF(80, 62));
        painter.drawLine(QPointF(86, 70), QPointF(86, 92));
        painter.drawPolyline(QPolygonF({QPointF(79, 84), QPointF(86, 92), QPointF(93, 84)}));
    } else if (pictogram == u"andamio"_s) {
        strokeOnly();
        for (int x : {16, 50, 84})
            painter.drawLine(QPointF(x, 8), QPointF(x, 92));
        for (int y : {10, 37, 64, 91})
            painter.drawLine(QPointF(10, y), QPointF(90, y));
        // The painter has its own copy of the pen, so a new width takes effect only after another
        // setPen(). The thinner braces run between crossings of the uprights and planks.
        stroke.setWidth(4);
        painter.setPen(stroke);
        painter.drawLine(QPointF(16, 37), QPointF(50, 64));
        painter.drawLine(QPointF(50, 10), QPointF(84, 37));
        painter.drawLine(QPointF(50, 64), QPointF(84, 91));
    } else if (pictogram == u"casco"_s) {
        fillOnly(white);
        QPainterPath dome;
        dome.moveTo(18, 66);
        // Both control points are at y = 20, but the curve only rises to 31.5 at its middle, just
        // above the ink line that starts at 32.
        dome.cubicTo(18, 20, 82, 20, 82, 66);
        dome.closeSubpath();
        painter.drawPath(dome);
        painter.drawRoundedRect(QRectF(8, 64, 84, 11), 5, 5);
        painter.setPen(inkStroke);
        painter.drawLine(QPointF(50, 32), QPointF(50, 60));
        painter.drawLine(QPointF(36, 38), QPointF(40, 60));
        painter.drawLine(QPointF(64, 38), QPointF(60, 60));
    } else if (pictogram == u"mente"_s) {
        fillOnly(white);
        painter.drawEllipse(QPointF(48, 42), 30, 30);
        // The rectangle starts at 62, inside the circle that reaches down to 72, so the two white
        // shapes join without a seam.
        painter.drawRect(QRectF(36, 62, 22, 28));
        painter.setPen(inkStroke);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(
            QPolygonF({QPointF(30, 44), QPointF(40, 32), QPointF(48, 50), QPointF(56, 30), QPointF(66, 44)}));
    } else if (pictogram == u"quimico"_s) {
        QPainterPath flask;
        flask.moveTo(40, 10);
        flask.lineTo(60, 10);
        flask.lineTo(60, 38);
        flask.lineTo(84, 84);
        flask.quadTo(86, 92, 78, 92);
        flask.lineTo(22, 92);
        flask.quadTo(14, 92, 16, 84);
        flask.lineTo(40, 38);
        flask.closeSubpath();
        // The liquid is a plain rectangle cut to the flask's shape by the clip. The restore must
        // come before the outline is drawn, or the clip would cut away the outer half of its
        // stroke.
        painter.save();
        painter.setClipPath(flask);
        painter.fillRect(QRectF(0, 62, 100, 40), white);
        painter.restore();
        strokeOnly();
        painter.drawPath(flask);
        fillOnly(white);
        painter.drawEllipse(QPointF(47, 52), 4, 4);
        painter.drawEllipse(QPointF(56, 44), 3, 3);
        painter.drawEllipse(QPointF(50, 30), 2.5, 2.5);
    } else if (pictogram == u"amianto"_s) {
        strokeOnly();
        painter.drawPolygon(QPolygonF({QPointF(50, 8), QPointF(94, 88), QPointF(6, 88)}));
        stroke.setWidth(4);
        painter.setPen(stroke);
        for (int row = 0; row < 3; ++row) {
            QPainterPath wave;
            const qreal y = 50 + row * 12;
            // Half widths of 12, 19 and 26 let the waves widen with the triangle around them. The
            // sine starts at zero at the left end, and a point per unit of x is enough for the
            // line to look curved.
            const qreal half = 12 + row * 7;
            wave.moveTo(50 - half, y);
            for (qreal x = 50 - half; x <= 50 + half; x += 1)
                wave.lineTo(x, y + 2.5 * qSin((x - 50 + half) / 3.0));
            painter.drawPath(wave);
        }
    } else if (pictogram == u"ergonomia"_s) {
        fillOnly(white);
        painter.drawEllipse(QPointF(38, 16), 9, 9);
        painter.drawRoundedRect(QRectF(56, 40, 28, 22), 3, 3);
        strokeOnly();
        painter.drawLine(QPointF(38, 27), QPointF(38, 58));
        painter.drawLine(QPointF(38, 36), QPointF(58, 48));
        painter.drawPolyline(QPolygonF({QPointF(38, 58), QPointF(28, 72), QPointF(32, 92)}));
        painter.drawPolyline(QPolygonF({QPointF(38, 58), QPointF(52, 72), QPointF(48, 92)}));
    } else if (pictogram == u"normativa"_s) {
        fillOnly(white);
        QPainterPath page;
        page.moveTo(22, 8);
        page.lineTo(64, 8);
        page.lineTo(80, 24);
        page.lineTo(80, 92);
        page.lineTo(22, 92);
        page.closeSubpath();
        painter.drawPath(page);
        painter.setPen(inkStroke);
        for (int y : {32, 42, 52, 62})
            painter.drawLine(QPointF(32, y), QPointF(70, y));
        // The fold follows the cut corner from (64, 8) to (80, 24), and the ruled lines begin
        // below it at 32.
        painter.drawPolyline(QPolygonF({QPointF(64, 8), QPointF(64, 24), QPointF(80, 24)}));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(64, 78), 7, 7);
    } else if (pictogram == u"ruido"_s) {
        fillOnly(white);
        painter.drawPolygon(QPolygonF({QPointF(10, 38), QPointF(26, 38), QPointF(46, 20), QPointF(46, 80),
                                       QPointF(26, 62), QPointF(10, 62)}));
        strokeOnly();
        // drawArc() counts in sixteenths of a degree from three o'clock, so these arcs span 45
        // degrees either side of it and open away from the loudspeaker. They share the centre (48,
        // 50).
        for (int r : {14, 26, 38})
            painter.drawArc(QRectF(48 - r, 50 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    } else if (pictogram == u"engranaje"_s) {
        fillOnly(white);
        for (int i = 0; i < 8; ++i) {
            // Each tooth starts from a saved state so that its rotation does not add to the
            // previous one. The teeth reach in to radius 24, and the disc of radius 30 drawn
            // afterwards covers their inner ends.
            painter.save();
            painter.translate(50, 50);
            painter.rotate(i * 45);
            painter.drawRoundedRect(QRectF(-8, -44, 16, 20), 3, 3);
            painter.restore();
        }
        painter.drawEllipse(QPointF(50, 50), 30, 30);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(50, 50), 12, 12);
    } else if (pictogram == u"camion"_s) {
        fillOnly(white);
        painter.drawRoundedRect(QRectF(6, 28, 56, 40), 3, 3);
        painter.drawPolygon(
            QPolygonF({QPointF(64, 40), QPointF(82, 40), QPointF(94, 55), QPointF(94, 68), QPointF(64, 68)}));
        // The white wheels overlap the lower edge of the body; the ink hubs and window go on last
        // to stay visible.
        painter.drawEllipse(QPointF(26, 74), 10, 10);
        painter.drawEllipse(QPointF(80, 74), 10, 10);
        painter.setBrush(ink);
        painter.drawRect(QRectF(68, 44, 12, 10));
        painter.drawEllipse(QPointF(26, 74), 4, 4);
        painter.drawEllipse(QPointF(80, 74), 4, 4);
    } else if (pictogram == u"cruz"_s) {
        strokeOnly();
        painter.drawEllipse(QPointF(50, 50), 42, 42);
        fillOnly(white);
        // Both bars are 60 by 22 and centred on (50, 50), so their corners are about 32 from the
        // centre and stay within the ring of radius 42.
        painter.drawRoundedRect(QRectF(39, 20, 22, 60), 3, 3);
        painter.drawRoundedRect(QRectF(20, 39, 60, 22), 3, 3);
    } else if (pictogram == u"hoja"_s) {
        fillOnly(white);
        QPainterPath leaf;
        leaf.moveTo(20, 80);
        // One curve goes up from the base to the tip at (88, 12) and the other comes back to the
        // base, which closes the leaf for filling.
        leaf.cubicTo(18, 34, 58, 14, 88, 12);
        leaf.cubicTo(88, 48, 66, 82, 20, 80);
        painter.drawPath(leaf);
        painter.setPen(inkStroke);
        painter.drawLine(QPointF(26, 74), QPointF(74, 26));
        strokeOnly();
        painter.drawLine(QPointF(20, 80), QPointF(10, 92));
    } else if (pictogram == u"aviso"_s) {
        // Outline and fill are the same white; the wide pen with round joins is what rounds the
        // triangle's corners.
        painter.setPen(QPen(white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(white);
        painter.drawPolygon(QPolygonF({QPointF(50, 10), QPointF(92, 86), QPointF(8, 86)}));
        fillOnly(ink);
        painter.drawRoundedRect(QRectF(45, 34, 10, 30), 4, 4);
        painter.drawEllipse(QPointF(50, 75), 5.5, 5.5);
    } else if (pictogram == u"libro"_s) {
        fillOnly(white);
        // The two pages mirror each other about x = 50. Their outer edges sit 7 higher than the
        // inner ones, and the text lines below slope the same way, by 4 over their shorter run.
        painter.drawPolygon(QPolygonF({QPointF(8, 24), QPointF(47, 31), QPointF(47, 86), QPointF(8, 79)}));
        painter.drawPolygon(QPolygonF({QPointF(53, 31), QPointF(92, 24), QPointF(92, 79), QPointF(53, 86)}));
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            painter.drawLine(QPointF(15, 38 + i * 10), QPointF(40, 42 + i * 10));
            painter.drawLine(QPointF(60, 42 + i * 10), QPointF(85, 38 + i * 10));
        }
    } else if (pictogram == u"reloj"_s) {
        strokeOnly();
        painter.drawEllipse(QPointF(50, 50), 40, 40);
        painter.drawLine(QPointF(50, 50), QPointF(50, 24));
        painter.drawLine(QPointF(50, 50), QPointF(68, 60));
        // Thinner for the hour marks. They end at radius 36, just inside the inner edge of the
        // rim, which is at 37 (radius 40 less half the pen width).
        stroke.setWidth(4);
        painter.setPen(stroke);
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            painter.drawLine(QPointF(50 + 32 * qCos(a), 50 + 32 * qSin(a)),
                             QPointF(50 + 36 * qCos(a), 50 + 36 * qSin(a)));
        }
    } else if (pictogram == u"gafas"_s) {
        strokeOnly();
        painter.drawRoundedRect(QRectF(12, 36, 32, 26), 9, 9);
        painter.drawRoundedRect(QRectF(56, 36, 32, 26), 9, 9);
        painter.drawLine(QPointF(44, 46), QPointF(56, 46));
        painter.drawLine(QPointF(12, 44), QPointF(4, 38));
        painter.drawLine(QPointF(88, 44), QPointF(96, 38));
        // The translucent panes are inset by 4 from the frame, so they stay clear of the stroke,
        // which reaches 3 inwards.
        fillOnly(QColor(255, 255, 255, 110));
        painter.drawRoundedRect(QRectF(16, 40, 24, 18), 6, 6);
        painter.drawRoundedRect(QRectF(60, 40, 24, 18), 6, 6);
    } else if (pictogram == u"grupo"_s) {
        fillOnly(white);
        // Heads and radii are matched by index, so the two arrays must keep the same length and
        // order. The larger middle figure comes last and lies over the other two.
        const QPointF heads[] = {QPointF(24, 36), QPointF(76, 36), QPointF(50, 28)};
        const qreal radii[] = {9, 9, 11};
        for (int i = 0; i < 3; ++i) {
            const QPointF head = heads[i];
            const qreal r = radii[i];
            painter.drawEllipse(head, r, r);
            QPainterPath body;
            // The shoulders scale with the head: 4r wide, with a base 5.5r below its centre. For
            // the left figure, r = 9 at (24, 36), the body spans x from 6 to 42 and ends at y =
            // 85.5.
            body.moveTo(head.x() - 2 * r, head.y() + 5.5 * r);
            body.cubicTo(head.x() - 2 * r, head.y() + r, head.x() + 2 * r, head.y() + r, head.x() + 2 * r,
                         head.y() + 5.5 * r);
            body.closeSubpath();
            painter.drawPath(body);
        }
    }
}

#include "TestSupport.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// The menu and window icon drawn at the sizes desktops ask for: a menu's 16 px, a launcher's 48 px
// and a software centre's 256 px. Qt's SVG support is a subset; a drawing that leaves it renders
// blank or in part, and says so only as a warning.
class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void rendersAtDesktopSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("menu") << 16;
        QTest::newRow("launcher") << 48;
        QTest::newRow("software centre") << 256;
    }

    void rendersAtDesktopSizes()
    {
        QFETCH(int, size);
        const QString path = QStringLiteral(QUELVORA_APP_ICON);

        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), QSize(256, 256));
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            renderer.render(&painter);
        }
        // Through the icon engine too: that is how the window gets it.
        const QImage viaIcon = QIcon(path).pixmap(size, size).toImage();
        QCOMPARE(viaIcon.size(), QSize(size, size));

        for (const QImage &image : {drawn, viaIcon}) {
            // The shield stands on a transparent square, filling most of it.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
            int opaque = 0;
            bool green = false;
            bool amber = false;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (qAlpha(pixel) < 200)
                        continue;
                    ++opaque;
                    green = green || (qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel));
                    amber = amber || (qRed(pixel) > 200 && qGreen(pixel) > 120 && qBlue(pixel) < 80);
                }
            }
            const double covered = double(opaque) / (size * size);
            QVERIFY2(covered > 0.4 && covered < 0.9, qPrintable(QString::number(covered)));
            QVERIFY2(green, "no shield green");
            QVERIFY2(amber, "no helmet amber");
        }
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_app_icon.moc"

/*
 * Checks the close glyph and the photo viewer that carries it, from the outline up to the closing
 * of the screen. The glyph tests count the elements of the path, then draw it at several scales
 * and sample pixels. The viewer tests build a controller without a window to look at its button
 * and page, then present one over an opener in a window, tap the button and count how often the
 * opener appears. Warnings are recorded from the start, and cleanup() looks for them after each
 * test.
 */
#include "TestSupport.h"

#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/CloseGlyph.h"
#include "controllers/faqs/CustomPhotoCollectionViewCell.h"
#include "ui/AppWindow.h"

#include <QPointer>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The screen under the viewer, counting its appearances.
class Opener : public ViewController
{
public:
    Opener() : ViewController(u"X"_s) {}
    // Goes to 1 when the window first shows the screen, and to 2 once the viewer above it has
    // gone.
    int appearances = 0;

protected:
    void viewWillAppear(bool) override { ++appearances; }
};

// The point is given as fractions of the width and height, so one set of points serves images of
// different sizes. The product is cut to an int and held to the last pixel: 0.99 of 15 gives 14,
// while 1.0 would give 15, one past the edge, without the qMin.
QColor pixelAt(const QImage &image, qreal fx, qreal fy)
{
    return image.pixelColor(qMin(image.width() - 1, int(fx * image.width())),
                            qMin(image.height() - 1, int(fy * image.height())));
}

} // namespace

class PostPhotoViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void glyphOutline()
    {
        const QPainterPath path = closeGlyphPath(QSizeF(100, 100));
        int moves = 0, lines = 0, curves = 0;
        // Qt stores one cubic curve as three elements, a CurveToElement and two data elements.
        // Passing over the data elements counts each curve once; the numbers below add up to 1 + 8
        // + 3 × 10 = 39 elements.
        for (int i = 0; i < path.elementCount(); ++i) {
            switch (path.elementAt(i).type) {
            case QPainterPath::MoveToElement:
                ++moves;
                break;
            case QPainterPath::LineToElement:
                ++lines;
                break;
            case QPainterPath::CurveToElement:
                ++curves;
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
        QCOMPARE(moves, 1);
        QCOMPARE(lines, 8);
        QCOMPARE(curves, 10);
        QCOMPARE(path.fillRule(), Qt::OddEvenFill);
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(97.5, 85.2));
        QCOMPARE(path.currentPosition(), QPointF(97.5, 85.2)); // closed where it started
        QVERIFY(QRectF(-1, -1, 102, 102).contains(path.boundingRect()));
        // An ×: the centre and the arms are in; the middle of each side, between two arms, is out.
        for (const QPointF &in :
             {QPointF(50, 50), QPointF(20, 20), QPointF(80, 20), QPointF(20, 80), QPointF(80, 80)})
            QVERIFY2(path.contains(in), qPrintable(u"%1,%2"_s.arg(in.x()).arg(in.y())));
        for (const QPointF &out : {QPointF(50, 25), QPointF(25, 50), QPointF(50, 75), QPointF(75, 50)})
            QVERIFY2(!path.contains(out), qPrintable(u"%1,%2"_s.arg(out.x()).arg(out.y())));
    }

    void glyphImage_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("15 pt at 1x") << QSizeF(15, 15) << qreal(1) << QSize(15, 15);
        QTest::newRow("15 pt at 2x") << QSizeF(15, 15) << qreal(2) << QSize(30, 30);
        QTest::newRow("15 pt at 3x") << QSizeF(15, 15) << qreal(3) << QSize(45, 45);
        QTest::newRow("48 pt at 1x") << QSizeF(48, 48) << qreal(1) << QSize(48, 48);
        // Each side scales by itself, so a size that is not square is allowed: 40 × 20 points at 2
        // gives 80 × 40 pixels.
        QTest::newRow("stretched") << QSizeF(40, 20) << qreal(2) << QSize(80, 40);
    }
    void glyphImage()
    {
        QFETCH(QSizeF, points);
        QFETCH(qreal, scale);
        QFETCH(QSize, pixels);
        const QImage image = closeGlyphImage(points, Qt::white, scale);
        QCOMPARE(image.size(), pixels);
        QCOMPARE(image.devicePixelRatio(), scale);
        // The size in points comes back from the pixels and the ratio, as in 45 / 3 = 15. A
        // missing ratio would make the glyph draw three times too large.
        QCOMPARE(image.deviceIndependentSize(), points);
        QVERIFY(image.hasAlphaChannel());
        for (const auto &[fx, fy] :
             {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}, {0.5, 0.05}, {0.05, 0.5}})
            QCOMPARE(pixelAt(image, fx, fy).alpha(), 0);
        QCOMPARE(pixelAt(image, 0.5, 0.5), QColor(Qt::white));
        // A quarter in from the top left is on an arm of the glyph, so the pixel must be solid
        // colour and not a blended edge.
        QCOMPARE(pixelAt(image, 0.25, 0.25), QColor(Qt::white));
    }

    // One side of zero is enough for a null image, even though the other is 15.
    void emptyGlyphSizeDrawsNothing() { QVERIFY(closeGlyphImage(QSizeF(0, 15), Qt::white, 1).isNull()); }

    void viewerSetUp()
    {
        ImageView shown;
        BDFPostPhotoViewerController viewer(&shown, QUrl(u"https://example.org/a.png"_s),
                                            QColor(0xEB, 0xEB, 0xEB));
        // The button comes with the view: it is null until the view is loaded, so callers must
        // load or present the viewer first.
        QCOMPARE(viewer.cancelButton(), nullptr);
        viewer.loadViewIfNeeded();

        ImageButton *button = viewer.cancelButton();
        QVERIFY(button);
        QVERIFY(!button->isHidden());
        const QImage glyph = button->image();
        QCOMPARE(glyph.deviceIndependentSize(), QSizeF(15, 15));
        // width() and height() count device pixels, so their halves hit the centre whatever scale
        // the glyph was drawn at.
        QCOMPARE(glyph.pixelColor(glyph.width() / 2, glyph.height() / 2), QColor(Qt::white));
        QCOMPARE(glyph.pixelColor(0, 0).alpha(), 0);

        auto *page = qobject_cast<CustomPhotoCollectionViewCell *>(viewer.pageCell());
        QVERIFY(page);
        QCOMPARE(page->photoUrl(), QUrl(u"https://example.org/a.png"_s));
        OverlayLabel *extra = page->extraLabel();
        QCOMPARE(extra->text(), QString());
        QCOMPARE(extra->textAlignment(), int(OverlayLabel::TextAlignmentRight));
        QCOMPARE(extra->textColor(), QColor(Qt::white));
        QCOMPARE(extra->fontSize(), 15.0);
    }

    void dismissal_data()
    {
        QTest::addColumn<bool>("pageOnScreen");
        QTest::addColumn<bool>("pageGoesMidway");
        QTest::newRow("no page: at once") << false << false;
        QTest::newRow("page: after its animation") << true << false;
        QTest::newRow("page gone during the animation") << true << true;
    }
    void dismissal()
    {
        QFETCH(bool, pageOnScreen);
        QFETCH(bool, pageGoesMidway);
        AppWindow window;
        auto *opener = new Opener;
        window.setRootViewController(opener);
        window.makeKeyAndVisible();
        // The QPointer turns null when the viewer is destroyed, which lets the last check watch
        // for the deletion without touching freed memory.
        QPointer<BDFPostPhotoViewerController> viewer =
            new BDFPostPhotoViewerController(nullptr, QUrl(), Qt::gray);
        opener->presentViewController(viewer, true);
        QCOMPARE(window.topLayer(), viewer.data());
        QVERIFY(viewer->cancelButton());
        // With a page attached, the tap only starts the closing, and the viewer stays on top until
        // finishDismissal() or detachPage() ends it. Without one there is nothing to wait for.
        if (pageOnScreen)
            viewer->attachPage();

        viewer->cancelButton()->tap();
        viewer->cancelButton()->tap(); // a second tap while closing changes nothing
        if (pageOnScreen) {
            QVERIFY(viewer->isDismissing());
            QCOMPARE(window.topLayer(), viewer.data());
            QCOMPARE(opener->appearances, 1);
            if (pageGoesMidway)
                viewer->detachPage();
            else
                viewer->finishDismissal();
        }
        QCOMPARE(window.topLayer(), opener);
        QCOMPARE(opener->appearances, 2);
        // The viewer may outlive its place on the screen for a moment. QTRY_VERIFY runs the event
        // loop while it waits, which a deferred deletion needs.
        QTRY_VERIFY(!viewer);
    }
};

QTEST_MAIN(PostPhotoViewerTest)
#include "tst_postphotoviewer.moc"

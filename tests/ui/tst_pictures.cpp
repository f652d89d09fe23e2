#include "AppTour.h"
#include "TestSupport.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

// A picture host that is down is an ordinary state: each frame shows its placeholder, and
// nothing is logged for it (a warning per row would also fail the app's self-test).
class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        // An address where nothing listens: a port just given up by a server of our own.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QByteArray refusing = "http://127.0.0.1:" + QByteArray::number(probe.serverPort()) + "/media/";
        probe.close();
        AppTour::Options options;
        options.reply = [refusing](const QByteArray &, const QByteArray &body) {
            return QByteArray(body).replace("\"/media/", QByteArray('"' + refusing));
        };
        const auto failed = tour.start(options);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void refusedPicturesShowTheirPlaceholder_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"news", "publication list", "faq unfolded"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void refusedPicturesShowTheirPlaceholder()
    {
        QFETCH(QString, screen);
        QVERIFY2(tour.reach(screen), qPrintable(screen));
        QList<QQuickItem *> pictures;
        const auto collect = [&pictures](auto &&self, QQuickItem *item) -> void {
            if (!item->isVisible())
                return;
            if (item->inherits("QQuickImage") && item->property("source").toUrl().scheme() == u"http"_s)
                pictures.append(item);
            for (QQuickItem *child : item->childItems())
                self(self, child);
        };
        collect(collect, tour.view()->contentItem());
        QVERIFY2(!pictures.isEmpty(), "no picture from the web on screen");
        for (QQuickItem *picture : std::as_const(pictures)) {
            QTRY_COMPARE(picture->property("status").toInt(), 3); // Image.Error
            // Not drawn over its frame, which keeps the placeholder's colour.
            QCOMPARE(picture->opacity(), 0.0);
            QVERIFY(picture->parentItem()->isVisible());
        }
        // Nothing to wait for: a failed picture must log nothing, and this is the time a late
        // warning gets to come.
        QTest::qWait(200);
    }

private:
    AppTour tour;
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"

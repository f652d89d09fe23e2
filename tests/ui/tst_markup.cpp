/*
 * Appends an HTML snippet to the service's texts on their way to the app, then opens one screen
 * per data row and checks that the marked texts are shown as plain text. The snippet's image
 * address points at a local beacon server, which must receive no request. The beacon has to listen
 * before the tour starts, because its address is part of the snippet.
 */
#include "AppTour.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

// Text from the service is text: markup in it is shown as written, and no address in it is
// fetched, on every screen that shows such texts.
class MarkupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QVERIFY(beacon.listen());
        const QString markup =
            u" <b>negrita</b><img src=\"%1beacon.png\">"_s.arg(QString::fromLatin1(beacon.baseUrl()));
        AppTour::Options options;
        // Holds its own copy of the markup, as the tour can still ask for replies after
        // initTestCase() has returned. A body that is not a JSON array passes through unchanged.
        options.reply = [markup](const QByteArray &, const QByteArray &body) {
            const QJsonDocument document = QJsonDocument::fromJson(body);
            if (!document.isArray())
                return body;
            const auto mark = [&markup](const QString &, const QString &text) -> QString {
                return text + markup;
            };
            return QJsonDocument(TestSupport::changeServiceTexts(document.array(), mark).toArray()).toJson();
        };
        const auto failed = tour.start(options);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void serviceTextIsText_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen :
             {"news", "publications", "publication list", "faqs", "faq unfolded", "picker", "chosen"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void serviceTextIsText()
    {
        QFETCH(QString, screen);
        QVERIFY2(tour.reach(screen), qPrintable(screen));
        // Nothing to wait for: markup must fetch nothing, and this is the time a fetch it started
        // gets to reach the beacon.
        QTest::qWait(300);

        QList<QQuickItem *> items;
        TestSupport::collectItems(tour.view()->contentItem(), items);
        int marked = 0;
        for (QQuickItem *item : std::as_const(items)) {
            if (!item->inherits("QQuickText") || !item->property("text").toString().contains(u"<img"_s))
                continue;
            ++marked;
            QVERIFY2(
                item->property("textFormat").toInt() == 0, // Text.PlainText
                qPrintable(u"%1 renders \"%2\""_s.arg(QString::fromLatin1(item->metaObject()->className()),
                                                      item->property("text").toString())));
        }
        // Without this a screen with no marked text would pass with nothing checked.
        QVERIFY2(marked > 0, "no text from the service on screen");
        // Nothing here empties the beacon's list, so a late fetch from one screen fails a later
        // row.
        QCOMPARE(beacon.requests().size(), 0);
    }

private:
    TestHttpServer beacon;
    // Declared after the beacon and so destroyed before it: the server outlasts the app that could
    // call it.
    AppTour tour;
};

QTEST_MAIN(MarkupTest)
#include "tst_markup.moc"

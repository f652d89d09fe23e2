#include "AppTour.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "ui/NavigationController.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// Far longer than any bound, with no blank to break a line at, and a word only past the bounds.
constexpr qsizetype runLength = 20000;
const QString lastWord = u"palabrafinal"_s;
// The long run of a title, a name or a source, and that of a summary or an answer.
const QString lineRun(runLength, u'x');
const QString passageRun(runLength, u'y');

bool isPassage(const QByteArray &endpoint, const QString &key)
{
    return (endpoint == "noticias" && key == u"detalle"_s) || key == u"respuesta"_s;
}

} // namespace

// A text from the service reaches a label bounded, however long it is (laid out whole, a long
// one froze the window for seconds), and the searches still read it whole.
class LongTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        AppTour::Options options;
        options.reply = [](const QByteArray &endpoint, const QByteArray &body) {
            const QJsonDocument document = QJsonDocument::fromJson(body);
            if (!document.isArray())
                return body;
            const auto lengthen = [&endpoint](const QString &key, const QString &text) -> QString {
                return text + u' ' + (isPassage(endpoint, key) ? passageRun : lineRun) + u' ' + lastWord;
            };
            return QJsonDocument(TestSupport::changeServiceTexts(document.array(), lengthen).toArray())
                .toJson();
        };
        const auto failed = tour.start(options);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void shownTextsAreBounded_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("passages");
        QTest::newRow("news") << u"news"_s << true;
        QTest::newRow("publications") << u"publications"_s << false;
        QTest::newRow("publication list") << u"publication list"_s << false;
        QTest::newRow("faqs") << u"faqs"_s << false;
        QTest::newRow("faq unfolded") << u"faq unfolded"_s << true;
        QTest::newRow("picker") << u"picker"_s << false;
        QTest::newRow("chosen") << u"chosen"_s << false;
    }
    void shownTextsAreBounded()
    {
        QFETCH(QString, screen);
        QFETCH(bool, passages);
        QVERIFY2(tour.reach(screen), qPrintable(screen));

        // The rows come a moment after the page: the replies are long.
        QStringList faults;
        int lines = 0;
        int passagesShown = 0;
        const auto scan = [&] {
            faults.clear();
            lines = passagesShown = 0;
            QList<QQuickItem *> items;
            TestSupport::collectItems(tour.view()->contentItem(), items);
            for (QQuickItem *item : std::as_const(items)) {
                if (!item->inherits("QQuickText") && !item->inherits("QQuickTextInput"))
                    continue;
                const QString text = item->property("text").toString();
                const QString where =
                    u"%1: %2 units"_s.arg(QString::fromLatin1(item->metaObject()->className()))
                        .arg(text.size());
                if (text.contains(lineRun.left(10))) {
                    ++lines;
                    if (text.size() > 500 || !text.endsWith(u"…"_s))
                        faults.append(where);
                } else if (text.contains(passageRun.left(10))) {
                    ++passagesShown;
                    // Cut, but nowhere near as short as a title.
                    if (text.size() > 16 * 1024 || text.size() < 10000 || !text.endsWith(u"…"_s))
                        faults.append(where);
                }
            }
            return lines > 0;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(scan(), "no title or name from the service on screen",
                                  TestSupport::patience);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(passagesShown > 0, passages);
    }

    // The word past every bound is still found, in the questions and in the picker.
    void searchesReadTheWholeText()
    {
        QVERIFY(tour.reach(u"faqs"_s));
        auto *faqs = tour.root<FaqsViewController>(2);
        QVERIFY(faqs);
        faqs->searchBar()->userEditedText(lastWord);
        QCOMPARE(faqs->faqsFilterArray().size(), faqs->faqsArray().size());
        faqs->searchBar()->userEditedText(u"ningunapalabra"_s);
        QCOMPARE(faqs->faqsFilterArray().size(), 0);
        faqs->searchBar()->userEditedText(QString());

        QVERIFY(tour.reach(u"picker"_s));
        auto *picker = qobject_cast<SearchViewController *>(tour.stack(0)->topViewController());
        QVERIFY(picker);
        const int all = picker->itemsTableView()->rowCount();
        picker->searchBar()->userEditedText(lastWord);
        // Every community but the catch-all row, which is the app's own text.
        QCOMPARE(picker->itemsTableView()->rowCount(), all - 1);
        picker->searchBar()->userEditedText(QString());
    }

private:
    AppTour tour;
};

QTEST_MAIN(LongTextsTest)
#include "tst_longtexts.moc"

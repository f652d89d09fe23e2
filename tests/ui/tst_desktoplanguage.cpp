#include "AppTour.h"
#include "TestSupport.h"

#include "controllers/news/NewsViewController.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLocale>
#include <QPointingDevice>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// The shown item of that class whose text is `text`.
QQuickItem *shownWithText(QQuickItem *root, const char *className, const QString &text)
{
    return TestSupport::findItem<QQuickItem>(root, [&](QQuickItem *item) {
        return item->inherits(className) && item->property("text").toString() == text;
    });
}

void touch(QQuickWindow *window, QQuickItem *item)
{
    static QPointingDevice *device = QTest::createTouchDevice();
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::touchEvent(window, device).press(0, at, window);
    QTest::touchEvent(window, device).release(0, at, window);
}

} // namespace

// The app on the desktop of a person who reads Basque: LANGUAGE and LANG say so, no language was
// ever chosen in the app, and the machine has no Basque locale of its own (Qt's locale data
// needs none).
class DesktopLanguageTest : public QObject
{
    Q_OBJECT

public:
    // Before the application exists, which is before anything reads the locale.
    static void initMain()
    {
        qputenv("LANGUAGE", "eu");
        qputenv("LANG", "eu_ES.UTF-8");
        // The test harness sets LC_ALL for every test, and it would outrank LANG.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
    }

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QVERIFY2(QLocale::system().uiLanguages().value(0).startsWith(u"eu"_s),
                 qPrintable(QLocale::system().uiLanguages().join(u", "_s)));
    }
    void cleanup()
    {
        tour.reset();
        QUELVORA_NO_WARNINGS();
    }

    void theDesktopsLanguageShows_data();
    void theDesktopsLanguageShows();

private:
    std::optional<AppTour> tour;
};

void DesktopLanguageTest::theDesktopsLanguageShows_data()
{
    QTest::addColumn<QString>("chosen"); // the "language" preference; empty: none stored
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("newsTab");
    QTest::addColumn<QString>("faqsTab");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("month"); // of the first news item's date, 2026-12-16

    QTest::newRow("no choice, phone") << QString() << QSize(400, 860) << u"Albisteak"_s << u"Galderak"_s
                                      << u"Albiste guztiak"_s << u"ABE."_s;
    QTest::newRow("no choice, desktop") << QString() << QSize(1280, 800) << u"Albisteak"_s << u"Galderak"_s
                                        << u"Albiste guztiak"_s << u"ABE."_s;
    // A choice made in the app goes before the desktop's, and the dates go with it.
    QTest::newRow("Spanish chosen") << u"es"_s << QSize(400, 860) << u"Noticias"_s << u"Preguntas"_s
                                    << u"Todas las noticias"_s << u"DIC"_s;
}

// The tabs, the header and the dates in the interface language, pressed as a finger would.
void DesktopLanguageTest::theDesktopsLanguageShows()
{
    QFETCH(QString, chosen);
    QFETCH(QSize, size);
    QFETCH(QString, newsTab);
    QFETCH(QString, faqsTab);
    QFETCH(QString, header);
    QFETCH(QString, month);

    tour.emplace();
    AppTour::Options options;
    options.size = size;
    options.language = chosen;
    const auto failed = tour->start(options);
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    QVERIFY(tour->reach(u"news"_s));
    QQuickWindow *window = tour->view();

    QQuickItem *faqs = shownWithText(window->contentItem(), "QQuickTabButton", faqsTab);
    QVERIFY2(faqs, qPrintable(faqsTab));
    touch(window, faqs);
    QTRY_COMPARE(tour->tabbar()->selectedIndex(), 2);
    QTRY_VERIFY(tour->settled());
    QQuickItem *news = shownWithText(window->contentItem(), "QQuickTabButton", newsTab);
    QVERIFY2(news, qPrintable(newsTab));
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(news);
    QVERIFY(tab);
    QCOMPARE(tab->text(QAccessible::Name), newsTab);
    touch(window, news);
    QTRY_COMPARE(tour->tabbar()->selectedIndex(), 0);
    QTRY_VERIFY(tour->root<NewsViewController>(0)->newsTableView()->count() > 0);
    QTRY_VERIFY(tour->settled());

    QVERIFY2(shownWithText(window->contentItem(), "QQuickText", header),
             qPrintable(tour->root<NewsViewController>(0)->framingLabel()->text()));
    // The demo service's first news item is of 16 December 2026, in the morning (UTC).
    const QString date = month + u" 16, 2026"_s;
    QVERIFY2(shownWithText(window->contentItem(), "QQuickText", date), qPrintable(date));
    tour->save(u"language"_s, u"news "_s + QString::fromLatin1(QTest::currentDataTag()));
}

QTEST_MAIN(DesktopLanguageTest)
#include "tst_desktoplanguage.moc"

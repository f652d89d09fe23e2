/*
 * Drives the news list screen against a local HTTP server and checks the requests it sends, the
 * rows and labels it shows, and where a tap leads. A case first stores preferences or sets
 * service.body, then showScreen() builds a window with two tabs, the first holding the screen,
 * which loads as it appears. Answers arrive through the event loop, so the cases wait on the
 * number of newsLoaded signals before they look at the rows. The date and browser address tables
 * call DateUtil and BrowserViewController directly, without a screen.
 */
#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/MainStoryboard.h"
#include "controllers/news/DateUtil.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <optional>

#include <time.h>

using namespace Qt::StringLiterals;

namespace {

// A full item and one with nothing but its id. (Built as JSON objects: moc reads "//" inside
// a raw string literal as a comment.)
QByteArray twoItems()
{
    const QJsonObject full{{u"idPrlNoticia"_s, 1},
                           {u"titulo"_s, u"Golpes de calor en la obra"_s},
                           {u"detalle"_s, u"Cómo prevenirlos"_s},
                           {u"fuente"_s, u"INSST"_s},
                           {u"fechaPublicacion"_s, u"2018-01-07T10:00:00"_s},
                           {u"urlImagen"_s, u"http://127.0.0.1:1/media/a.png"_s},
                           {u"urlNoticia"_s, u"https://example.org/a"_s}};
    return QJsonDocument(QJsonArray{full, QJsonObject{{u"idPrlNoticia"_s, 2}}})
        .toJson(QJsonDocument::Compact);
}

// Decoded pairs of a raw query, keeping repeats so a smuggled parameter shows.
QList<std::pair<QString, QString>> pairs(const QByteArray &query)
{
    QList<std::pair<QString, QString>> list;
    // Splitting an empty array still gives one empty piece, which would turn up as a pair of empty
    // texts.
    if (query.isEmpty())
        return list;
    // Splits before decoding, so an encoded separator stays inside its value:
    // "icomu=1%26iprov%3D2" gives the single pair icomu, "1&iprov=2", while "icomu=1&iprov=2"
    // gives two pairs.
    for (const QByteArray &pair : query.split('&')) {
        // The first "=" divides name from value; later ones belong to the value.
        const qsizetype equals = pair.indexOf('=');
        list.append(
            {QUrl::fromPercentEncoding(pair.left(equals)), QUrl::fromPercentEncoding(pair.mid(equals + 1))});
    }
    // Sorted so that the order of the parameters in the request does not matter. The expected
    // lists are compared as they stand, so they have to be written in sorted order: icomu, iprov,
    // isector.
    std::sort(list.begin(), list.end());
    return list;
}

using Pairs = QList<std::pair<QString, QString>>;

QByteArray items(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

class NewsViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { QVERIFY(service.setUp()); }
    // The screen goes before the service it talks to, and the warnings are checked last so that
    // those raised while tearing down count too.
    void cleanup()
    {
        tearDownScreen();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void requestFollowsTheSavedFraming_data()
    {
        QTest::addColumn<QStringList>("saved"); // id_comunidad, id_provincia, id_sector
        QTest::addColumn<Pairs>("expected");
        QTest::newRow("nothing saved") << QStringList{} << Pairs{};
        // Differs from the row above in what is stored: there the three keys are absent, here they
        // hold empty texts. Both must lead to a request without parameters.
        QTest::newRow("all empty") << QStringList{u""_s, u""_s, u""_s} << Pairs{};
        QTest::newRow("community") << QStringList{u"13"_s, u""_s, u""_s} << Pairs{{u"icomu"_s, u"13"_s}};
        QTest::newRow("community and province")
            << QStringList{u"13"_s, u"28"_s, u""_s} << Pairs{{u"icomu"_s, u"13"_s}, {u"iprov"_s, u"28"_s}};
        QTest::newRow("with sector") << QStringList{
            u"13"_s, u"28"_s,
            u"4"_s} << Pairs{{u"icomu"_s, u"13"_s}, {u"iprov"_s, u"28"_s}, {u"isector"_s, u"4"_s}};
        QTest::newRow("sector alone") << QStringList{u""_s, u""_s, u"4"_s} << Pairs{{u"isector"_s, u"4"_s}};
        // Each stored text must arrive whole as one value. Were "1&iprov=2" sent unencoded,
        // pairs() would see a second iprov; the blank, "+", "#" and "é" check the other characters
        // that need encoding. Percent-decoding leaves a "+" alone, so a blank sent as "+" would
        // fail here.
        QTest::newRow("a stored value cannot add a parameter")
            << QStringList{u"1&iprov=2"_s, u"a b+c#d=é"_s, u""_s}
            << Pairs{{u"icomu"_s, u"1&iprov=2"_s}, {u"iprov"_s, u"a b+c#d=é"_s}};
    }
    void requestFollowsTheSavedFraming()
    {
        QFETCH(QStringList, saved);
        QFETCH(Pairs, expected);
        const QStringList keys{PreferenceKeys::idComunidad, PreferenceKeys::idProvincia,
                               PreferenceKeys::idSector};
        // Runs over the saved texts, not the keys, so an empty list leaves the three keys absent.
        for (int i = 0; i < saved.size(); ++i)
            PreferenceStore::standard().setObject(saved.at(i), keys.at(i));

        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        QCOMPARE(service.server->requests().size(), 1);
        const auto &request = service.server->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/api/prl/noticias"));
        // pairs() gives an empty list both for a missing query and for a bare "?", so the raw
        // target is compared as well.
        if (expected.isEmpty())
            QCOMPARE(request.target, QByteArray("/api/prl/noticias")); // no "?" at all
        QCOMPARE(pairs(request.query), expected);
    }

    // The line under the title names the saved framing, the levels whose id is set: a level left
    // open may keep an older name, which nothing shows.
    void framingLine_data()
    {
        QTest::addColumn<QStringList>("ids");   // id_comunidad, id_provincia, id_sector
        QTest::addColumn<QStringList>("names"); // nombre_comunidad, nombre_provincia, nombre_sector
        QTest::addColumn<QString>("expected");
        const QString all = u"Todas las noticias"_s;
        QTest::newRow("nothing saved") << QStringList{} << QStringList{} << all;
        QTest::newRow("all empty") << QStringList{u""_s, u""_s, u""_s} << QStringList{u""_s, u""_s, u""_s}
                                   << all;
        QTest::newRow("community") << QStringList{u"2"_s, u""_s, u""_s}
                                   << QStringList{u"Aragón"_s, u""_s, u""_s} << u"Aragón"_s;
        QTest::newRow("community and province")
            << QStringList{u"2"_s, u"22"_s, u""_s} << QStringList{u"Aragón"_s, u"Huesca"_s, u""_s}
            << u"Aragón · Huesca"_s;
        QTest::newRow("all three") << QStringList{u"2"_s, u"22"_s, u"5"_s}
                                   << QStringList{u"Aragón"_s, u"Huesca"_s, u"Construcción"_s}
                                   << u"Aragón · Huesca · Construcción"_s;
        QTest::newRow("sector alone") << QStringList{u""_s, u""_s, u"5"_s}
                                      << QStringList{u""_s, u""_s, u"Construcción"_s} << u"Construcción"_s;
        // The separator stands between the levels shown, so an open province leaves no gap:
        // "Aragón · Construcción" has one separator, not two.
        QTest::newRow("community and sector")
            << QStringList{u"2"_s, u""_s, u"5"_s} << QStringList{u"Aragón"_s, u""_s, u"Construcción"_s}
            << u"Aragón · Construcción"_s;
        // A community, then its province, then all communities: the province's id goes, its name
        // stays behind.
        QTest::newRow("all communities after a province")
            << QStringList{u""_s, u""_s, u""_s} << QStringList{u""_s, u"Madrid"_s, u""_s} << all;
        QTest::newRow("names of open levels, from an older save")
            << QStringList{u""_s, u""_s, u""_s}
            << QStringList{u"Comunidad de pruebas 64 bits"_s, u"Madrid"_s, u""_s} << all;
        QTest::newRow("another community after a province")
            << QStringList{u"13"_s, u""_s, u""_s} << QStringList{u"Comunidad de Madrid"_s, u"Huesca"_s, u""_s}
            << u"Comunidad de Madrid"_s;
        QTest::newRow("a sector beside open levels' names")
            << QStringList{u""_s, u""_s, u"5"_s} << QStringList{u"Aragón"_s, u"Huesca"_s, u"Construcción"_s}
            << u"Construcción"_s;
    }
    void framingLine()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, names);
        QFETCH(QString, expected);
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        // The screen opens before anything is stored, so the text expected later can come only
        // from the notice and not from the opening.
        QCOMPARE(news->framingLabel()->text(), u"Todas las noticias"_s);
        // Saved while the screen is up, as the framing screen does, then told.
        const QStringList idKeys{PreferenceKeys::idComunidad, PreferenceKeys::idProvincia,
                                 PreferenceKeys::idSector};
        const QStringList nameKeys{PreferenceKeys::nombreComunidad, PreferenceKeys::nombreProvincia,
                                   PreferenceKeys::nombreSector};
        for (int i = 0; i < ids.size(); ++i)
            PreferenceStore::standard().setObject(ids.at(i), idKeys.at(i));
        for (int i = 0; i < names.size(); ++i)
            PreferenceStore::standard().setObject(names.at(i), nameKeys.at(i));
        NotificationCenter::defaultCenter().post(Notices::refreshNews);
        // Compared without waiting: the label must be right as soon as post() returns, before the
        // reload has been answered.
        QCOMPARE(news->framingLabel()->text(), expected);
        // The second load shows that the same notice also fetched the news again.
        QTRY_COMPARE(loaded->size(), 2);
    }

    // The month is in the language of the texts around it, whatever the machine's locale (C
    // here): the Spanish of the texts' own, or the language chosen.
    void datesFollowTheTexts_data()
    {
        QTest::addColumn<QString>("language"); // empty: no choice stored
        QTest::addColumn<QString>("shown");
        QTest::newRow("no choice") << QString() << u"ENE 07, 2018"_s;
        QTest::newRow("eu") << u"eu"_s << u"URT. 07, 2018"_s;
        QTest::newRow("en") << u"en"_s << u"JAN 07, 2018"_s;
        QTest::newRow("gl") << u"gl"_s << u"XAN. 07, 2018"_s;
        QTest::newRow("ca, without the preposition of a date's text") << u"ca"_s << u"GEN. 07, 2018"_s;
    }
    void datesFollowTheTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        // A null language leaves the key absent, which is the "no choice" row; storing an empty
        // text would be another case.
        if (!language.isEmpty())
            PreferenceStore::standard().setObject(language, PreferenceKeys::language);
        service.body = twoItems();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = news->newsTableView();
        // Row 0 is the full item, dated 2018-01-07, so from one language to the next just the
        // month's abbreviation changes.
        QCOMPARE(table->data(table->index(0), NewsViewController::DateRole).toString(), shown);
    }

    void rowTexts()
    {
        // An English table shows which texts go through the lookup and which do not.
        PreferenceStore::standard().setObject(u"en"_s, PreferenceKeys::language);
        service.body = twoItems();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = news->newsTableView();

        const auto role = [table](int row, int role) { return table->data(table->index(row), role); };
        QCOMPARE(role(0, NewsViewController::TitleRole).toString(), u"Golpes de calor en la obra"_s);
        QCOMPARE(role(0, NewsViewController::SummaryRole).toString(), u"Cómo prevenirlos"_s);
        // Compared with DateUtil's own result, so this line checks that the row goes through it
        // with the item's date; the spelling of the date is left to the date tables.
        QCOMPARE(role(0, NewsViewController::DateRole).toString(),
                 DateUtil::convertDate(u"2018-01-07T10:00:00"_s));
        // Without this the comparison above would also pass if both sides were empty.
        QVERIFY(!role(0, NewsViewController::DateRole).toString().isEmpty());
        QCOMPARE(role(0, NewsViewController::SourceRole).toString(), u"source: INSST"_s);
        QCOMPARE(role(0, NewsViewController::PictureRole).toUrl(), QUrl(u"http://127.0.0.1:1/media/a.png"_s));

        // Row 1 is the item with nothing but its id: a missing field must read as an empty text,
        // date or address.
        QCOMPARE(role(1, NewsViewController::TitleRole).toString(), QString());
        QCOMPARE(role(1, NewsViewController::SummaryRole).toString(), QString());
        QCOMPARE(role(1, NewsViewController::DateRole).toString(), QString());
        // In the same English table a row with a source reads "source: INSST", while a row without
        // one keeps the Spanish "fuente:".
        QCOMPARE(role(1, NewsViewController::SourceRole).toString(), u"fuente:"_s);
        QVERIFY(role(1, NewsViewController::PictureRole).toUrl().isEmpty());
        // The tester goes through the model's contract as it is constructed, and in this mode a
        // breach fails the test instead of only being logged.
        QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void pictureOnlyFromTheWeb_data()
    {
        QTest::addColumn<QString>("urlImagen");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("https") << u"https://example.org/a.png"_s << true;
        QTest::newRow("a local file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("data") << u"data:image/png;base64,AAAA"_s << false;
        QTest::newRow("not a URL") << u"foto de la obra"_s << false;
    }
    void pictureOnlyFromTheWeb()
    {
        QFETCH(QString, urlImagen);
        QFETCH(bool, fetched);
        // The item has no id, title or date, so the row must appear on the strength of the
        // picture's address alone.
        service.body = items({QJsonObject{{u"urlImagen"_s, urlImagen}}});
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = news->newsTableView();
        QCOMPARE(!table->data(table->index(0), NewsViewController::PictureRole).toUrl().isEmpty(), fetched);
    }

    // Rows that do not open must leave the list on top and isDetail() false. Rows that open go on
    // to check the way back and the load that follows it.
    void tapOpensTheBrowserAndComingBackKeepsTheRows_data()
    {
        QTest::addColumn<QString>("urlNoticia");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https page") << u"https://example.org/a"_s << true;
        QTest::newRow("http page") << u"http://example.org/a?b=c#d"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("data") << u"data:text/html,<b>x</b>"_s << false;
        QTest::newRow("not a URL") << u"la noticia"_s << false;
    }
    void tapOpensTheBrowserAndComingBackKeepsTheRows()
    {
        QFETCH(QString, urlNoticia);
        QFETCH(bool, opens);
        // The second item gives the list a size of 2, which is compared again after coming back.
        service.body = items({QJsonObject{{u"titulo"_s, u"A"_s}, {u"urlNoticia"_s, urlNoticia}},
                              QJsonObject{{u"titulo"_s, u"B"_s}}});
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        QSignalSpy deselected(news->newsTableView(), &TableView::rowDeselected);

        news->newsTableView()->selectRow(0);
        // The row is deselected at once whether or not the browser opens, so the same row can be
        // tapped again.
        QCOMPARE(deselected.size(), 1);
        auto *browser = qobject_cast<BrowserViewController *>(window->topLayer());
        // For a refused address the top layer is something other than a browser, and the cast
        // gives null.
        QCOMPARE(browser != nullptr, opens);
        QCOMPARE(news->isDetail(), opens);
        if (!opens)
            return;
        QCOMPARE(browser->url(), QUrl(urlNoticia));

        // Back from the browser: same rows, no request, no overlay.
        browser->close();
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(news->newArray().size(), 2);
        // The flag is set while the browser covers the list and is clear again once back, so it
        // covers one return: the next appearance loads as usual.
        QVERIFY(!news->isDetail());

        // The appearance after that loads again.
        tabs->selectItem(1);
        // Going to the other tab and back makes the screen appear anew, which is what starts the
        // second load.
        tabs->selectItem(0);
        // Looked at before the answer arrives: an appearance empties the list first, unlike the
        // refresh notice, which keeps the old rows until the new ones are there.
        QVERIFY(news->newArray().isEmpty());
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(service.server->requests().size(), 2);
    }

    // The notice reloads without emptying the list first.
    void refreshNoticeLoadsAgain()
    {
        service.body = twoItems();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        // Changed before the notice, so the first load gave two items and the second gives none.
        // The two sizes tell which answer the list is showing.
        service.body = "[]";
        NotificationCenter::defaultCenter().post(Notices::refreshNews);
        QCOMPARE(service.server->requests().size(), 1); // sent, not yet answered
        QCOMPARE(news->newArray().size(), 2);
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(news->newArray().size(), 0);
        // A load that ends with no items has to bring up the no-data label.
        QVERIFY(!news->notDataLabel()->isHidden());
    }

    // Saving the framing reloads twice: on the notice, then on the appearance after the pop.
    void savingTheFramingLoadsTwice()
    {
        MainStoryboard::install();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        news->filter();
        auto *navigation = news->navigationController();
        auto *filter = qobject_cast<FilterViewController *>(navigation->topViewController());
        QVERIFY(filter);
        QCOMPARE(service.server->requests().size(), 1); // pushing the framing screen loads nothing

        // Nothing was changed on the framing screen; reset() still saves, posts the notice and
        // pops the screen.
        filter->reset();
        QCOMPARE(navigation->topViewController(), news);
        QCOMPARE(service.server->requests().size(), 1); // both requests are on their way
        // One load from opening, one from the notice and one from the appearance after the pop
        // make three.
        QTRY_COMPARE(loaded->size(), 3);
        QCOMPARE(service.server->requests().size(), 3);
        // The last two loads overlap, and the overlay must be gone once both have ended.
        QVERIFY(!ProgressOverlay::shared().isShown());
        QCOMPARE(window->pendingAlertCount(), 0);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Spanish") << u"2018-01-07T10:00:00"_s << u"es_ES"_s << QByteArray("UTC")
                                 << u"ENE 07, 2018"_s;
        QTest::newRow("English") << u"2018-05-03T10:00:00"_s << u"en_US"_s << QByteArray("UTC")
                                 << u"MAY 03, 2018"_s;
        // The text is read as UTC. Madrid is two hours ahead in May, so 23:30 on the 3rd is 01:30
        // on the 4th.
        QTest::newRow("late UTC is the next day in Madrid")
            << u"2018-05-03T23:30:00"_s << u"es_ES"_s << QByteArray("Europe/Madrid") << u"MAY 04, 2018"_s;
        // New York is five hours behind in January, so 03:00 on the 7th is 22:00 on the 6th.
        QTest::newRow("early UTC is the day before in New York")
            << u"2018-01-07T03:00:00"_s << u"en_US"_s << QByteArray("America/New_York") << u"JAN 06, 2018"_s;
        QTest::newRow("Catalan") << u"2018-08-07T10:00:00"_s << u"ca_ES"_s << QByteArray("UTC")
                                 << u"AG. 07, 2018"_s;
        QTest::newRow("September in Spanish")
            << u"2026-09-15T08:00:00"_s << u"es_ES"_s << QByteArray("UTC") << u"SEPT 15, 2026"_s;
        // The device's zone is Madrid's while the rows run; its clocks skip 02:00-03:00 that day.
        QTest::newRow("UTC time in the hour the device's clocks skip")
            << u"2018-03-25T02:30:00"_s << u"es_ES"_s << QByteArray("UTC") << u"MAR 25, 2018"_s;
        // None of these has the exact form yyyy-MM-ddTHH:mm:ss with a real date, so each must give
        // an empty text: a date alone, a blank for the "T", 30 February, unpadded numbers, a zone
        // letter, milliseconds, a leading blank and a plain word.
        for (const char *bad :
             {"", "2018-01-07", "2018-01-07 10:00:00", "2018-02-30T10:00:00", "2018-1-7T10:00:00",
              "2018-01-07T10:00:00Z", "2018-01-07T10:00:00.000", " 2018-01-07T10:00:00", "ayer"})
            QTest::newRow(bad) << QString::fromLatin1(bad) << u"es_ES"_s << QByteArray("UTC") << QString();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        // Only the zone passed in may count, never the device's own.
        const QByteArray deviceZone = qgetenv("TZ");
        qputenv("TZ", "Europe/Madrid");
        // Makes the C library take up the new TZ; changing the variable alone is not sure to reach
        // code that has already read the zone.
        tzset();
        const QString actual = DateUtil::convertDate(text, QLocale(locale), QTimeZone(zone));
        // A null array means TZ was not set at all, which is not the same as set to an empty text,
        // so it is removed rather than written back.
        if (deviceZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", deviceZone);
        tzset();
        // Compared after the zone has been restored, because a failing comparison returns at once
        // and would leave later cases running in Madrid's zone.
        QCOMPARE(actual, shown);
    }

    // An address needs both an http or https scheme and a host.
    void browserUrlPolicy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://www.example.org/guia.pdf"_s << true;
        // Schemes do not depend on case, and QUrl turns them to lower case as it parses.
        QTest::newRow("http, upper-case scheme") << u"HTTP://example.org/"_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///home/user/.ssh/id_rsa"_s << false;
        QTest::newRow("data") << u"data:text/html,hola"_s << false;
        QTest::newRow("mailto") << u"mailto:prl@example.org"_s << false;
        // Parses with an https scheme and a path but with an empty host, so looking at the scheme
        // alone would let it through.
        QTest::newRow("no host") << u"https:///ruta"_s << false;
        QTest::newRow("relative") << u"/paginas/a.html"_s << false;
        QTest::newRow("words") << u"una noticia"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void browserUrlPolicy()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(BrowserViewController::webUrl(text).has_value(), opens);
    }

private:
    // What a case wants the first load to see, such as preferences or service.body, has to be set
    // before this call, since showing the window starts the load.
    void showScreen()
    {
        window.emplace();
        news = new NewsViewController;
        // A plain second screen, there so that a case can leave the news tab and come back.
        auto *other = new ViewController(u"FaqsPage"_s);
        tabs = new TabBarController;
        tabs->setViewControllers({new NavigationController(news), new NavigationController(other)});
        window->setRootViewController(tabs);
        // The spy is attached before the window is shown; attached later it could miss the first
        // load and the counts would be one short.
        loaded.emplace(news, &NewsViewController::newsLoaded);
        window->makeKeyAndVisible();
    }
    void tearDownScreen()
    {
        // Resetting an empty optional does nothing, so cases that never showed a screen can go
        // through here as well.
        loaded.reset();
        window.reset();
        // The overlay is shared by the whole process, so one left up by a load that was cut short
        // would still be there in the next case.
        ProgressOverlay::shared().hide();
    }

    ServiceFixture service;
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
    // Set by showScreen() and not cleared by tearDownScreen(), so this and tabs may be used only
    // after the case's own showScreen().
    NewsViewController *news = nullptr;
    TabBarController *tabs = nullptr;
};

QTEST_GUILESS_MAIN(NewsViewControllerTest)
#include "tst_newsviewcontroller.moc"

/*
 * Drives a picker page through a real window and navigation stack, checking the rows it lists, how
 * typing filters them and what a choice hands back. The usual path is to store JSON catalogs,
 * build a Stack, open a picker over the Opener, act on its search bar or table, then compare the
 * shown names and the recorded choices. Catalogs must be in the store before the picker is pushed,
 * because a picker that finds none asks the service for it. Each test, and each data row, starts
 * in a fresh home directory with reset preferences, so nothing stored by one reaches the next.
 */
#include "ServiceFixture.h"
#include "TestSupport.h"

#include "controllers/news/SearchViewController.h"
#include "controllers/news/SearchViewControllerDelegate.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/CatalogStore.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The three catch-all texts are compared letter for letter with the first row of a list, and
// searches match against them like any other name.
const QString allCommunities = u"*** Todas las comunidades ***"_s;
const QString allProvinces = u"*** Todas las provincias ***"_s;
const QString allSectors = u"*** Todos los sectores ***"_s;
// "Construcción" with the accent as a combining mark after the "o", as some sources send it.
const QString decomposedConstruccion = u"Construccio\u0301n"_s;

QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Six entries of which three become rows: 7, 13 and 5. The extra "capital" key does no harm, while
// an entry without a name, without an id, or with its id as text ("2") is dropped. The order is
// neither by id nor by name, so a picker that sorted its rows would fail.
QByteArray communitiesJson()
{
    return compact({
        QJsonObject{{u"idComunidad"_s, 7}, {u"comunidad"_s, u"Castilla y León"_s}},
        QJsonObject{{u"idComunidad"_s, 13}, {u"comunidad"_s, u"Comunidad de Madrid"_s}},
        QJsonObject{{u"idComunidad"_s, 5}, {u"comunidad"_s, u"Canarias"_s}, {u"capital"_s, u"-"_s}},
        QJsonObject{{u"idComunidad"_s, 9}},
        QJsonObject{{u"comunidad"_s, u"Sin identificador"_s}},
        QJsonObject{{u"idComunidad"_s, u"2"_s}, {u"comunidad"_s, u"Aragón"_s}},
    });
}

// Community 7 owns 5, 9 and 24, and community 13 owns only 28. The other entries with 13 in them
// must stay out of its list: 99 has no name, "Sin identificador" has no id, and 45 carries its
// community under the wrong key.
QByteArray provincesJson()
{
    return compact({
        QJsonObject{{u"id_Provincia"_s, 5}, {u"id_Comunidad"_s, 7}, {u"provincia"_s, u"Ávila"_s}},
        QJsonObject{{u"id_Provincia"_s, 28}, {u"id_Comunidad"_s, 13}, {u"provincia"_s, u"Madrid"_s}},
        QJsonObject{{u"id_Provincia"_s, 9}, {u"id_Comunidad"_s, 7}, {u"provincia"_s, u"Burgos"_s}},
        QJsonObject{{u"id_Provincia"_s, 24}, {u"id_Comunidad"_s, 7}, {u"provincia"_s, u"León"_s}},
        QJsonObject{{u"id_Provincia"_s, 99}, {u"id_Comunidad"_s, 13}},
        QJsonObject{{u"id_Comunidad"_s, 13}, {u"provincia"_s, u"Sin identificador"_s}},
        QJsonObject{{u"id_Provincia"_s, 40}, {u"provincia"_s, u"Segovia"_s}},
        // The community's spelling of the key is not the province's: this one belongs nowhere.
        QJsonObject{{u"id_Provincia"_s, 45}, {u"idComunidad"_s, 13}, {u"provincia"_s, u"Toledo"_s}},
    });
}

// The first name is stored decomposed and is expected back in the same form, since QString
// comparison goes by code units and would tell a normalised copy apart.
QByteArray sectorsJson()
{
    return compact({
        QJsonObject{{u"idSector"_s, 1}, {u"sector"_s, decomposedConstruccion}},
        QJsonObject{{u"idSector"_s, 2}, {u"sector"_s, u"Industria química"_s}},
        QJsonObject{{u"idSector"_s, 3}, {u"sector"_s, u"Sanidad"_s}},
    });
}

// Call this before opening a picker. It fills all three lists, so the tests that use it can open
// any kind without a request to the service.
void storeCatalogs()
{
    CatalogStore &store = CatalogStore::standard();
    store.store(PreferenceKeys::comunidad, communitiesJson());
    store.store(PreferenceKeys::provincia, provincesJson());
    store.store(PreferenceKeys::sector, sectorsJson());
}

// The opener: writes down every choice as "type|id|name".
class Opener : public ViewController, public SearchViewControllerDelegate
{
public:
    Opener() : ViewController(u"Page"_s) {}
    void didSelectItem(const QString &type, qint64 id, const QString &name) override
    {
        // Appending rather than overwriting makes a choice delivered twice visible as two entries.
        // Choosing Madrid among the communities gives "comunidad|13|Comunidad de Madrid".
        choices.append(type + u'|' + QString::number(id) + u'|' + name);
    }
    QStringList choices;
};

// A tab's stack as the framing screen sees it: a root, the opener on it, and the picker pushed
// over the opener.
class Stack
{
public:
    // The opener's member initialiser has already run when this body starts, so the push finds a
    // live object. With the root below it, the stack holds two controllers before any picker is
    // opened.
    Stack() : navigation(new NavigationController(new ViewController(u"Page"_s)))
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        navigation->pushViewController(opener, false);
    }

    // Opens a picker of the given kind and returns it already on top. The idType only narrows
    // provinces to one community; the other kinds list the same rows whatever it is.
    SearchViewController *open(const QString &type, qint64 idType = 0, bool isAll = true,
                               bool withDelegate = true)
    {
        auto *picker = new SearchViewController;
        // Everything is set before the push, because the list is filled as the page appears: the
        // tests read the rows straight after this method returns.
        picker->setType(type);
        picker->setIdType(idType);
        picker->setIsAll(isAll);
        if (withDelegate)
            picker->setDelegate(opener);
        navigation->pushViewController(picker, false);
        return picker;
    }

    AppWindow window;
    NavigationController *navigation;
    Opener *opener = new Opener;
};

// What the page shows: the name of each row, as the table hands the rows out.
QStringList shownNames(SearchViewController *picker)
{
    // The table is itself an item model, so its rows are read without any view. After a search
    // rowCount() covers the matching rows only, and row numbers count within those.
    TableView *table = picker->itemsTableView();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->data(table->index(row), SearchViewController::NameRole).toString());
    return names;
}

void search(SearchViewController *picker, const QString &text)
{
    // Hands over the whole new text of the field, not one more letter, so searching "madx" and
    // then "ma" is the same as deleting two characters.
    picker->searchBar()->userEditedText(text);
}

} // namespace

class SearchViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    // Qt Test runs this before each data row as well as before each plain test function, and
    // cleanup() after each of them.
    void init()
    {
        // The home goes up before the preferences are reset, and cleanup() works in the opposite
        // order, so both resets happen while the isolated home is in place.
        home.emplace();
        PreferenceStore::resetStandard();
        // A picker over a catalog never stored asks the service for it: here nobody answers.
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = QUrl(u"http://127.0.0.1:9/api/"_s);
        AppSettings::setCurrent(settings);
    }
    void cleanup()
    {
        PreferenceStore::resetStandard();
        home.reset();
        // This comes last so that it also covers what was logged while the test's local Stack was
        // destroyed and the home removed.
        QUELVORA_NO_WARNINGS();
    }

    void rowsFollowTheKindOfList_data()
    {
        QTest::addColumn<QString>("type");
        // Data rows have to write qint64(0) and not 0, since Qt Test insists that a value has
        // exactly the type of its column.
        QTest::addColumn<qint64>("idType");
        QTest::addColumn<bool>("isAll");
        QTest::addColumn<QString>("title");
        // "id|name" of each row, in order.
        QTest::addColumn<QStringList>("rows");

        const QStringList communities{u"7|Castilla y León"_s, u"13|Comunidad de Madrid"_s, u"5|Canarias"_s};
        // The catch-all row goes first and has id 0; the catalog's own rows follow in stored
        // order.
        QTest::newRow("communities with the catch-all row")
            << u"comunidad"_s << qint64(0) << true << u"Comunidades"_s
            << (QStringList{u"0|"_s + allCommunities} + communities);
        QTest::newRow("communities without it")
            << u"comunidad"_s << qint64(0) << false << u"Comunidades"_s << communities;
        QTest::newRow("provinces of one community") << u"provincia"_s << qint64(13) << true << u"Provincias"_s
                                                    << QStringList{u"0|"_s + allProvinces, u"28|Madrid"_s};
        QTest::newRow("provinces keep the catch-all row whatever isAll says")
            << u"provincia"_s << qint64(7) << false << u"Provincias"_s
            << QStringList{u"0|"_s + allProvinces, u"5|Ávila"_s, u"9|Burgos"_s, u"24|León"_s};
        // Community 5 exists in the catalog, but no province names it, so only the catch-all row
        // is left.
        QTest::newRow("a community without provinces")
            << u"provincia"_s << qint64(5) << true << u"Provincias"_s << QStringList{u"0|"_s + allProvinces};
        // Segovia has no community key at all. Were the missing number read as 0, it would show up
        // here, where the community asked for is 0.
        QTest::newRow("a province without its community is in no list")
            << u"provincia"_s << qint64(0) << true << u"Provincias"_s << QStringList{u"0|"_s + allProvinces};
        QTest::newRow("sectors keep the catch-all row whatever isAll says")
            << u"sector"_s << qint64(0) << false << u"Sectores"_s
            << QStringList{u"0|"_s + allSectors, u"1|"_s + decomposedConstruccion, u"2|Industria química"_s,
                           u"3|Sanidad"_s};
        // A kind the picker doesn't know gives an empty title and no rows, not even the catch-all
        // one, although isAll is true.
        QTest::newRow("an unknown kind")
            << u"publicacion"_s << qint64(0) << true << QString() << QStringList();
        QTest::newRow("no kind") << QString() << qint64(0) << true << QString() << QStringList();
    }
    void rowsFollowTheKindOfList()
    {
        QFETCH(QString, type);
        QFETCH(qint64, idType);
        QFETCH(bool, isAll);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        storeCatalogs();

        Stack stack;
        SearchViewController *picker = stack.open(type, idType, isAll);
        QCOMPARE(picker->titleLabel()->text(), title);
        QCOMPARE(picker->title(), title);
        QCOMPARE(picker->notResultLabel()->text(), u"Ningún Resultado"_s);
        QCOMPARE(picker->searchBar()->placeholder(), u"Buscar"_s);
        QCOMPARE(picker->searchBar()->text(), QString());
        QVERIFY(picker->itemsTableView()->dismissesKeyboardOnDrag());
        // The "no results" view stays hidden even for the kinds with no rows at all: it belongs to
        // a search that finds nothing, not to an empty list.
        QVERIFY(picker->notDataView()->isHidden());

        QStringList names;
        // Cuts the id off the expected row: "28|Madrid" becomes "Madrid".
        for (const QString &row : rows)
            names.append(row.section(u'|', 1));
        QCOMPARE(shownNames(picker), names);
        TableView *table = picker->itemsTableView();
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(table->data(table->index(row), SearchViewController::RowHeightRole).toReal(), 60.0);

        // Takes this first picker off the stack, so that those opened below sit directly on the
        // opener.
        picker->back();
        QCOMPARE(stack.navigation->topViewController(), stack.opener);

        // What each row hands back, through a picker of its own, since a choice closes the picker.
        QStringList choices;
        for (int row = 0; row < rows.size(); ++row) {
            stack.open(type, idType, isAll)->itemsTableView()->selectRow(row);
            QCOMPARE(stack.navigation->topViewController(), stack.opener);
        }
        // The type handed back is the one the picker was given, so "28|Madrid" is expected as
        // "provincia|28|Madrid". The catch-all row is reported like the rest, with id 0 and its
        // full text.
        for (const QString &row : rows)
            choices.append(type + u'|' + row);
        QCOMPARE(stack.opener->choices, choices);
    }

    void unusableCatalogsLeaveOnlyTheCatchAllRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("isAll");
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::addColumn<QStringList>("names");

        QTest::newRow("communities never fetched")
            << u"comunidad"_s << true << QVariant() << QStringList{allCommunities};
        QTest::newRow("communities never fetched, no catch-all row")
            << u"comunidad"_s << false << QVariant() << QStringList();
        QTest::newRow("bytes of an object")
            << u"sector"_s << true << QVariant(QByteArray(R"({"idSector":3,"sector":"Sanidad"})"))
            << QStringList{allSectors};
        QTest::newRow("bytes that are not JSON")
            << u"sector"_s << true << QVariant(QByteArray("[{\"idSector\":3,")) << QStringList{allSectors};
        // A QVariant holding an empty QByteArray is still valid, so this row does store something,
        // unlike the rows with a plain QVariant().
        QTest::newRow("empty bytes") << u"sector"_s << true << QVariant(QByteArray())
                                     << QStringList{allSectors};
        QTest::newRow("an array of numbers")
            << u"provincia"_s << true << QVariant(QByteArray("[13,28]")) << QStringList{allProvinces};
        QTest::newRow("an empty array")
            << u"comunidad"_s << false << QVariant(QByteArray("[]")) << QStringList();
        // Left by the first launch, or by an older version that kept catalogs there: the
        // preference store's value under the catalog's name is no catalog.
        QTest::newRow("the empty text of the first launch in the preferences")
            << u"provincia"_s << true << QVariant(QString()) << QStringList{allProvinces};
        // The bytes are a good catalog in the wrong store. Getting only the catch-all row shows
        // that the picker doesn't fall back to the preferences.
        QTest::newRow("a catalog in the preferences")
            << u"comunidad"_s << true << QVariant(communitiesJson()) << QStringList{allCommunities};
    }
    void unusableCatalogsLeaveOnlyTheCatchAllRow()
    {
        QFETCH(QString, type);
        QFETCH(bool, isAll);
        QFETCH(QVariant, stored);
        QFETCH(QStringList, names);
        // The row's tag decides which store is written, so a row meant for the preferences must
        // keep a tag ending in these words. The two calls also take key and value in opposite
        // order.
        if (QByteArrayView(QTest::currentDataTag()).endsWith("in the preferences"))
            PreferenceStore::standard().setValue(stored, type);
        else if (stored.isValid())
            CatalogStore::standard().store(type, stored.toByteArray());

        Stack stack;
        // The 13 matters only to the province rows, which need a community to list.
        SearchViewController *picker = stack.open(type, 13, isAll);
        QCOMPARE(shownNames(picker), names);
        QVERIFY(picker->notDataView()->isHidden());
    }

    // A catalog never stored (a first start without network) is asked for once, when the picker
    // opens: a failure says why with a way to try again, and what comes is stored and listed.
    void aMissingCatalogIsAskedFor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("catalog");
        // The first name must be the catch-all row, because the test takes it alone as what is
        // shown while the catalog is missing.
        QTest::addColumn<QStringList>("names");
        QTest::newRow("communities") << u"comunidad"_s << QByteArray("/api/comunidades?skip=0&limit=999999")
                                     << communitiesJson()
                                     << QStringList{allCommunities, u"Castilla y León"_s,
                                                    u"Comunidad de Madrid"_s, u"Canarias"_s};
        QTest::newRow("provinces") << u"provincia"_s << QByteArray("/api/provincias?skip=0&limit=999999")
                                   << provincesJson() << QStringList{allProvinces, u"Madrid"_s};
        QTest::newRow("sectors") << u"sector"_s << QByteArray("/api/sectores?skip=0&limit=999999")
                                 << sectorsJson()
                                 << QStringList{allSectors, decomposedConstruccion, u"Industria química"_s,
                                                u"Sanidad"_s};
    }
    void aMissingCatalogIsAskedFor()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, catalog);
        QFETCH(QStringList, names);
        // The service has to be up, with its failing answer chosen, before the picker is opened,
        // since opening is what sends the request.
        ServiceFixture service;
        QVERIFY(service.setUp());
        service.status = 503;
        service.body = "";

        Stack stack;
        SearchViewController *picker = stack.open(type, 13);
        // Checked without waiting: the overlay goes up as the picker opens, before any reply can
        // be handled.
        QVERIFY(ProgressOverlay::shared().isShownFor(picker));
        QTRY_VERIFY(picker->listStatus()->isFailed());
        QVERIFY(!ProgressOverlay::shared().isShown());
        // One request after the failure means that the picker doesn't try again by itself; only
        // retry() below sends the second.
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(service.server->requests().first().target, target);
        QCOMPARE(picker->listStatus()->reason(), u"El servicio ha devuelto un error."_s);
        // Keeps the first expected name alone, so a failed provinces list shows just the catch-all
        // row.
        QCOMPARE(shownNames(picker), names.mid(0, 1));
        // Nothing raises an alert: the words in place of the list say it.
        QCOMPARE(stack.window.pendingAlertCount(), 0);

        // The answer is changed before retry(), so the second request is the one that gets the
        // catalog.
        service.status = 200;
        service.body = catalog;
        picker->listStatus()->retry();
        QTRY_COMPARE(shownNames(picker), names);
        QCOMPARE(service.server->requests().size(), 2);
        QVERIFY(!picker->listStatus()->isFailed());
        // The reply is stored byte for byte, including entries that never become rows. Unusable
        // entries are left out when the list is built, not when the catalog is saved.
        QCOMPARE(CatalogStore::standard().bytes(type), catalog);

        // Stored now: the next picker lists it without asking.
        stack.navigation->popViewController(false);
        QCOMPARE(shownNames(stack.open(type, 13)), names);
        // The total is still the two requests from before, so this picker was filled from the
        // store.
        QCOMPARE(service.server->requests().size(), 2);
        service.tearDown();
    }

    // Together these rows fix the matching rule: a piece found anywhere in the name, ignoring case
    // but not accents, with composed and decomposed letters taken as equal.
    void searchKeepsTheMatchingRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("idType");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("the catch-all row by its own words")
            << u"comunidad"_s << qint64(0) << u"todas"_s << QStringList{allCommunities};
        QTest::newRow("the same in capitals")
            << u"comunidad"_s << qint64(0) << u"TODAS"_s << QStringList{allCommunities};
        // The catch-all text contains "comunidades", so it matches along with Madrid and keeps its
        // place at the top.
        QTest::newRow("the catch-all row among the others, in list order")
            << u"comunidad"_s << qint64(0) << u"comunidad"_s
            << QStringList{allCommunities, u"Comunidad de Madrid"_s};
        QTest::newRow("capitals with an accent")
            << u"comunidad"_s << qint64(0) << u"Y LEÓN"_s << QStringList{u"Castilla y León"_s};
        // The catch-all row matches through "Todas" and Burgos through its last "o". León has only
        // "ó", and Ávila has no "o" at all.
        QTest::newRow("anywhere in the name, and o is not ó")
            << u"provincia"_s << qint64(7) << u"o"_s << QStringList{allProvinces, u"Burgos"_s};
        QTest::newRow("an accent left out does not match")
            << u"provincia"_s << qint64(7) << u"avila"_s << QStringList();
        QTest::newRow("an accent typed matches")
            << u"provincia"_s << qint64(7) << u"ávila"_s << QStringList{u"Ávila"_s};
        QTest::newRow("a decomposed query finds a precomposed name")
            << u"provincia"_s << qint64(7) << u"A\u0301vila"_s << QStringList{u"Ávila"_s};
        // Only the comparison evens out the two spellings; the row found still shows the
        // decomposed name from the catalog.
        QTest::newRow("a precomposed query finds a decomposed name")
            << u"sector"_s << qint64(0) << u"construcción"_s << QStringList{decomposedConstruccion};
        // Typed as is: trimmed, these would be "a" (two more rows) and the empty query (all).
        QTest::newRow("a trailing space counts")
            << u"sector"_s << qint64(0) << u"a "_s << QStringList{u"Industria química"_s};
        // A space is looked for like any letter. Two of the four names contain one, and the
        // single-word names drop out.
        QTest::newRow("a lone space is a query")
            << u"sector"_s << qint64(0) << u" "_s << QStringList{allSectors, u"Industria química"_s};
        QTest::newRow("no match") << u"comunidad"_s << qint64(0) << u"xyz"_s << QStringList();
    }
    void searchKeepsTheMatchingRows()
    {
        QFETCH(QString, type);
        QFETCH(qint64, idType);
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        storeCatalogs();

        Stack stack;
        SearchViewController *picker = stack.open(type, idType);
        // Created before the search so that it watches the rows being removed; any inconsistency
        // in the model's signals or indexes then fails this test.
        QAbstractItemModelTester tester(picker->itemsTableView(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        search(picker, query);
        QCOMPARE(shownNames(picker), names);
        // The "no results" view must be visible exactly when the search leaves no rows.
        QCOMPARE(picker->notDataView()->isHidden(), !names.isEmpty());
    }

    void searchStartsFromTheFullListEveryTime()
    {
        storeCatalogs();
        Stack stack;
        SearchViewController *picker = stack.open(u"comunidad"_s);
        // Keystrokes remove and insert rows; the list never starts over.
        QSignalSpy reset(picker->itemsTableView(), &QAbstractItemModel::modelReset);
        // Both spies start after the picker is open, so the first filling of the list isn't
        // counted.
        QSignalSpy removed(picker->itemsTableView(), &QAbstractItemModel::rowsRemoved);
        const QStringList everything = shownNames(picker);
        // The catch-all row plus the three usable communities.
        QCOMPARE(everything.size(), 4);

        search(picker, u"madx"_s);
        QCOMPARE(shownNames(picker), QStringList());
        QVERIFY(!picker->notDataView()->isHidden());

        // A shorter query finds rows the longer one had dropped.
        search(picker, u"ma"_s);
        QCOMPARE(shownNames(picker), (QStringList{u"Comunidad de Madrid"_s}));
        QVERIFY(picker->notDataView()->isHidden());
        // Neither of these rows was left by "ma", so each query has to be matched against the
        // whole catalog and not against the rows still on screen.
        search(picker, u"ca"_s);
        QCOMPARE(shownNames(picker), (QStringList{u"Castilla y León"_s, u"Canarias"_s}));

        search(picker, u"zz"_s);
        QVERIFY(!picker->notDataView()->isHidden());
        // An empty query matches everything, which also hides the "no results" view again.
        search(picker, QString());
        QCOMPARE(shownNames(picker), everything);
        QVERIFY(picker->notDataView()->isHidden());
        QCOMPARE(reset.size(), 0);
        QVERIFY(!removed.isEmpty());
    }

    void cancelBringsBackEveryRow()
    {
        storeCatalogs();
        Stack stack;
        SearchViewController *picker = stack.open(u"sector"_s);
        const QStringList everything = shownNames(picker);
        // Start from a search that finds nothing, so that cancelling has both the rows to bring
        // back and the "no results" view to hide.
        search(picker, u"xyz"_s);
        QVERIFY(!picker->notDataView()->isHidden());

        picker->searchBar()->userPressedCancel();
        QCOMPARE(picker->searchBar()->text(), QString());
        QVERIFY(!picker->searchBar()->isFirstResponder());
        QVERIFY(picker->notDataView()->isHidden());
        QCOMPARE(shownNames(picker), everything);
    }

    void theSearchKeyOnlyHidesTheKeyboard()
    {
        storeCatalogs();
        Stack stack;
        SearchViewController *picker = stack.open(u"comunidad"_s);
        search(picker, u"madrid"_s);
        // The filter already ran on the edit. This key gives up the focus and leaves the text and
        // the rows as they were, unlike cancel.
        picker->searchBar()->userPressedSearch();
        QVERIFY(!picker->searchBar()->isFirstResponder());
        QCOMPARE(picker->searchBar()->text(), u"madrid"_s);
        QCOMPARE(shownNames(picker), (QStringList{u"Comunidad de Madrid"_s}));
    }

    void theKeyboardIsUpOnEveryAppearance()
    {
        storeCatalogs();
        Stack stack;
        // Built by hand and not with open(), because the state before the push has to be set and
        // checked too.
        auto *picker = new SearchViewController;
        picker->setType(u"comunidad"_s);
        // Turned on first so that finding it off after the push proves that appearing hides it.
        picker->searchBar()->setShowsCancelButton(true);
        QVERIFY(!picker->searchBar()->isFirstResponder());
        stack.navigation->pushViewController(picker, false);
        QVERIFY(picker->searchBar()->isFirstResponder());
        QVERIFY(!picker->searchBar()->showsCancelButton());

        picker->searchBar()->setShowsCancelButton(true);
        // Losing the focus hides the cancel button as well, without the page leaving the screen.
        picker->searchBar()->userFocusChanged(false);
        QVERIFY(!picker->searchBar()->showsCancelButton());

        // Covering the picker with another page takes the keyboard away, and uncovering it must
        // bring it back: the focus is taken on each appearance, not only the first.
        stack.navigation->pushViewController(new ViewController(u"Page"_s), false);
        QVERIFY(!picker->searchBar()->isFirstResponder());
        stack.navigation->popViewController(false);
        QCOMPARE(stack.navigation->topViewController(), picker);
        QVERIFY(picker->searchBar()->isFirstResponder());
    }

    void aChoiceDuringASearchIsTheRowShown()
    {
        storeCatalogs();
        Stack stack;
        // A QPointer turns null when the picker is destroyed, which the last line of the test
        // waits for.
        QPointer<SearchViewController> picker = stack.open(u"comunidad"_s);
        search(picker, u"madrid"_s);
        // Row 0 of the filtered list is Madrid, id 13, whereas row 0 of the full list is the
        // catch-all with id 0. The choice must be looked up among the rows shown.
        picker->itemsTableView()->selectRow(0);
        QCOMPARE(stack.opener->choices, (QStringList{u"comunidad|13|Comunidad de Madrid"_s}));
        QCOMPARE(stack.navigation->topViewController(), stack.opener);

        // A second tap that lands while the picker is leaving changes nothing.
        picker->itemsTableView()->selectRow(0);
        QCOMPARE(stack.opener->choices.size(), 1);
        QCOMPARE(stack.navigation->topViewController(), stack.opener);
        // The picker outlives its removal from the stack and is destroyed later from the event
        // loop, which this wait keeps running.
        QTRY_VERIFY(!picker);
    }

    void aChoiceWithoutDelegateOnlyCloses()
    {
        storeCatalogs();
        Stack stack;
        // The last argument leaves the delegate unset, so the opener has nothing to record even
        // though a real row is chosen below.
        QPointer<SearchViewController> picker = stack.open(u"sector"_s, 0, true, false);
        picker->itemsTableView()->selectRow(1);
        QVERIFY(stack.opener->choices.isEmpty());
        QCOMPARE(stack.navigation->topViewController(), stack.opener);
        QTRY_VERIFY(!picker);
    }

    void backClosesWithoutAChoice()
    {
        storeCatalogs();
        Stack stack;
        QPointer<SearchViewController> picker = stack.open(u"provincia"_s, 13);
        search(picker, u"mad"_s);
        picker->back();
        QCOMPARE(stack.navigation->topViewController(), stack.opener);
        // Going back again from a picker that has already left must not take the opener off too:
        // the stack keeps its two controllers, the root and the opener.
        picker->back();
        QCOMPARE(stack.navigation->viewControllers().size(), 2);
        QVERIFY(stack.opener->choices.isEmpty());
        QTRY_VERIFY(!picker);
    }

private:
    // Optional so that init() can build a new home and cleanup() can destroy it for each test,
    // while the test object itself lives through the whole run.
    std::optional<TestSupport::IsolatedHome> home;
};

// Runs on QCoreApplication, so no display is needed, yet there is an event loop for the waiting
// checks. The moc include after it is required because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(SearchViewControllerTest)
#include "tst_searchviewcontroller.moc"

/*
 * Checks the framing screen, where community, province and sector are chosen for the news: what it
 * shows on opening, how picks change its working copy, when a picker opens, and what saving or
 * going back does to the stored preferences. A case fills the preference store, opens the screen
 * through a Stage, acts on it and compares the six texts of the working copy and the three field
 * texts. Whether something was saved is judged from a copy of the preference file, not from the
 * store the screen writes to. Each case runs in its own isolated home, so nothing saved carries
 * over.
 */
#include "TestSupport.h"

#include "app/MainStoryboard.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/CatalogStore.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the store holds before the screen opens; a key left out is absent.
using Saved = QMap<QString, QString>;

// The arguments of one didSelectItem() call. The catch-all row of a kind is passed with id 0.
struct Pick
{
    QString type;
    qint64 id = 0;
    QString name;
};
using Picks = QList<Pick>;

// The working copy and the six preference keys, in one order: ids, then names.
const QStringList kFramingKeys{PreferenceKeys::idComunidad,     PreferenceKeys::idProvincia,
                               PreferenceKeys::idSector,        PreferenceKeys::nombreComunidad,
                               PreferenceKeys::nombreProvincia, PreferenceKeys::nombreSector};

const QString kAllComunidades = u"Todas las comunidades"_s;
const QString kAllProvincias = u"Todas las provincias"_s;
// With no sector chosen the field has two wordings: this one when the screen opens, and the next
// one once the catch-all has been picked. A case has to expect the one that fits the way it got
// there.
const QString kAllSectoresAtOpen = u"Todos los sectores"_s;
const QString kAllSectoresPicked = u"Todas los sectores"_s;

const QString kMadrid = u"Comunidad de Madrid"_s;
const QString kNavarra = u"Comunidad Foral de Navarra"_s;
const QString kProvinciaMadrid = u"Madrid"_s;
const QString kTenerife = u"Santa Cruz de Tenerife"_s;
const QString kConstruccion = u"Construcción"_s;
const QString kIndustria = u"Industria manufacturera"_s;
const QString kFarAway = u"Comunidad de identificador largo"_s;
// The number is 2^32 + 13, so cut to 32 bits it would become 13, Madrid's id, and show up as a
// wrong choice rather than as an error.
constexpr qint64 kFarAwayId = 4294967309; // needs more than 32 bits

// Fills all six keys, empty texts included. That is not equal to a Saved that leaves the keys out,
// and the comparisons with the file tell the two apart.
Saved framing(const QString &idComunidad, const QString &idProvincia, const QString &idSector,
              const QString &nombreComunidad, const QString &nombreProvincia, const QString &nombreSector)
{
    // Must keep the order of kFramingKeys, since the loop below pairs the two lists by position.
    const QStringList values{idComunidad,     idProvincia,     idSector,
                             nombreComunidad, nombreProvincia, nombreSector};
    Saved saved;
    for (int i = 0; i < kFramingKeys.size(); ++i)
        saved.insert(kFramingKeys.at(i), values.at(i));
    return saved;
}

// Madrid, its province and a sector: the usual starting point of the choice cases.
Saved madridFraming()
{
    return framing(u"13"_s, u"28"_s, u"5"_s, kMadrid, kProvinciaMadrid, kConstruccion);
}

// Adds and overwrites but never removes: a key missing from saved keeps whatever it held.
void store(const Saved &saved)
{
    PreferenceStore &preferences = PreferenceStore::standard();
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        preferences.setObject(it.value(), it.key());
    // Writes the values out, so that readBackFromFile() finds them on disk.
    preferences.synchronize();
}

// The framing keys as they are on disk; an absent key is left out. Stores on one path in one
// process share their unsaved changes, so the file is read through a copy of its own.
Saved readBackFromFile()
{
    // No file yet counts as nothing saved and equals Saved{}.
    if (!QFile::exists(PreferenceStore::standardFilePath()))
        return {};
    // The directory and the copy in it are deleted on return; the reader is declared later and so
    // is destroyed first.
    const QTemporaryDir dir;
    const QString copy = dir.filePath(u"copy.ini"_s);
    // The made-up key matches no expected map, so a failed copy fails the comparison instead of
    // passing for an empty store.
    if (!QFile::copy(PreferenceStore::standardFilePath(), copy))
        return {{u"<unreadable file>"_s, {}}};
    const PreferenceStore reader(copy);
    Saved saved;
    for (const QString &key : kFramingKeys) {
        // A key that is present but does not read as text gets a marker, so it cannot be mistaken
        // for an absent one.
        if (const auto text = reader.stringForKey(key))
            saved.insert(key, *text);
        else if (reader.contains(key))
            saved.insert(key, u"<not a text>"_s);
    }
    return saved;
}

void storeCatalog(const QString &key, const QJsonArray &records)
{
    CatalogStore::standard().store(key, QJsonDocument(records).toJson(QJsonDocument::Compact));
}

// Small catalogs with two provinces of Madrid, so a province list shows whose provinces it has.
void storeCatalogs()
{
    storeCatalog(PreferenceKeys::comunidad,
                 {QJsonObject{{u"idComunidad"_s, 13}, {u"comunidad"_s, kMadrid}},
                  QJsonObject{{u"idComunidad"_s, 15}, {u"comunidad"_s, kNavarra}},
                  QJsonObject{{u"idComunidad"_s, kFarAwayId}, {u"comunidad"_s, kFarAway}}});
    // Community 13 has provinces 28 and 90, community 15 has 31, and the long id has 38. A list
    // filtered by the wrong community therefore shows other names.
    storeCatalog(
        PreferenceKeys::provincia,
        {QJsonObject{{u"id_Provincia"_s, 28}, {u"id_Comunidad"_s, 13}, {u"provincia"_s, kProvinciaMadrid}},
         QJsonObject{{u"id_Provincia"_s, 31}, {u"id_Comunidad"_s, 15}, {u"provincia"_s, u"Navarra"_s}},
         QJsonObject{{u"id_Provincia"_s, 38}, {u"id_Comunidad"_s, kFarAwayId}, {u"provincia"_s, kTenerife}},
         QJsonObject{
             {u"id_Provincia"_s, 90}, {u"id_Comunidad"_s, 13}, {u"provincia"_s, u"Alcalá (ficticia)"_s}}});
    storeCatalog(PreferenceKeys::sector, {QJsonObject{{u"idSector"_s, 5}, {u"sector"_s, kConstruccion}},
                                          QJsonObject{{u"idSector"_s, 9}, {u"sector"_s, kIndustria}}});
    PreferenceStore::standard().synchronize();
}

// Texts in row order as the table gives them, with the catch-all row included.
QStringList rowNames(SearchViewController *picker)
{
    TableView *table = picker->itemsTableView();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->data(table->index(row), SearchViewController::NameRole).toString());
    return names;
}

// The same order as kFramingKeys, so an expected copy reads like a saved framing.
QStringList workingCopy(const FilterViewController *screen)
{
    return {screen->idComunidad(),     screen->idProvincia(),     screen->idSector(),
            screen->nombreComunidad(), screen->nombreProvincia(), screen->nombreSector()};
}

QStringList fieldTexts(const FilterViewController *screen)
{
    return {screen->comunidadTextField()->text(), screen->provinciaTextField()->text(),
            screen->sectorTextField()->text()};
}

// The news tab as the app has it: a navigation stack in a shown window whose root (a stand-in
// for the news list) opens the framing screen through the segue.
class Stage
{
public:
    Stage() : navigation(new NavigationController(new ViewController(u"RootPage"_s)))
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    // Starts from the root, so it can be called again once an earlier screen has been popped.
    // Gives null if the framing screen did not end up on top, which the callers check first.
    FilterViewController *open()
    {
        navigation->rootViewController()->performSegue(u"Filter"_s, navigation->rootViewController());
        return qobject_cast<FilterViewController *>(navigation->topViewController());
    }

    AppWindow window;
    // Handed to the window as its root; this class does not delete it.
    NavigationController *navigation;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises one of Qt's own templates,
// which has to be done at global scope.
Q_DECLARE_METATYPE(Pick)

class FilterViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        MainStoryboard::install();
    }
    // The new home comes first, so the store dropped afterwards is next opened inside it.
    void init()
    {
        m_home = std::make_unique<TestSupport::IsolatedHome>();
        PreferenceStore::resetStandard();
    }
    // The reverse of init(): the store is let go while its home still exists. Warnings are checked
    // last so that those from this step count.
    void cleanup()
    {
        PreferenceStore::resetStandard();
        m_home.reset();
        QUELVORA_NO_WARNINGS();
    }

    void textsAtOpen();
    void fieldsAtOpen_data();
    void fieldsAtOpen();
    void choices_data();
    void choices();
    void provinceNeedsACommunity_data();
    void provinceNeedsACommunity();
    void pickerButtons_data();
    void pickerButtons();
    void resetSavesNotifiesAndCloses_data();
    void resetSavesNotifiesAndCloses();
    void savingTwiceNotifiesTwice();
    void backDropsTheEdits();

private:
    std::unique_ptr<TestSupport::IsolatedHome> m_home;
};

void FilterViewControllerTest::textsAtOpen()
{
    Stage stage;
    FilterViewController *screen = stage.open();
    QVERIFY(screen);
    QCOMPARE(screen->pageName(), u"FilterPage"_s);

    QCOMPARE(screen->title(), u"Ajustes noticias"_s);
    QCOMPARE(screen->titleLabel()->text(), u"Ajustes noticias"_s);
    QCOMPARE(screen->subtitleLabel()->text(), u"Ajusta las noticias en función de tu encuadre"_s);
    QCOMPARE(screen->comunidadLabel()->text(), u"Comunidad:"_s);
    QCOMPARE(screen->provinciaLabel()->text(), u"Provincia:"_s);
    QCOMPARE(screen->sectorLabel()->text(), u"Sector:"_s);
    QCOMPARE(screen->resetLabel()->text(),
             u"Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre"_s);
    QCOMPARE(screen->resetButton()->title(), u"Resetear noticias"_s);

    // Centred, 5 points between lines, the font's own line height.
    Label *reset = screen->resetLabel();
    QVERIFY(reset->hasParagraphStyle());
    QCOMPARE(reset->alignment(), int(Label::AlignCenter));
    QCOMPARE(reset->lineSpacing(), 5.0);
    QCOMPARE(reset->lineHeightMultiple(), 0.0);
    // Checked on a second label so that a paragraph style given to every label would be noticed.
    QVERIFY(!screen->subtitleLabel()->hasParagraphStyle());
}

void FilterViewControllerTest::fieldsAtOpen_data()
{
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<QStringList>("expectedCopy");
    QTest::addColumn<QStringList>("expectedFields");

    // Six empty texts, one for each entry of the working copy.
    const QStringList empty{{}, {}, {}, {}, {}, {}};
    const QStringList allFields{kAllComunidades, kAllProvincias, kAllSectoresAtOpen};

    // Absent keys and stored empty texts must look the same on the screen: an empty copy and the
    // three "all" texts. This row and the next cover one each.
    QTest::newRow("fresh install: nothing saved") << Saved{} << empty << allFields;
    QTest::newRow("first launch: empty texts") << framing({}, {}, {}, {}, {}, {}) << empty << allFields;
    QTest::newRow("every level chosen")
        << framing(u"5"_s, u"38"_s, u"9"_s, u"Canarias"_s, kTenerife, kIndustria)
        << QStringList{u"5"_s, u"38"_s, u"9"_s, u"Canarias"_s, kTenerife, kIndustria}
        << QStringList{u"Canarias"_s, kTenerife, kIndustria};
    QTest::newRow("community 13 only")
        << Saved{{PreferenceKeys::idComunidad, u"13"_s}, {PreferenceKeys::nombreComunidad, kMadrid}}
        << QStringList{u"13"_s, {}, {}, kMadrid, {}, {}}
        << QStringList{kMadrid, kAllProvincias, kAllSectoresAtOpen};
    // Changing the community leaves the old province name behind; nothing may show it.
    QTest::newRow("names whose ids are empty are not shown")
        << framing(u"15"_s, {}, {}, kNavarra, kProvinciaMadrid, kConstruccion)
        << QStringList{u"15"_s, {}, {}, kNavarra, kProvinciaMadrid, kConstruccion}
        << QStringList{kNavarra, kAllProvincias, kAllSectoresAtOpen};
    // A saved id is always saved with its name, so the screen does not look for another text.
    QTest::newRow("an id without its name shows the empty name")
        << Saved{{PreferenceKeys::idSector, u"9"_s}} << QStringList{{}, {}, u"9"_s, {}, {}, {}}
        << QStringList{kAllComunidades, kAllProvincias, QString()};
}

void FilterViewControllerTest::fieldsAtOpen()
{
    QFETCH(Saved, saved);
    QFETCH(QStringList, expectedCopy);
    QFETCH(QStringList, expectedFields);
    // This case stores no catalog: the names expected in the fields are the ones saved beside the
    // ids.
    store(saved);

    Stage stage;
    FilterViewController *screen = stage.open();
    QVERIFY(screen);
    QCOMPARE(workingCopy(screen), expectedCopy);
    QCOMPARE(fieldTexts(screen), expectedFields);
}

// Each row starts from a saved framing, applies its picks in order and gives the copy and the
// fields expected at the end. The copy may hold a name whose id is empty; the field goes by the id
// and then shows the "all" text.
void FilterViewControllerTest::choices_data()
{
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<Picks>("picks");
    QTest::addColumn<QStringList>("expectedCopy");
    QTest::addColumn<QStringList>("expectedFields");

    const Pick madrid{u"comunidad"_s, 13, kMadrid};
    const Pick navarra{u"comunidad"_s, 15, kNavarra};
    // The name with asterisks belongs to the picker's row. Neither the copy nor the field may take
    // it over: id 0 is kept as an empty id with an empty name.
    const Pick allComunidades{u"comunidad"_s, 0, u"*** Todas las comunidades ***"_s};
    const Pick provinciaMadrid{u"provincia"_s, 28, kProvinciaMadrid};
    const Pick allProvincias{u"provincia"_s, 0, u"*** Todas las provincias ***"_s};
    const Pick industria{u"sector"_s, 9, kIndustria};
    const Pick allSectores{u"sector"_s, 0, u"*** Todos los sectores ***"_s};

    // Picking the saved community again changes nothing, not even the name it is shown by.
    QTest::newRow("same community keeps the province")
        << madridFraming() << Picks{{u"comunidad"_s, 13, u"Madrid (otra grafía)"_s}}
        << QStringList{u"13"_s, u"28"_s, u"5"_s, kMadrid, kProvinciaMadrid, kConstruccion}
        << QStringList{kMadrid, kProvinciaMadrid, kConstruccion};
    // The second Madrid is compared with the id picked before, 13, and not with the saved one,
    // which is absent. Compared with the saved one it would look like a new community and drop
    // province 28.
    QTest::newRow("same community picked after a province keeps it")
        << Saved{} << Picks{madrid, provinciaMadrid, madrid}
        << QStringList{u"13"_s, u"28"_s, {}, kMadrid, kProvinciaMadrid, {}}
        << QStringList{kMadrid, kProvinciaMadrid, kAllSectoresAtOpen};
    // Going from 13 to 15 empties the province's id but leaves its name "Madrid" in the copy. The
    // field must show the "all" text all the same.
    QTest::newRow("another community resets the province, keeps the sector")
        << madridFraming() << Picks{navarra}
        << QStringList{u"15"_s, {}, u"5"_s, kNavarra, kProvinciaMadrid, kConstruccion}
        << QStringList{kNavarra, kAllProvincias, kConstruccion};
    QTest::newRow("first community from all")
        << Saved{} << Picks{madrid} << QStringList{u"13"_s, {}, {}, kMadrid, {}, {}}
        << QStringList{kMadrid, kAllProvincias, kAllSectoresAtOpen};
    QTest::newRow("community catch-all empties community and province")
        << madridFraming() << Picks{allComunidades}
        << QStringList{{}, {}, u"5"_s, {}, kProvinciaMadrid, kConstruccion}
        << QStringList{kAllComunidades, kAllProvincias, kConstruccion};
    QTest::newRow("community catch-all when all are already chosen")
        << Saved{} << Picks{allComunidades} << QStringList{{}, {}, {}, {}, {}, {}}
        << QStringList{kAllComunidades, kAllProvincias, kAllSectoresAtOpen};
    // The id must come back as the full text "4294967309"; the name passed is another community's,
    // and it is shown as given.
    QTest::newRow("community id beyond 32 bits") << Saved{} << Picks{{u"comunidad"_s, kFarAwayId, kNavarra}}
                                                 << QStringList{u"4294967309"_s, {}, {}, kNavarra, {}, {}}
                                                 << QStringList{kNavarra, kAllProvincias, kAllSectoresAtOpen};
    QTest::newRow("province choice") << Saved{{PreferenceKeys::idComunidad, u"13"_s},
                                              {PreferenceKeys::nombreComunidad, kMadrid}}
                                     << Picks{provinciaMadrid}
                                     << QStringList{u"13"_s, u"28"_s, {}, kMadrid, kProvinciaMadrid, {}}
                                     << QStringList{kMadrid, kProvinciaMadrid, kAllSectoresAtOpen};
    // Picking the catch-all of the province itself empties both its id and its name, whereas a
    // change of community empties the id alone.
    QTest::newRow("province catch-all") << madridFraming() << Picks{allProvincias}
                                        << QStringList{u"13"_s, {}, u"5"_s, kMadrid, {}, kConstruccion}
                                        << QStringList{kMadrid, kAllProvincias, kConstruccion};
    QTest::newRow("sector choice") << madridFraming() << Picks{industria}
                                   << QStringList{u"13"_s, u"28"_s,          u"9"_s,
                                                  kMadrid, kProvinciaMadrid, kIndustria}
                                   << QStringList{kMadrid, kProvinciaMadrid, kIndustria};
    QTest::newRow("sector catch-all shows 'Todas los sectores'")
        << madridFraming() << Picks{allSectores}
        << QStringList{u"13"_s, u"28"_s, {}, kMadrid, kProvinciaMadrid, {}}
        << QStringList{kMadrid, kProvinciaMadrid, kAllSectoresPicked};
    QTest::newRow("sector catch-all with no sector saved")
        << Saved{} << Picks{allSectores} << QStringList{{}, {}, {}, {}, {}, {}}
        << QStringList{kAllComunidades, kAllProvincias, kAllSectoresPicked};
    QTest::newRow("sector chosen, then the catch-all")
        << Saved{} << Picks{industria, allSectores} << QStringList{{}, {}, {}, {}, {}, {}}
        << QStringList{kAllComunidades, kAllProvincias, kAllSectoresPicked};
    // The community goes from none to 13, to 15 and back to none, while sector 9 stays put
    // throughout.
    QTest::newRow("the sector does not follow the community")
        << Saved{} << Picks{industria, madrid, navarra, allComunidades}
        << QStringList{{}, {}, u"9"_s, {}, {}, kIndustria}
        << QStringList{kAllComunidades, kAllProvincias, kIndustria};
    // Kinds are matched exactly, so "Comunidad" with a capital is as unknown as "publicacion", and
    // neither touches the copy.
    QTest::newRow("unknown kind changes nothing")
        << madridFraming() << Picks{{u"Comunidad"_s, 15, kNavarra}, {u"publicacion"_s, 0, QString()}}
        << QStringList{u"13"_s, u"28"_s, u"5"_s, kMadrid, kProvinciaMadrid, kConstruccion}
        << QStringList{kMadrid, kProvinciaMadrid, kConstruccion};
}

void FilterViewControllerTest::choices()
{
    QFETCH(Saved, saved);
    QFETCH(Picks, picks);
    QFETCH(QStringList, expectedCopy);
    QFETCH(QStringList, expectedFields);
    store(saved);

    Stage stage;
    FilterViewController *screen = stage.open();
    QVERIFY(screen);
    for (const Pick &pick : std::as_const(picks))
        screen->didSelectItem(pick.type, pick.id, pick.name);

    QCOMPARE(workingCopy(screen), expectedCopy);
    QCOMPARE(fieldTexts(screen), expectedFields);
    // Choices live on the screen until reset.
    QCOMPARE(readBackFromFile(), saved);
    // A pick neither closes the screen nor opens another.
    QCOMPARE(stage.navigation->topViewController(), screen);
}

// The province button needs a saved community that is a whole decimal number within 64 bits; each
// of these ids falls short in its own way.
void FilterViewControllerTest::provinceNeedsACommunity_data()
{
    QTest::addColumn<Saved>("saved");

    QTest::newRow("nothing saved") << Saved{};
    // A sector and an old province name are stored here, but the community's id is empty, and that
    // alone decides.
    QTest::newRow("all communities") << framing({}, {}, u"5"_s, {}, kProvinciaMadrid, kConstruccion);
    QTest::newRow("letters") << Saved{{PreferenceKeys::idComunidad, u"madrid"_s}};
    // A reader that stops at the first letter would take this as 13.
    QTest::newRow("digits then letters") << Saved{{PreferenceKeys::idComunidad, u"13a"_s}};
    QTest::newRow("a fraction") << Saved{{PreferenceKeys::idComunidad, u"1.5"_s}};
    // This is 13 in base 16, so guessing the base from the prefix would wrongly accept it.
    QTest::newRow("hexadecimal") << Saved{{PreferenceKeys::idComunidad, u"0x0D"_s}};
    QTest::newRow("surrounded by blanks") << Saved{{PreferenceKeys::idComunidad, u" 13 "_s}};
    QTest::newRow("a lone minus") << Saved{{PreferenceKeys::idComunidad, u"-"_s}};
    // Twenty nines; the largest signed 64-bit number has nineteen digits.
    QTest::newRow("beyond 64 bits") << Saved{{PreferenceKeys::idComunidad, u"99999999999999999999"_s}};
}

void FilterViewControllerTest::provinceNeedsACommunity()
{
    QFETCH(Saved, saved);
    store(saved);

    Stage stage;
    FilterViewController *screen = stage.open();
    QVERIFY(screen);
    const QStringList copyBefore = workingCopy(screen);
    const QStringList fieldsBefore = fieldTexts(screen);

    screen->search(FilterViewController::ProvinciaLevel);

    AlertController *alert = stage.window.currentAlert();
    QVERIFY(alert);
    QCOMPARE(stage.window.pendingAlertCount(), 1);
    QCOMPARE(alert->title(), QString());
    QCOMPARE(alert->message(), u"Debes seleccionar la comunidad"_s);
    QCOMPARE(alert->actionTitles(), QStringList{u"OK"_s});
    // The root and the framing screen: no picker was pushed behind the alert.
    QCOMPARE(stage.navigation->viewControllers().size(), 2);
    QCOMPARE(stage.navigation->topViewController(), screen);
    QCOMPARE(workingCopy(screen), copyBefore);
    QCOMPARE(fieldTexts(screen), fieldsBefore);

    // Once the user has picked a community, the same button opens the provinces.
    stage.window.respondToAlert(0);
    // Puts 13 in the working copy over the unusable value. What is stored stays as it was, so the
    // button must go by the copy.
    screen->didSelectItem(u"comunidad"_s, 13, kMadrid);
    screen->search(FilterViewController::ProvinciaLevel);
    QVERIFY(!stage.window.currentAlert());
    // No catalogs are stored in this case, so it checks that the picker opens and not which rows
    // it has.
    QVERIFY(qobject_cast<SearchViewController *>(stage.navigation->topViewController()));
}

// Tags 0, 1 and 2 stand for community, province and sector; any other number must open nothing and
// raise no alert.
void FilterViewControllerTest::pickerButtons_data()
{
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<Picks>("picks");
    QTest::addColumn<int>("tag");
    // Empty: no picker opens.
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QStringList>("expectedRows");

    const Saved madrid{{PreferenceKeys::idComunidad, u"13"_s}, {PreferenceKeys::nombreComunidad, kMadrid}};
    // The catch-all row comes first, then the records in catalog order.
    const QStringList comunidades{u"*** Todas las comunidades ***"_s, kMadrid, kNavarra, kFarAway};

    QTest::newRow("communities, nothing saved, with the catch-all row")
        << Saved{} << Picks{} << 0 << u"Comunidades"_s << comunidades;
    QTest::newRow("communities, one saved") << madrid << Picks{} << 0 << u"Comunidades"_s << comunidades;
    // Provinces 28 and 90 belong to community 13. They come in catalog order; sorted by name,
    // Alcalá would be ahead of Madrid.
    QTest::newRow("provinces of the saved community")
        << madrid << Picks{} << 1 << u"Provincias"_s
        << QStringList{u"*** Todas las provincias ***"_s, kProvinciaMadrid, u"Alcalá (ficticia)"_s};
    // The saved community is 13 but the pick made it 15, so the list holds province 31 alone: the
    // picker gets the community from the working copy.
    QTest::newRow("provinces of the community picked on the screen")
        << madrid << Picks{{u"comunidad"_s, 15, kNavarra}} << 1 << u"Provincias"_s
        << QStringList{u"*** Todas las provincias ***"_s, u"Navarra"_s};
    // With the id cut to 32 bits this would list the two provinces of community 13 instead of
    // Tenerife.
    QTest::newRow("provinces of a community beyond 32 bits")
        << Saved{{PreferenceKeys::idComunidad, u"4294967309"_s}, {PreferenceKeys::nombreComunidad, kFarAway}}
        << Picks{} << 1 << u"Provincias"_s << QStringList{u"*** Todas las provincias ***"_s, kTenerife};
    QTest::newRow("sectors") << madrid << Picks{} << 2 << u"Sectores"_s
                             << QStringList{u"*** Todos los sectores ***"_s, kConstruccion, kIndustria};
    QTest::newRow("tag 3") << madrid << Picks{} << 3 << QString() << QStringList{};
    QTest::newRow("tag -1") << madrid << Picks{} << -1 << QString() << QStringList{};
}

// Through the real picker: which list it shows tells the kind and the community it was given,
// and a row chosen in it must come back to this screen.
void FilterViewControllerTest::pickerButtons()
{
    QFETCH(Saved, saved);
    QFETCH(Picks, picks);
    QFETCH(int, tag);
    QFETCH(QString, expectedTitle);
    QFETCH(QStringList, expectedRows);
    // Stored before the picker opens, since its rows come from these catalogs.
    storeCatalogs();
    store(saved);

    Stage stage;
    FilterViewController *screen = stage.open();
    QVERIFY(screen);
    for (const Pick &pick : std::as_const(picks))
        screen->didSelectItem(pick.type, pick.id, pick.name);

    screen->search(tag);

    QVERIFY(!stage.window.currentAlert());
    // For the tags outside the range nothing may have moved: the root and this screen are still
    // the whole stack.
    if (expectedTitle.isEmpty()) {
        QCOMPARE(stage.navigation->viewControllers().size(), 2);
        QCOMPARE(stage.navigation->topViewController(), screen);
        return;
    }
    // Root, framing screen and picker, in that order.
    QCOMPARE(stage.navigation->viewControllers().size(), 3);
    QCOMPARE(stage.navigation->viewControllers().at(1), screen);
    auto *picker = qobject_cast<SearchViewController *>(stage.navigation->topViewController());
    QVERIFY(picker);
    QCOMPARE(picker->titleLabel()->text(), expectedTitle);
    QCOMPARE(rowNames(picker), expectedRows);

    // Each expected list has at least two rows, so the last one is a real record. The first would
    // not do for the check below, because the field shows the catch-all without its asterisks.
    const int last = int(expectedRows.size()) - 1;
    picker->itemsTableView()->selectRow(last);
    QCOMPARE(stage.navigation->topViewController(), screen);
    const QList<TextField *> fields{screen->comunidadTextField(), screen->provinciaTextField(),
                                    screen->sectorTextField()};
    // The fields are listed in tag order, so the tag that opened the picker also finds the field
    // its choice must land in.
    QCOMPARE(fields.at(tag)->text(), expectedRows.at(last));
}

void FilterViewControllerTest::resetSavesNotifiesAndCloses_data()
{
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<Picks>("picks");
    // Some rows go through the button and others call reset() directly; both ways must have the
    // same result.
    QTest::addColumn<bool>("tapButton");
    QTest::addColumn<Saved>("expectedStored");

    const Saved allEmpty = framing({}, {}, {}, {}, {}, {});

    // Saving writes all six keys even if nothing was chosen, so absent keys become empty texts.
    QTest::newRow("nothing saved, no changes: six empty texts") << Saved{} << Picks{} << false << allEmpty;
    QTest::newRow("no changes rewrites the same values")
        << madridFraming() << Picks{} << true << madridFraming();
    QTest::newRow("new choices at every level")
        << Saved{}
        << Picks{{u"comunidad"_s, 5, u"Canarias"_s},
                 {u"provincia"_s, 38, kTenerife},
                 {u"sector"_s, 9, kIndustria}}
        << true << framing(u"5"_s, u"38"_s, u"9"_s, u"Canarias"_s, kTenerife, kIndustria);
    // The old province name is stored along with an empty id, which fieldsAtOpen() shows to be
    // harmless: the field goes by the id.
    QTest::newRow("another community: empty province, its old name kept")
        << madridFraming() << Picks{{u"comunidad"_s, 15, kNavarra}} << false
        << framing(u"15"_s, {}, u"5"_s, kNavarra, kProvinciaMadrid, kConstruccion);
    QTest::newRow("community catch-all: empty community and province")
        << madridFraming() << Picks{{u"comunidad"_s, 0, u"*** Todas las comunidades ***"_s}} << true
        << framing({}, {}, u"5"_s, {}, kProvinciaMadrid, kConstruccion);
    // An empty id means no restriction; a stored "0" would read as a chosen sector.
    QTest::newRow("sector catch-all is saved as empty, never as 0")
        << madridFraming() << Picks{{u"sector"_s, 0, u"*** Todos los sectores ***"_s}} << false
        << framing(u"13"_s, u"28"_s, {}, kMadrid, kProvinciaMadrid, {});
}

void FilterViewControllerTest::resetSavesNotifiesAndCloses()
{
    QFETCH(Saved, saved);
    QFETCH(Picks, picks);
    QFETCH(bool, tapButton);
    QFETCH(Saved, expectedStored);
    store(saved);

    Stage stage;
    // Turns null when the screen is deleted, which the end of the case waits for.
    QPointer<FilterViewController> screen = stage.open();
    QVERIFY(screen);
    for (const Pick &pick : std::as_const(picks))
        screen->didSelectItem(pick.type, pick.id, pick.name);

    int notices = 0;
    bool onStackAtNotice = false;
    Saved onFileAtNotice;
    QObject observer;
    // The state is recorded inside the notice, because by the time reset() returns the screen has
    // already left the stack. Reading the file here shows that the values were written before the
    // notice went out.
    NotificationCenter::defaultCenter().addObserver(&observer, Notices::refreshNews, [&] {
        ++notices;
        onStackAtNotice = stage.navigation->viewControllers().contains(screen.data());
        onFileAtNotice = readBackFromFile();
    });

    if (tapButton)
        screen->resetButton()->tap();
    else
        screen->reset();

    QCOMPARE(notices, 1);
    // The news list reloads from the file while the screen is still up.
    QVERIFY(onStackAtNotice);
    QCOMPARE(onFileAtNotice, expectedStored);
    QCOMPARE(readBackFromFile(), expectedStored);
    // Only the root is left, so the screen has popped itself.
    QCOMPARE(stage.navigation->viewControllers().size(), 1);

    // A tap that reaches the screen while it is popped neither saves nor notifies again.
    store(madridFraming());
    // The popped screen still exists at this point. The stored framing was just replaced, so in
    // the rows that saved something else a second save would show in the file; the count of
    // notices covers the others.
    screen->resetButton()->tap();
    QCOMPARE(notices, 1);
    QCOMPARE(readBackFromFile(), madridFraming());
    // The deletion needs the event loop, so it is waited for rather than checked at once.
    QTRY_VERIFY(!screen);
}

// Nothing changes between the rounds, yet each save must send its own notice. Whatever stops a
// popped screen from saving again must belong to that one screen and not outlive it.
void FilterViewControllerTest::savingTwiceNotifiesTwice()
{
    store(madridFraming());
    Stage stage;
    int notices = 0;
    QObject observer;
    // Registered once, outside the loop, so the count after each round equals the round's number.
    NotificationCenter::defaultCenter().addObserver(&observer, Notices::refreshNews,
                                                    [&notices] { ++notices; });

    for (int round = 1; round <= 2; ++round) {
        FilterViewController *screen = stage.open();
        QVERIFY(screen);
        // The second round also shows that the first save left the stored framing as it was.
        QCOMPARE(fieldTexts(screen), (QStringList{kMadrid, kProvinciaMadrid, kConstruccion}));
        screen->reset();
        QCOMPARE(notices, round);
        QCOMPARE(readBackFromFile(), madridFraming());
    }
}

void FilterViewControllerTest::backDropsTheEdits()
{
    store(madridFraming());
    Stage stage;
    int notices = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, Notices::refreshNews,
                                                    [&notices] { ++notices; });

    QPointer<FilterViewController> screen = stage.open();
    QVERIFY(screen);
    // Two edits that would show if kept: the community would become 15 with an empty province id,
    // and the sector would be empty.
    screen->didSelectItem(u"comunidad"_s, 15, kNavarra);
    screen->didSelectItem(u"sector"_s, 0, u"*** Todos los sectores ***"_s);
    screen->back();

    QCOMPARE(notices, 0);
    QCOMPARE(stage.navigation->viewControllers().size(), 1);
    // The stored framing is still 13, 28 and 5 with their names, so the edits never reached the
    // file.
    QCOMPARE(readBackFromFile(), madridFraming());
    QTRY_VERIFY(!screen);

    // A new screen starts again from what is saved.
    FilterViewController *reopened = stage.open();
    QVERIFY(reopened);
    QCOMPARE(workingCopy(reopened),
             (QStringList{u"13"_s, u"28"_s, u"5"_s, kMadrid, kProvinciaMadrid, kConstruccion}));
    QCOMPARE(fieldTexts(reopened), (QStringList{kMadrid, kProvinciaMadrid, kConstruccion}));
}

QTEST_GUILESS_MAIN(FilterViewControllerTest)
#include "tst_filterviewcontroller.moc"

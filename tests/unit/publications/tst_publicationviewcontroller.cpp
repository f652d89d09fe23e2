/*
 * Drives the screen of publication types against a local HTTP server: which icon a type's name
 * calls for, what is requested, what the rows show, and what happens on failure, on a tap and on
 * return. showScreen builds a window with two tabs and makes it visible, which starts the first
 * load; the tests then wait on the publicationsLoaded spy before looking at anything. The server's
 * body and status are read from the fixture, so they have to be set before the appearance that is
 * to receive them.
 */
#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/MainStoryboard.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/ReplyCache.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QSignalSpy>
#include <QTest>

#include <optional>

// A statically linked QML plugin is left out of the program unless something refers to it, and
// this macro is that reference.
Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

QByteArray types(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The last type has no name at all, which makes row 2 the nameless case of the tap test.
QByteArray threeTypes()
{
    return types({QJsonObject{{u"idTipoPublicacion"_s, 6}, {u"detalle"_s, u"Guías y manuales"_s}},
                  QJsonObject{{u"idTipoPublicacion"_s, 9}, {u"detalle"_s, u"Carteles"_s}},
                  QJsonObject{{u"idTipoPublicacion"_s, 1}}});
}

} // namespace

class PublicationViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    // A failed check in init makes Qt Test skip the test function, so no test runs without its
    // service.
    void init() { QVERIFY(service.setUp()); }
    void cleanup()
    {
        // The spy goes before the window whose screen it watches, and the service last, once no
        // screen is left to call it. The overlay is shared by the whole process and would
        // otherwise stay shown into the next test.
        loaded.reset();
        window.reset();
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void iconChoice_data()
    {
        // The optional keeps an absent name apart from an empty one; both end without an icon.
        QTest::addColumn<std::optional<QString>>("detalle");
        QTest::addColumn<QString>("icon");
        const auto row = [](const char *name, const std::optional<QString> &detalle, const char *icon) {
            QTest::newRow(name) << detalle << QString::fromLatin1(icon);
        };
        row("capitalised", u"Anuarios"_s, "ico_anuarios");
        row("upper case", u"ANUARIOS"_s, "ico_anuarios");
        row("lower case", u"anuarios"_s, "ico_anuarios");
        row("mixed case", u"bOlEtInEs"_s, "ico_boletines");
        row("fichas", u"Fichas"_s, "ico_fichas");
        row("folletos", u"Folletos"_s, "ico_folletos");
        row("guías sectoriales, accented", u"Guías sectoriales"_s, "ico_guias");
        row("guias sectoriales, unaccented", u"GUIAS SECTORIALES"_s, "ico_guias");
        row("guías y manuales, accented", u"Guías y manuales"_s, "ico_manuales");
        row("guias y manuales, unaccented", u"GUIAS Y MANUALES"_s, "ico_manuales");
        row("monográficos, accented lower case", u"monográficos"_s, "ico_monograficos");
        row("monograficos, unaccented", u"Monograficos"_s, "ico_monograficos");
        // Here the accent is a separate combining character after the i, so the text is one code
        // unit longer than the composed form yet has to match the same name.
        row("decomposed í", u"Gui\u0301as y manuales"_s, "ico_manuales");
        row("decomposed Á", u"MONOGRA\u0301FICOS"_s, "ico_monograficos");
        // The ligature is a single character whose full upper-casing is the two letters FI, which
        // gives FICHAS. Mapping character by character would leave it unchanged and find no icon.
        row("full upper-casing of a ligature", u"\uFB01chas"_s, "ico_fichas");
        row("a word alone", u"GUÍAS"_s, "");
        row("a longer name", u"Fichas técnicas"_s, "");
        // Blanks are neither trimmed nor collapsed: one too many in front, behind or inside means
        // no icon.
        row("leading blank", u" FICHAS"_s, "");
        row("trailing blank", u"FICHAS "_s, "");
        row("two blanks inside", u"Guías  y manuales"_s, "");
        // Only the acute accent is accepted on these names; a grave one makes a different word.
        row("another accent", u"Gùias sectoriales"_s, "");
        row("unknown", u"Carteles"_s, "");
        row("empty", QString(), "");
        row("absent", std::nullopt, "");
    }
    void iconChoice()
    {
        QFETCH(std::optional<QString>, detalle);
        QFETCH(QString, icon);
        // The device's language must not change the upper-casing (a Turkish "i" is not an "I").
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString chosen = PublicationViewController::iconName(detalle);
        // The default locale belongs to the whole process. It is put back before the comparison,
        // because a failing QCOMPARE returns at once and would leave Turkish set for the tests
        // after it.
        QLocale::setDefault(previous);
        QCOMPARE(chosen, icon);
        // A colon before the path turns it into the name of an embedded resource, so a name
        // without its picture in the program fails here. No name must give an empty address, not
        // one that points nowhere.
        if (!icon.isEmpty())
            QVERIFY2(QFile::exists(u":"_s + PublicationViewController::iconUrl(icon).path()),
                     qPrintable(icon));
        else
            QVERIFY(PublicationViewController::iconUrl(icon).isEmpty());
    }

    void requestIsSentAsWritten()
    {
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        QCOMPARE(service.server->requests().size(), 1);
        QCOMPARE(service.server->requests().first().method, QByteArray("GET"));
        // The target is compared as raw bytes, so the order of the two parameters counts as well.
        QCOMPARE(service.server->requests().first().target,
                 QByteArray("/api/tipospublicacion?skip=0&limit=99999"));
    }

    // A failed load with nothing kept to show leaves the label as the load before it left it.
    // (An empty list kept instead is tst_loadoutcomes' keptRowsWhileTheServiceFails.)
    void failedLoadKeepsTheEmptyLabel()
    {
        // The fixture's unchanged answer leaves the list empty, which brings the label up before
        // the failure is tried.
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        QVERIFY(!types_->notDataLabel()->isHidden());
        // The first load left a reply on disk that could be shown in place of the failed answer,
        // so it has to go before the service starts failing.
        QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
        service.status = 500;
        switchTabsAway();
        // The signal comes after a failed load too, which is why the same spy can be waited on.
        QTRY_COMPARE(loaded->size(), 2);
        QVERIFY(!types_->notDataLabel()->isHidden());
        QCOMPARE(types_->publicationTableView()->count(), 0);
        QCOMPARE(window->pendingAlertCount(), 1);
    }

    // Rows as received, with the icon their name calls for; a reload is one reset to the new
    // records, no row kept from the load before.
    void rowsAndReload()
    {
        // The second name differs from a known one by its leading blank: the title keeps that
        // blank and the row gets no icon.
        service.body = types({QJsonObject{{u"detalle"_s, u"Anuarios"_s}},
                              QJsonObject{{u"detalle"_s, u" Guías y manuales"_s}}});
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = types_->publicationTableView();
        QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowTitle(0), u"Anuarios"_s);
        QCOMPARE(rowIcon(0), PublicationViewController::iconUrl(u"ico_anuarios"_s));
        QCOMPARE(rowTitle(1), u" Guías y manuales"_s);
        QVERIFY(rowIcon(1).isEmpty());

        // The spies are made after the first load, so they count the changes of the reload alone.
        QSignalSpy reset(table, &QAbstractItemModel::modelReset);
        QSignalSpy removed(table, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
        service.body =
            types({QJsonObject{{u"idTipoPublicacion"_s, 3}}, QJsonObject{{u"detalle"_s, u"Fichas"_s}}});
        switchTabsAway();
        QTRY_COMPARE(loaded->size(), 2);
        // The appearance empties the list, the answer fills it.
        QCOMPARE(reset.size(), 2);
        QCOMPARE(removed.size() + inserted.size(), 0);
        // The new first record has no name where the old one was Anuarios, so a title or icon left
        // over from the earlier load would show up here.
        QCOMPARE(rowTitle(0), QString());
        QVERIFY(rowIcon(0).isEmpty());
        QCOMPARE(rowTitle(1), u"Fichas"_s);
        QCOMPARE(rowIcon(1), PublicationViewController::iconUrl(u"ico_fichas"_s));
    }

    // A tap hands the very record over, nameless or not; coming back loads the types again.
    void tapOpensTheTypeAndBackReloads_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("named type") << 0 << u"Guías y manuales"_s;
        QTest::newRow("type without a name") << 2 << QString();
    }
    void tapOpensTheTypeAndBackReloads()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        MainStoryboard::install();
        service.body = threeTypes();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        QSignalSpy deselected(types_->publicationTableView(), &TableView::rowDeselected);
        // This copy keeps the record alive after the reload has replaced the array, so the
        // comparisons below are between pointers to one living object and not between equal
        // contents.
        const std::shared_ptr<Publication> chosen = types_->publicationArray().at(row);

        types_->publicationTableView()->selectRow(row);
        // The row is deselected as part of the tap, before the test goes back to the event loop.
        QCOMPARE(deselected.size(), 1);
        QCOMPARE(types_->publicationSel(), chosen);
        NavigationController *navigation = types_->navigationController();
        auto *list = qobject_cast<PubliListViewController *>(navigation->topViewController());
        QVERIFY(list);
        QCOMPARE(list->publication(), chosen);
        QCOMPARE(list->titleLabel()->text(), title);
        QTRY_COMPARE(service.server->requests().size(), 2);
        QVERIFY(service.server->requests().last().target.startsWith("/api/prl/publicaciones"));
        // The list's own load has to be over first. Otherwise the overlay seen after going back
        // could still be the one from that load.
        QTRY_VERIFY(!ProgressOverlay::shared().isShown());

        // Going back makes the types screen appear again at once: the overlay is up and the old
        // rows are gone before the answer can arrive. The third request is that reload, after one
        // for the types and one for the publications.
        list->back();
        QCOMPARE(navigation->topViewController(), types_);
        QVERIFY(ProgressOverlay::shared().isShown());
        QVERIFY(types_->publicationArray().isEmpty());
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(service.server->requests().size(), 3);
        QCOMPARE(types_->publicationArray().size(), 3);
        // The selection outlives the reload and still points to the record tapped, although the
        // array now holds newly made ones.
        QCOMPARE(types_->publicationSel(), chosen);
        QCOMPARE(window->pendingAlertCount(), 0);
    }

private:
    // Asks the model as a view would, so the tests see what a row displays and not the record
    // behind it.
    QVariant role(int row, int which) const
    {
        TableView *table = types_->publicationTableView();
        return table->data(table->index(row), which);
    }
    QString rowTitle(int row) const { return role(row, PublicationViewController::TitleRole).toString(); }
    QUrl rowIcon(int row) const { return role(row, PublicationViewController::IconRole).toUrl(); }
    // Builds the whole tree first and shows it last. The spy has to be attached before
    // makeKeyAndVisible, since the appearance starts the load and an earlier signal would go
    // uncounted.
    void showScreen()
    {
        window.emplace();
        types_ = new PublicationViewController;
        tabs = new TabBarController;
        // The types are in the first tab, selected at the start; the second is a plain page that
        // serves only as a place to switch to.
        tabs->setViewControllers(
            {new NavigationController(types_), new NavigationController(new ViewController(u"FaqsPage"_s))});
        window->setRootViewController(tabs);
        loaded.emplace(types_, &PublicationViewController::publicationsLoaded);
        window->makeKeyAndVisible();
    }
    // Leaving the tab and returning makes the types screen appear again, and each appearance
    // loads. Callers then wait for the spy to grow by one.
    void switchTabsAway()
    {
        tabs->selectItem(1);
        tabs->selectItem(0);
    }

    ServiceFixture service;
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
    // Set by showScreen and valid until cleanup drops the window. The underscore keeps it apart
    // from the function types above.
    PublicationViewController *types_ = nullptr;
    TabBarController *tabs = nullptr;
};

QTEST_GUILESS_MAIN(PublicationViewControllerTest)
#include "tst_publicationviewcontroller.moc"

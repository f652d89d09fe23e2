/*
 * Drives the FAQ screen inside a real window against a test service and checks what it loads,
 * filters, unfolds and opens. Each test puts a JSON reply in service.body, calls showScreen(), and
 * waits for the first faqsLoaded before it touches anything. It then acts through the search bar
 * and the table, and compares faqsArray() (the full list) with faqsFilterArray() (the rows shown)
 * and with the table's own data. The loaded spy counts finished loads, so a test that loads again
 * waits for 2. cleanup() takes window and service down between tests.
 */
#include "ServiceFixture.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "helpers/TextSearch.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/ReplyCache.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TabBarController.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A reply is a bare JSON array. The failing load below sends an object instead, which is valid
// JSON but no list.
QByteArray items(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Questions for the search: cases, accents, an answer-only match, a record with no texts.
QByteArray searchSet()
{
    // Positions matter: the "kept" lists in the search tests are indexes into this array. Record 4
    // has neither text, so only an empty query keeps it.
    return items({
        QJsonObject{{u"pregunta"_s, u"¿Qué es un EPI?"_s},
                    {u"respuesta"_s, u"Equipo de protección individual."_s}},
        QJsonObject{{u"pregunta"_s, u"Epi y casco"_s}},
        QJsonObject{{u"pregunta"_s, u"EPÍ raro"_s}, {u"respuesta"_s, u"x"_s}},
        QJsonObject{{u"pregunta"_s, u"Conducir"_s}, {u"respuesta"_s, u"El camión de la obra"_s}},
        QJsonObject{{u"idFaqPrl"_s, 5}},
        QJsonObject{{u"pregunta"_s, u"Ruido"_s}, {u"respuesta"_s, u"Decibelios"_s}},
    });
}

// The three questions share "foto", "con foto" keeps records 0 and 2, and "otra" keeps only 2.
// Record 1 has no picture, and record 2 has a picture but no answer.
QByteArray withPictures()
{
    return items({
        QJsonObject{{u"pregunta"_s, u"Con foto"_s},
                    {u"respuesta"_s, u"Mira"_s},
                    {u"urlImagen"_s, u"http://127.0.0.1:1/media/a.png"_s}},
        QJsonObject{{u"pregunta"_s, u"Sin foto"_s}, {u"respuesta"_s, u"Nada"_s}},
        QJsonObject{{u"pregunta"_s, u"Otra con foto"_s}, {u"urlImagen"_s, u"https://example.org/b.png"_s}},
    });
}

} // namespace

class FaqsViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { QVERIFY(service.setUp()); }
    // The window goes before the service its screen talks to. The progress overlay is shared by
    // the whole process, so it is hidden here or it would still be up in the next test. Warnings
    // are checked last, so one raised while taking things down counts too.
    void cleanup()
    {
        loaded.reset();
        window.reset();
        ProgressOverlay::shared().hide();
        service.tearDown();
        QUELVORA_NO_WARNINGS();
    }

    void failedLoadKeepsTheRowsOnScreen()
    {
        service.body = withPictures();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        // Opens a row so that the check after the failed load can tell kept rows from rebuilt
        // ones, which would be folded.
        faqs->faqsTableView()->selectRow(1);

        // Without the reply kept for reading offline, which would fill the list again.
        QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
        service.body = R"({"not":"a list"})";
        reappear();
        // The text is already empty before the new load has ended; only the next line waits for
        // it.
        QCOMPARE(faqs->searchBar()->text(), QString());
        // faqsLoaded comes after a failed load as well, which makes it the sign that the reply was
        // dealt with.
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(window->pendingAlertCount(), 1);
        QVERIFY(!ProgressOverlay::shared().isShown());
        // After a failure the two lists differ on purpose: the full list is emptied, while the
        // filtered list keeps the three old records and their fold state.
        QVERIFY(faqs->faqsArray().isEmpty());
        QCOMPARE(faqs->faqsFilterArray().size(), 3);
        QCOMPARE(faqs->faqsTableView()->count(), 3);
        QCOMPARE(kindAt(1), u"cellNotIImageExpand"_s);
        QVERIFY(faqs->notDataLabel()->isHidden());

        // The full list is empty now: any query finds nothing, clearing it shows nothing.
        faqs->searchBar()->userEditedText(u"foto"_s);
        // "foto" is in all three questions still on screen, so zero rows proves that a search
        // reads the full list and not the rows shown.
        QCOMPARE(faqs->faqsTableView()->count(), 0);
        QVERIFY(!faqs->notResultLabel()->isHidden());
        // With no query the "no results" label stays hidden, even though the table is empty.
        faqs->searchBar()->userEditedText(QString());
        QCOMPARE(faqs->faqsTableView()->count(), 0);
        QVERIFY(faqs->notResultLabel()->isHidden());
    }

    void searchOverQuestionAndAnswer_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("kept");
        // Case is ignored but accents are not: records 0 ("EPI") and 1 ("Epi") stay, record 2
        // ("EPÍ") goes.
        QTest::newRow("upper case finds lower and mixed") << u"EPI"_s << QList<int>{0, 1};
        QTest::newRow("an accent counts") << u"epí"_s << QList<int>{2};
        QTest::newRow("no accent, no accented match") << u"camion"_s << QList<int>{};
        QTest::newRow("answer only") << u"decibel"_s << QList<int>{5};
        QTest::newRow("accented query, case apart") << u"CAMIÓN"_s << QList<int>{3};
        // Here the accent is a separate combining character after the "o". It must match the
        // single "ó" in record 3, so both spellings have to compare as equal.
        QTest::newRow("decomposed query") << u"camio\u0301n"_s << QList<int>{3};
        // A blank is searched for like any other character, not trimmed away. Records 0 to 3 have
        // one in a text; record 5 has a single word in each text, and record 4 has no text.
        QTest::newRow("a lone blank") << u" "_s << QList<int>{0, 1, 2, 3};
        QTest::newRow("no match") << u"andamio"_s << QList<int>{};
        QTest::newRow("deleted back to empty") << QString() << QList<int>{0, 1, 2, 3, 4, 5};
    }
    void searchOverQuestionAndAnswer()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, kept);
        service.body = searchSet();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        // A query that keeps nothing first: every query starts again from the full list.
        faqs->searchBar()->userEditedText(u"zzz"_s);
        QCOMPARE(faqs->faqsTableView()->count(), 0);

        faqs->searchBar()->userEditedText(query);
        QList<int> shown;
        // Turns the shown records back into positions in the full list. A record that is not in it
        // would give -1 and fail the comparison, and so would a wrong order.
        for (const auto &faq : faqs->faqsFilterArray())
            shown.append(int(faqs->faqsArray().indexOf(faq)));
        QCOMPARE(shown, kept);
        QCOMPARE(faqs->faqsTableView()->count(), kept.size());
        QCOMPARE(faqs->notResultLabel()->isHidden(), !kept.isEmpty());
        QCOMPARE(faqs->notResultLabel()->text(), u"Sin resultados"_s);
        QVERIFY(faqs->notDataLabel()->isHidden());
    }

    // Typed on, deleted back, an accent added after its letter, the case changed: each step
    // keeps exactly what a search of the whole list keeps.
    void typingFindsWhatAFullSearchFinds()
    {
        service.body = searchSet();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        // The order of the steps matters. "camio" keeps nothing, but adding the combining accent
        // makes it "camió", which keeps record 3: a longer query can bring rows back, so narrowing
        // the previous result is not enough. "obra" to "zobra" grows at the front, and the empty
        // text in between must restore the full list.
        const QStringList typed{
            u"c"_s,     u"ca"_s,    u"cam"_s,         u"camio"_s, u"camio\u0301"_s, u"camio\u0301n"_s,
            u"camio"_s, u"cami"_s,  u"e"_s,           u"ep"_s,    u"epi"_s,         u"EPI"_s,
            u"EPI "_s,  u"EPI y"_s, u"epi y casco"_s, u"epi"_s,   u"epí"_s,         u"epí raro"_s,
            u"o"_s,     u"ob"_s,    u"obra"_s,        u"zobra"_s, QString(),        u"decibel"_s};
        for (const QString &query : typed) {
            faqs->searchBar()->userEditedText(query);
            // The expected rows are worked out from the full list at every step, with a missing
            // text read as empty, so nothing carries over from the query before.
            RecordList<Faqs> expected;
            for (const auto &faq : faqs->faqsArray()) {
                if (containsSearchText(faq->pregunta.value_or(QString()), query)
                    || containsSearchText(faq->respuesta.value_or(QString()), query))
                    expected.append(faq);
            }
            // Compares the records themselves; the count after it shows that the table followed
            // the filtered list.
            QVERIFY2(faqs->faqsFilterArray() == expected, qPrintable(query));
            QCOMPARE(faqs->faqsTableView()->count(), expected.size());
        }
    }

    void cancelRestoresEverything()
    {
        service.body = searchSet();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        SearchBar *bar = faqs->searchBar();
        bar->userFocusChanged(true);
        QVERIFY(bar->showsCancelButton());
        bar->userEditedText(u"andamio"_s);
        QVERIFY(!faqs->notResultLabel()->isHidden());
        bar->userPressedSearch();
        QVERIFY(!bar->isFirstResponder());
        QCOMPARE(faqs->faqsTableView()->count(), 0); // the search key keeps the rows

        // The search key took the focus away, so the bar is focused again before its cancel button
        // is pressed.
        bar->userFocusChanged(true);
        bar->userPressedCancel();
        QCOMPARE(bar->text(), QString());
        QVERIFY(!bar->isFirstResponder());
        QVERIFY(!bar->showsCancelButton());
        QVERIFY(faqs->notResultLabel()->isHidden());
        // All six, including the record with no texts.
        QCOMPARE(faqs->faqsTableView()->count(), 6);
    }

    void foldStateIsSharedByBothLists()
    {
        service.body = withPictures();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = faqs->faqsTableView();
        // Each selection must be undone at once, since the same row is selected again to fold it.
        QSignalSpy deselected(table, &TableView::rowDeselected);

        table->selectRow(0);
        table->selectRow(1);
        QCOMPARE(deselected.size(), 2);
        // An open row has two layouts: record 0 has a picture and gets "cellExpand", record 1 has
        // none and gets "cellNotIImageExpand".
        QCOMPARE(reuseIds(), (QStringList{u"cellExpand"_s, u"cellNotIImageExpand"_s, u"cell"_s}));
        table->selectRow(0);
        QCOMPARE(reuseIds(), (QStringList{u"cell"_s, u"cellNotIImageExpand"_s, u"cell"_s}));

        // Unfolded while searching, still unfolded once the search is gone.
        faqs->searchBar()->userEditedText(u"otra"_s);
        QCOMPARE(reuseIds(), QStringList{u"cell"_s});
        // Row 0 is record 2 while "otra" is the query. After cancelling, record 2 is open at row 2
        // and record 0 is still folded, so the fold state belongs to the record and not to the row
        // number.
        table->selectRow(0);
        QCOMPARE(reuseIds(), QStringList{u"cellExpand"_s});
        faqs->searchBar()->userPressedCancel();
        QCOMPARE(reuseIds(), (QStringList{u"cell"_s, u"cellNotIImageExpand"_s, u"cellExpand"_s}));

        // A new load folds everything.
        reappear();
        QTRY_COMPARE(loaded->size(), 2);
        // Only a load that brings a list does this; after a failed one the open row stays open, as
        // failedLoadKeepsTheRowsOnScreen() checks.
        QCOMPARE(reuseIds(), (QStringList{u"cell"_s, u"cell"_s, u"cell"_s}));
    }

    void cellLayouts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("unfold");
        QTest::addColumn<QString>("reuseIdentifier");
        QTest::addColumn<QUrl>("picture");
        const QJsonObject texts{{u"pregunta"_s, u"P"_s}, {u"respuesta"_s, u"R"_s}};
        const auto with = [&texts](const QString &url) {
            QJsonObject record = texts;
            record.insert(u"urlImagen"_s, url);
            return record;
        };
        const QUrl none;
        // The picture column is compared only for "cellExpand" rows, so its value has no effect in
        // the rows with another layout.
        QTest::newRow("folded, with picture")
            << with(u"https://example.org/a.png"_s) << false << u"cell"_s << none;
        QTest::newRow("open, no picture") << texts << true << u"cellNotIImageExpand"_s << none;
        // An empty address counts as no picture at all.
        QTest::newRow("open, empty picture") << with(QString()) << true << u"cellNotIImageExpand"_s << none;
        QTest::newRow("open, picture") << with(u"https://example.org/a.png"_s) << true << u"cellExpand"_s
                                       << QUrl(u"https://example.org/a.png"_s);
        // The layout depends on there being any text in the field, the picture on that text being
        // a usable address. So this row and the two after it get the picture layout with an empty
        // picture.
        QTest::newRow("open, unparsable picture")
            << with(u"http://[::1"_s) << true << u"cellExpand"_s << none;
        QTest::newRow("open, words for a picture")
            << with(u"foto de la obra"_s) << true << u"cellExpand"_s << none;
        QTest::newRow("open, local file") << with(u"file:///etc/passwd"_s) << true << u"cellExpand"_s << none;
        // A record with no fields still opens, and both its texts read as empty strings.
        QTest::newRow("open, no texts") << QJsonObject{} << true << u"cellNotIImageExpand"_s << none;
    }
    void cellLayouts()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, unfold);
        QFETCH(QString, reuseIdentifier);
        QFETCH(QUrl, picture);
        // The row under test is the second, so a tag that is not the row shows.
        service.body = items({QJsonObject{{u"pregunta"_s, u"Primera"_s}}, record});
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        if (unfold)
            faqs->faqsTableView()->selectRow(1);

        QCOMPARE(kindAt(1), reuseIdentifier);
        QCOMPARE(role(1, FaqsViewController::QuestionRole).toString(),
                 record.value(u"pregunta"_s).toString());
        QCOMPARE(role(1, FaqsViewController::AnswerRole).toString(), record.value(u"respuesta"_s).toString());
        if (reuseIdentifier == u"cellExpand"_s)
            QCOMPARE(role(1, FaqsViewController::PictureRole).toUrl(), picture);
    }

    // A fold is that row's change and a search removes and inserts rows: the list never starts
    // over, so it keeps its place and its delegates. A load is one reset.
    void foldAndSearchChangeRowsNotTheList()
    {
        service.body = searchSet();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        TableView *table = faqs->faqsTableView();
        // The table is itself the item model. The tester checks it at every change it signals and
        // fails the test if, say, announced row counts do not match.
        QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(table, &QAbstractItemModel::modelReset);
        QSignalSpy removed(table, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(table, &QAbstractItemModel::dataChanged);

        table->selectRow(2);
        QCOMPARE(changed.size(), 1);
        // First and last changed row are both 2: the fold touches that row alone.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(kindAt(2), u"cellNotIImageExpand"_s);

        // Goes narrower, wider, to everything, to nothing and back, so rows are both removed and
        // inserted. Comparing each row's question after every step catches one inserted at the
        // wrong place, which the count alone would miss.
        for (const QString &query : {u"E"_s, u"EP"_s, u"EPI"_s, u"EP"_s, QString(), u"zzz"_s, QString()}) {
            faqs->searchBar()->userEditedText(query);
            QCOMPARE(table->count(), faqs->faqsFilterArray().size());
            for (int row = 0; row < table->count(); ++row) {
                QCOMPARE(role(row, FaqsViewController::QuestionRole).toString(),
                         faqs->faqsFilterArray().at(row)->pregunta.value_or(QString()));
            }
        }
        // Counted before refresh(), because the load that follows is allowed its one reset.
        QCOMPARE(reset.size(), 0);
        QVERIFY(removed.size() > 0 && inserted.size() > 0);
        // The open question is still open among all of them.
        QCOMPARE(kindAt(2), u"cellNotIImageExpand"_s);

        faqs->refresh();
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(reset.size(), 1);
    }

    void viewerKeepsTheListAsItWas()
    {
        service.body = withPictures();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        faqs->searchBar()->userFocusChanged(true);
        faqs->searchBar()->userEditedText(u"con foto"_s);
        faqs->faqsTableView()->selectRow(1); // "Otra con foto"
        QCOMPARE(kindAt(1), u"cellExpand"_s);

        // The number is a row of the filtered list. Row 1 there is "Otra con foto"; in the full
        // list it is "Sin foto", which has no picture to open.
        faqs->showImageWithSender(1);
        auto *viewer = qobject_cast<BDFPostPhotoViewerController *>(window->topLayer());
        QVERIFY(viewer);
        // The flag tells the screen that its next appearance is a return from the viewer, so it
        // must not load again or clear the search.
        QVERIFY(faqs->isDetail());
        QVERIFY(!faqs->searchBar()->isFirstResponder());
        QCOMPARE(viewer->photoUrl(), QUrl(u"https://example.org/b.png"_s));
        QCOMPARE(viewer->placeholderColor(), QColor(0xEB, 0xEB, 0xEB));

        // Closing: no request, same text, rows and fold states; the flag is spent.
        viewer->cancelButton()->tap();
        QCOMPARE(window->topLayer(), tabs);
        // Still only the request of the first load.
        QCOMPARE(service.server->requests().size(), 1);
        QVERIFY(!faqs->isDetail());
        QCOMPARE(faqs->searchBar()->text(), u"con foto"_s);
        QCOMPARE(faqs->faqsArray().size(), 3);
        QCOMPARE(reuseIds(), (QStringList{u"cell"_s, u"cellExpand"_s}));

        // The appearance after that loads again.
        reappear();
        QTRY_COMPARE(loaded->size(), 2);
        QCOMPARE(service.server->requests().size(), 2);
        QCOMPARE(faqs->searchBar()->text(), QString());
    }

    void illustrationButtonOfARowWithoutOne_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("detail");
        // The rows are left as loaded, so all of them are folded when the button's handler is
        // called directly.
        QTest::newRow("row without picture") << 1 << false;
        QTest::newRow("row with picture, folded") << 0 << true; // flagged, yet nothing opens
        QTest::newRow("beyond the rows") << 7 << false;
    }
    void illustrationButtonOfARowWithoutOne()
    {
        QFETCH(int, tag);
        QFETCH(bool, detail);
        service.body = withPictures();
        showScreen();
        QTRY_COMPARE(loaded->size(), 1);
        faqs->showImageWithSender(tag);
        QCOMPARE(window->topLayer(), tabs);
        QCOMPARE(faqs->isDetail(), detail);
    }

private:
    // Set service.body before calling this, because showing the window starts the first load. The
    // caller still has to wait for loaded to reach 1.
    void showScreen()
    {
        window.emplace();
        faqs = new FaqsViewController;
        tabs = new TabBarController;
        // The second tab only gives reappear() somewhere to go.
        tabs->setViewControllers(
            {new NavigationController(faqs), new NavigationController(new ViewController(u"X"_s))});
        window->setRootViewController(tabs);
        // The spy is in place before the window shows, so the first load cannot end uncounted.
        loaded.emplace(faqs, &FaqsViewController::faqsLoaded);
        window->makeKeyAndVisible();
    }
    // Leaves the tab and comes back, which makes the screen appear again. It does not wait for the
    // load this starts.
    void reappear()
    {
        tabs->selectItem(1);
        tabs->selectItem(0);
    }
    QVariant role(int row, int role) const
    {
        TableView *table = faqs->faqsTableView();
        return table->data(table->index(row), role);
    }
    // Which delegate draws a row, by the names the screen gives its three kinds of row.
    QString kindAt(int row) const
    {
        // A kind outside the three falls through to an empty string, which matches no expected
        // name.
        switch (FaqsViewController::RowKind(role(row, FaqsViewController::KindRole).toInt())) {
        case FaqsViewController::RowKind::FaqsCell:
            return u"cell"_s;
        case FaqsViewController::RowKind::FaqsNotImageExpandCell:
            return u"cellNotIImageExpand"_s;
        case FaqsViewController::RowKind::FaqsExpandCell:
            return u"cellExpand"_s;
        }
        return {};
    }
    QStringList reuseIds() const
    {
        QStringList ids;
        for (int row = 0; row < faqs->faqsTableView()->count(); ++row)
            ids.append(kindAt(row));
        return ids;
    }

    // One fixture serves the whole run, set up and torn down around each test.
    ServiceFixture service;
    // Optional, so that each test builds its own window and cleanup() can drop it at a fixed
    // moment.
    std::optional<AppWindow> window;
    std::optional<QSignalSpy> loaded;
    // Set by showScreen() and not reset by cleanup(), so a test must call showScreen() before
    // using either pointer.
    FaqsViewController *faqs = nullptr;
    TabBarController *tabs = nullptr;
};

// The screens need a GUI application object, which the guiless main would not create.
QTEST_MAIN(FaqsViewControllerTest)
#include "tst_faqsviewcontroller.moc"

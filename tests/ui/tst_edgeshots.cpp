#include "AppTour.h"
#include "TestSupport.h"

#include "controllers/contact/ContactViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/CatalogStore.h"
#include "platform/ReplyCache.h"
#include "ui/AlertController.h"
#include "ui/ListStatus.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool shows(QQuickItem *root, const QString &text)
{
    return TestSupport::findItem<QQuickItem>(
               root, [&text](QQuickItem *item) { return item->property("text").toString() == text; })
           != nullptr;
}

std::optional<TestHttpServer::Reply> failing(const QByteArray &name, const QByteArray &endpoint)
{
    if (name != endpoint)
        return std::nullopt;
    return TestHttpServer::json(503, {});
}

} // namespace

// The states a person meets off the main path, each reached in the whole app and photographed
// (build/screenshots/edges, for docs/screenshots): a list that could not load, one read from
// what was kept, a picker without its catalog, the contact form holding text and its two
// alerts, the news in a landscape phone and on the narrowest window. Each is checked for the
// words it must show before it is saved.
class EdgeShotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup()
    {
        tour.reset();
        QUELVORA_NO_WARNINGS();
    }

    void states_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(400, 860);
        QTest::newRow("desktop") << QSize(1280, 800);
    }
    void states()
    {
        QFETCH(QSize, size);
        const QString form = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(start(size));
        QQuickItem *root = tour->view()->contentItem();

        // The news seen once, then a service that fails: the rows kept, under their line, which
        // says it with no alert over it.
        QVERIFY(tour->reach(u"contact"_s));
        tour->serviceReply = [](const QByteArray &name) { return failing(name, "noticias"); };
        QVERIFY(tour->showTab(0));
        auto *news = tour->root<NewsViewController>(0);
        QTRY_VERIFY(news->listStatus()->isOffline() && tour->settled());
        QCOMPARE(tour->window().pendingAlertCount(), 0);
        QVERIFY(shows(root, news->listStatus()->offlineText()));
        save(form, u"news-offline"_s);

        // Nothing kept: the failure and its way forward.
        QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
        QVERIFY(tour->showTab(2));
        QVERIFY(tour->showTab(0));
        QTRY_VERIFY(tour->window().currentAlert());
        tour->window().respondToAlert(0);
        QTRY_VERIFY(news->listStatus()->isFailed() && tour->settled());
        QVERIFY(shows(root, u"Reintentar"_s));
        save(form, u"news-failed"_s);
        tour->serviceReply = {};

        // The communities never stored, and the service failing them. The news come again first.
        QVERIFY(tour->showTab(2));
        CatalogStore::standard().store(PreferenceKeys::comunidad, {});
        tour->serviceReply = [](const QByteArray &name) { return failing(name, "comunidades"); };
        QVERIFY(tour->reach(u"picker"_s));
        auto *picker = qobject_cast<SearchViewController *>(tour->stack(0)->topViewController());
        QVERIFY(picker);
        QTRY_VERIFY(picker->listStatus()->isFailed() && tour->settled());
        save(form, u"picker-failed"_s);
        tour->serviceReply = {};

        // The form holding a person's text, and no mail program to take it.
        QVERIFY(tour->reach(u"contact"_s));
        auto *contact = tour->root<ContactViewController>(3);
        contact->emailTextField()->setText(u"trabajadora.de.la.construccion@example.org"_s);
        contact->numTextField()->setText(u"25"_s);
        contact->cnaeTextField()->setText(u"4321"_s);
        contact->comunidadTextField()->setText(u"Castilla-La Mancha"_s);
        contact->consultaTextView()->setText(
            u"En la obra donde trabajo no hay vestuarios ni aseos desde hace tres semanas y la empresa dice "
            "que es provisional. ¿A quién debo dirigirme y qué plazos tiene la empresa para resolverlo?"_s);
        QTRY_VERIFY(tour->settled());
        save(form, u"contact-filled"_s);

        tour->composer().canSend = false;
        contact->send();
        QTRY_VERIFY(tour->window().currentAlert() && tour->settled());
        QVERIFY(shows(root, u"Copiar mensaje"_s));
        save(form, u"alert-cannot-send"_s);
        tour->window().respondToAlert(tour->window().currentAlert()->cancelActionIndex());

        tour->composer().canSend = true;
        contact->send();
        QTRY_VERIFY(tour->window().currentAlert()
                    && tour->window().currentAlert()->title() == u"Mensaje preparado"_s);
        QTRY_VERIFY(tour->settled());
        save(form, u"alert-prepared"_s);
    }

    void narrowWindows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone-landscape") << QSize(860, 400);
        QTest::newRow("narrow") << QSize(320, 640);
    }
    void narrowWindows()
    {
        QFETCH(QSize, size);
        QVERIFY(start(size));
        QVERIFY(tour->reach(u"news"_s));
        save(QString::fromLatin1(QTest::currentDataTag()), u"news"_s);
    }

private:
    bool start(QSize size)
    {
        tour.emplace();
        AppTour::Options options;
        options.size = size;
        const auto failed = tour->start(options);
        if (failed)
            qWarning("%s", qPrintable(*failed));
        return !failed;
    }
    void save(const QString &form, const QString &state)
    {
        QTRY_VERIFY(tour->settled());
        tour->save(u"edges"_s, form + u'-' + state);
    }

    std::optional<AppTour> tour;
};

QTEST_MAIN(EdgeShotsTest)
#include "tst_edgeshots.moc"

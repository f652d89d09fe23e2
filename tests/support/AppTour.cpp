#include "AppTour.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/Alerts.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/BrowserViewController.h"
#include "ui/ProgressOverlay.h"
#include "ui/Storyboard.h"
#include "ui/TableView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <cmath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char kStandInContent[] = "import QtQuick\n"
                                   "import Quelvora\n"
                                   "Item {\n"
                                   "    property BrowserViewController controller\n"
                                   "    readonly property bool loading: false\n"
                                   "    readonly property bool failed: false\n"
                                   "    property real zoomFactor: 1\n"
                                   "    property int reloads: 0\n"
                                   "    function reload() { ++reloads }\n"
                                   "}\n";

} // namespace

namespace TestSupport {

void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    items.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectItems(child, items);
}

// The page of `controller` on screen: the item made with that controller, not the loader
// holding it. (The start screen is drawn with plain items, not as a Page.)
QQuickItem *findPage(QQuickItem *item, QObject *controller)
{
    if (!item->isVisible())
        return nullptr;
    if (!item->inherits("QQuickLoader") && item->property("controller").value<QObject *>() == controller)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findPage(child, controller))
            return found;
    }
    return nullptr;
}

QQuickItem *visibleList(QQuickWindow *window, QObject *controller)
{
    QQuickItem *page = findPage(window->contentItem(), controller);
    if (!page)
        return nullptr;
    return findItem<QQuickItem>(page, [](QQuickItem *item) { return item->inherits("QQuickListView"); });
}

QQuickItem *rowItem(QQuickItem *list, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    return item;
}

bool highlightsArrived(QQuickItem *item)
{
    if (!item->isVisible())
        return true;
    if (item->inherits("QQuickListView")) {
        const auto *highlight = item->property("highlightItem").value<QQuickItem *>();
        const auto *current = item->property("currentItem").value<QQuickItem *>();
        // The glide ends on the row's place as a sum of steps, a rounding away from it.
        if (highlight && current
            && (std::abs(highlight->x() - current->x()) >= 0.5
                || std::abs(highlight->y() - current->y()) >= 0.5))
            return false;
    }
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), highlightsArrived);
}

bool windowSettled(QQuickWindow *window)
{
    // A change the model has made is laid out (positioners, list heights) only in the polish
    // before the next frame: until then items stand where the last frame drew them, and a press
    // aimed at their new place lands beside it.
    if (QQuickTest::qIsPolishScheduled(window))
        return false;
    // Rows are made a little each frame: one still being made sits in its list with no size yet.
    if (const QQmlIncubationController *incubation = window->incubationController();
        incubation && incubation->incubatingObjectCount() > 0)
        return false;
    QList<QQuickItem *> items;
    collectItems(window->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        if (!item->inherits("QQuickStackView"))
            continue;
        if (item->property("busy").toBool())
            return false;
        // A push the stack has taken but not yet begun to animate leaves the new page aside.
        const auto *current = item->property("currentItem").value<QQuickItem *>();
        if (current && (current->x() != 0 || current->y() != 0))
            return false;
    }
    // Alerts fade in and out.
    const auto objects = window->findChildren<QObject *>();
    for (QObject *popup : objects) {
        if (popup->inherits("QQuickDialog")
            && popup->property("visible").toBool() != popup->property("opened").toBool())
            return false;
    }
    // The modal layers fade in: the shell's children, the shell being the window's.
    QList<QQuickItem *> layers;
    for (QQuickItem *shell : window->contentItem()->childItems())
        layers += QList<QQuickItem *>{shell} + shell->childItems();
    for (QQuickItem *layer : std::as_const(layers)) {
        if (layer->isVisible() && layer->opacity() < 1)
            return false;
    }
    // The tab bar's underline glides to its tab for a moment after a switch.
    return highlightsArrived(window->contentItem());
}

} // namespace TestSupport

QUrl AppTour::NoWebContent::intercept(const QUrl &url, DataType type)
{
    if (type == QmlFile && url.path().endsWith(u"/WebContent.qml"_s))
        return standIn;
    return url;
}

std::optional<QString> AppTour::start(const Options &options)
{
    QmlShell::prepareEnvironment();
    if (!m_dir.isValid())
        return u"no temporary folder"_s;
    QFile standIn(m_dir.filePath(u"WebContent.qml"_s));
    if (!standIn.open(QIODevice::WriteOnly))
        return u"cannot write the web content's stand-in"_s;
    standIn.write(kStandInContent);
    standIn.close();
    m_noWebContent.standIn = QUrl::fromLocalFile(standIn.fileName());
    BrowserViewController::setWebEngineStartEnabled(false);

    m_server.emplace();
    if (!m_server->listen())
        return u"the local service cannot listen"_s;
    m_server->setHandler([this, reply = options.reply](const TestHttpServer::Request &request) {
        const QByteArray name = request.path.mid(request.path.lastIndexOf('/') + 1);
        if (serviceReply) {
            if (std::optional<TestHttpServer::Reply> instead = serviceReply(name))
                return *instead;
        }
        QFile file(QStringLiteral(QUELVORA_DEMO_DATA) + u"/"_s + QString::fromLatin1(name) + u".json"_s);
        // The pages are on the web, as the demo service makes them; pictures stay out of it.
        QByteArray body = file.open(QIODevice::ReadOnly)
                              ? file.readAll().replace("\"/paginas/", "\"https://example.org/paginas/")
                              : QByteArray("[]");
        return TestHttpServer::json(200, reply ? reply(name, body) : body);
    });
    AppSettings settings = AppSettings::defaults();
    settings.baseUrl = QUrl(QString::fromLatin1(m_server->baseUrl()));
    AppSettings::setCurrent(settings);

    m_home.emplace();
    if (!options.preferences.isEmpty()) {
        QDir().mkpath(QFileInfo(PreferenceStore::standardFilePath()).absolutePath());
        QFile file(PreferenceStore::standardFilePath());
        if (!file.open(QIODevice::WriteOnly) || file.write(options.preferences) != options.preferences.size())
            return u"cannot write the preference file"_s;
    }
    PreferenceStore::resetStandard();
    if (!options.language.isEmpty())
        PreferenceStore::standard().setObject(options.language, PreferenceKeys::language);
    AppDelegate().didFinishLaunching();
    MainStoryboard::install();
    m_window.emplace();
    m_splash = qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
    if (!m_splash)
        return u"no start screen"_s;
    m_window->setRootViewController(m_splash);
    m_shell.emplace();
    m_shell->engine().addUrlInterceptor(&m_noWebContent);
    if (!m_shell->load(&*m_window))
        return m_shell->errors().join(u'\n');
    if (options.size.isValid())
        view()->resize(options.size);
    QSignalSpy catalogs(m_splash, &SplashViewController::catalogReplyHandled);
    m_window->makeKeyAndVisible();
    if (!QTest::qWaitForWindowExposed(view()))
        return u"the window was never shown"_s;
    view()->requestActivate();
    if (!QTest::qWaitForWindowActive(view()))
        return u"the window never became active"_s;
    if (!TestSupport::waitFor([&catalogs] { return catalogs.size() == 3; }))
        return u"the start screen got %1 of 3 catalogs"_s.arg(catalogs.size());
    m_splash->timerTabbar()->stop();
    return std::nullopt;
}

void AppTour::stop()
{
    if (!m_shell && !m_window)
        return;
    m_shell.reset();
    m_window.reset();
    m_splash = nullptr;
    m_tabbar = nullptr;
    PreferenceStore::resetStandard();
    m_home.reset();
    m_server.reset();
}

QStringList AppTour::screens()
{
    return {u"splash"_s,           u"news"_s,    u"filter"_s,        u"picker"_s,       u"publications"_s,
            u"publication list"_s, u"browser"_s, u"faqs"_s,          u"faq unfolded"_s, u"photo viewer"_s,
            u"contact"_s,          u"alert"_s,   u"message alert"_s, u"overlay"_s};
}

bool AppTour::settled() const
{
    if (ProgressOverlay::shared().isShown())
        return false;
    // An alert the app has raised shows once the window's shell is there to draw it, which on a
    // busy machine can be a while after the first frame.
    if (m_window && m_window->currentAlert()) {
        const auto objects = view()->findChildren<QObject *>();
        if (std::none_of(objects.begin(), objects.end(), [](QObject *popup) {
                return popup->inherits("QQuickDialog") && popup->property("opened").toBool();
            }))
            return false;
    }
    return TestSupport::windowSettled(view());
}

bool AppTour::showTab(int tab)
{
    if (!m_tabbar) {
        m_splash->setupView();
        m_tabbar = qobject_cast<TabbarViewController *>(m_window->topLayer());
        if (!m_tabbar)
            return false;
        root<ContactViewController>(3)->setMailComposer(&m_composer);
    }
    while (m_window->currentAlert())
        m_window->respondToAlert(-1);
    while (m_window->topLayer() != m_tabbar) {
        m_window->topLayer()->dismissViewController(false);
        if (!TestSupport::waitFor(
                [this] { return m_window->topLayer() == m_tabbar || m_window->topLayer()->hasAppeared(); }))
            return false;
    }
    for (int other = 0; other < 4; ++other) {
        if (NavigationController *navigation = stack(other))
            navigation->popToRootViewController(false);
    }
    m_tabbar->selectItem(tab);
    return TestSupport::waitFor([&] {
        return TestSupport::findPage(view()->contentItem(), stack(tab)->rootViewController()) && settled();
    });
}

bool AppTour::reach(const QString &screen)
{
    // The page is there, in its place: a page pushed a moment ago is visible before its stack
    // has begun to slide it in.
    const auto inPlace = [](QQuickItem *page) {
        for (QQuickItem *item = page; item && item->parentItem(); item = item->parentItem()) {
            if (item->parentItem()->inherits("QQuickStackView") && (item->x() != 0 || item->y() != 0))
                return false;
        }
        return page != nullptr;
    };
    const auto waitFor = [this, inPlace](ViewController *controller) {
        return controller && TestSupport::waitFor([&] {
                   return inPlace(TestSupport::findPage(view()->contentItem(), controller)) && settled();
               });
    };
    const auto loaded = [](TableView *table) {
        return TestSupport::waitFor([table] { return table->count() > 0; });
    };
    // Rows that came a moment ago are still being made, and alerts still fading.
    const auto settle = [this] { return settled() || TestSupport::waitFor([this] { return settled(); }); };
    if (screen == u"splash"_s)
        return !m_tabbar && waitFor(m_splash);
    if (screen == u"news"_s)
        return showTab(0) && loaded(root<NewsViewController>(0)->newsTableView()) && settle();
    if (screen == u"filter"_s || screen == u"picker"_s) {
        if (!reach(u"news"_s))
            return false;
        root<NewsViewController>(0)->filter();
        auto *filter = qobject_cast<FilterViewController *>(stack(0)->topViewController());
        if (!waitFor(filter) || screen == u"filter"_s)
            return filter != nullptr;
        filter->search(0);
        return waitFor(stack(0)->topViewController());
    }
    if (screen == u"chosen"_s) {
        // The second row of the picker chosen, shown back on the framing screen.
        if (!reach(u"picker"_s))
            return false;
        auto *picker = qobject_cast<SearchViewController *>(stack(0)->topViewController());
        if (!picker)
            return false;
        picker->itemsTableView()->selectRow(1);
        return TestSupport::waitFor([&] { return stack(0)->topViewController() != picker && settled(); });
    }
    if (screen == u"publications"_s)
        return showTab(1) && loaded(root<PublicationViewController>(1)->publicationTableView()) && settle();
    if (screen == u"publication list"_s || screen == u"browser"_s) {
        if (!reach(u"publications"_s))
            return false;
        // A press the screen could not take yet (its rows were being loaded anew as it came
        // back) is pressed again once the screen has settled.
        TableView *types = root<PublicationViewController>(1)->publicationTableView();
        types->selectRow(0);
        PubliListViewController *list = nullptr;
        const bool pushed = TestSupport::waitFor([&] {
            list = qobject_cast<PubliListViewController *>(stack(1)->topViewController());
            if (!list && settled() && types->count() > 0)
                types->selectRow(0);
            return list != nullptr;
        });
        if (!pushed || !loaded(list->publicationTableView()) || !waitFor(list))
            return false;
        if (screen == u"publication list"_s)
            return true;
        list->publicationTableView()->selectRow(0);
        return waitFor(qobject_cast<BrowserViewController *>(m_window->topLayer()));
    }
    if (screen == u"faqs"_s) {
        // The FAQ keeps its rows on screen while an appearance loads anew: loaded once the
        // answer is in, or a row unfolded now belongs to the records the answer replaces.
        if (!showTab(2))
            return false;
        auto *faqs = root<FaqsViewController>(2);
        return TestSupport::waitFor([faqs] { return !faqs->faqsArray().isEmpty(); })
               && loaded(faqs->faqsTableView()) && settle();
    }
    if (screen == u"faq unfolded"_s || screen == u"photo viewer"_s) {
        if (!reach(u"faqs"_s))
            return false;
        auto *faqs = root<FaqsViewController>(2);
        int illustrated = -1;
        for (qsizetype row = 0; row < faqs->faqsFilterArray().size() && illustrated < 0; ++row) {
            const auto &picture = faqs->faqsFilterArray().at(row)->urlImagen;
            if (picture && !picture->isEmpty())
                illustrated = int(row);
        }
        if (illustrated < 0)
            return false;
        // The row grows in place; settled once it is laid out at its new height.
        if (!faqs->faqsFilterArray().at(illustrated)->expand.value_or(false))
            faqs->faqsTableView()->selectRow(illustrated);
        if (!settle())
            return false;
        if (screen == u"faq unfolded"_s)
            return true;
        faqs->showImageWithSender(illustrated);
        return waitFor(qobject_cast<BDFPostPhotoViewerController *>(m_window->topLayer()));
    }
    if (screen == u"contact"_s)
        return showTab(3) && settle();
    if (screen == u"alert"_s || screen == u"message alert"_s) {
        if (!reach(u"news"_s))
            return false;
        if (screen == u"alert"_s)
            showErrorAlert(root<NewsViewController>(0));
        else
            showMessageAlert(root<NewsViewController>(0), u"ATENCIÓN"_s, u"No se puede enviar el email"_s);
        return TestSupport::waitFor([this] { return m_window->currentAlert() && settled(); });
    }
    if (screen == u"overlay"_s) {
        if (!reach(u"news"_s))
            return false;
        ProgressOverlay::shared().show(u"Cargando"_s, root<NewsViewController>(0));
        // Drawn once the load has outlasted the overlay's grace.
        return TestSupport::waitFor([this] {
            const auto *box = TestSupport::findItem<QQuickItem>(view()->contentItem(), [](QQuickItem *item) {
                return item->objectName() == u"activityBox"_s;
            });
            return box && box->property("boxShown").toBool();
        });
    }
    return false;
}

void AppTour::save(const QString &folder, const QString &name)
{
    const QString dir = QStringLiteral(QUELVORA_SCREENSHOT_DIR) + u'/' + folder;
    QDir().mkpath(dir);
    const QString suffix = qEnvironmentVariable("QUELVORA_SCREENSHOT_SUFFIX");
    view()->grabWindow().save(dir + u'/' + QString(name).replace(u' ', u'-') + suffix + u".png"_s);
}

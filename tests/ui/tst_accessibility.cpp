#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/FaqsExpandCell.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/Alerts.h"
#include "platform/AppSettings.h"
#include "platform/MailComposer.h"
#include "platform/PreferenceStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/Storyboard.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// The browser's own chrome is under test, not the web engine, which wants a GPU and a start of
// its own: the page's web content is swapped for an empty item of the same shape.
class NoWebContent final : public QQmlAbstractUrlInterceptor
{
public:
    QUrl stand_in;

    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmlFile && url.path().endsWith(u"/WebContent.qml"_s))
            return stand_in;
        return url;
    }
};

constexpr char kStandInContent[] = "import QtQuick\n"
                                   "import Quelvora\n"
                                   "Item {\n"
                                   "    property BrowserViewController controller\n"
                                   "    readonly property bool loading: false\n"
                                   "    readonly property bool failed: false\n"
                                   "}\n";

// The mail program, pretended.
class FakeComposer final : public MailComposer
{
public:
    QList<QUrl> opened;
    bool canSendMail() override { return true; }

protected:
    bool openLink(const QUrl &link) override
    {
        opened.append(link);
        return true;
    }
};

// What people press: mouse areas, tap handlers, buttons, text inputs and the rows of lists.
bool takesInput(QQuickItem *item)
{
    if (!item->isEnabled())
        return false;
    if (item->inherits("QQuickMouseArea") || item->inherits("QQuickAbstractButton"))
        return true;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    const auto children = item->children();
    for (QObject *child : children) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// A tap on a page's scrolling surface, beside every control, only puts the keyboard away.
bool isBackground(QQuickItem *item)
{
    QQuickItem *parent = item->parentItem();
    return item->inherits("QQuickFlickable") || (parent && parent->inherits("QQuickFlickable"));
}

QString describe(QQuickItem *item)
{
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QString text;
    for (const char *name : {"text", "placeholderText"}) {
        const QVariant value = item->property(name);
        if (value.isValid() && !value.toString().isEmpty())
            text = u" \""_s + value.toString().left(30) + u'"';
    }
    return QString::fromLatin1(item->metaObject()->className()) + text
           + u" at %1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool actsAsControl(QAccessible::Role role)
{
    static const QSet<QAccessible::Role> roles{
        QAccessible::Button,      QAccessible::Link,     QAccessible::PageTab, QAccessible::EditableText,
        QAccessible::ListItem,    QAccessible::CheckBox, QAccessible::Graphic, QAccessible::Animation,
        QAccessible::RadioButton, QAccessible::ComboBox};
    return roles.contains(role);
}

// What a screen reader can reach: the tree of accessible objects from the window down, which
// leaves out whatever is ignored.
void collectExposed(QAccessibleInterface *iface, QHash<QObject *, QAccessibleInterface *> &exposed,
                    int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 80)
        return;
    if (QObject *object = iface->object())
        exposed.insert(object, iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectExposed(iface->child(i), exposed, depth + 1);
}

void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    items.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectItems(child, items);
}

struct Audit
{
    QStringList unnamed;
    QStringList small;
    // The names a screen reader finds on controls, with their roles.
    QMultiHash<QString, QAccessible::Role> controls;
    int inputs = 0;
};

Audit audit(QQuickWindow *window)
{
    // Offscreen no screen reader turns accessibility on, so the controls made since the start
    // are told again that it is on, as a screen reader starting would tell them.
    QAccessible::setActive(true);
    QHash<QObject *, QAccessibleInterface *> exposed;
    collectExposed(QAccessible::queryAccessibleInterface(window), exposed);
    Audit result;
    for (QAccessibleInterface *iface : std::as_const(exposed)) {
        if (actsAsControl(iface->role()) && !iface->state().invisible)
            result.controls.insert(iface->text(QAccessible::Name), iface->role());
    }

    QList<QQuickItem *> items;
    collectItems(window->contentItem(), items);
    QSet<QQuickItem *> inputs;
    for (QQuickItem *item : std::as_const(items)) {
        if (takesInput(item))
            inputs.insert(item);
        // A list's rows take the taps of their own handlers or of the list.
        if (item->inherits("QQuickListView")) {
            for (int row = 0; row < item->property("count").toInt(); ++row) {
                QQuickItem *delegate = nullptr;
                QMetaObject::invokeMethod(item, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate),
                                          Q_ARG(int, row));
                if (delegate && delegate->isVisible() && delegate->height() > 0)
                    inputs.insert(delegate);
            }
        }
    }
    result.inputs = int(inputs.size());
    for (QQuickItem *item : std::as_const(inputs)) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (rect.width() < 44 || rect.height() < 44)
            result.small.append(describe(item));
        if (isBackground(item))
            continue;
        bool named = false;
        for (QQuickItem *owner = item; owner && !named; owner = owner->parentItem()) {
            // A page's own name is its title, which says nothing of a control on it.
            if (owner->inherits("QQuickPage"))
                continue;
            QAccessibleInterface *iface = exposed.value(owner);
            named =
                iface && actsAsControl(iface->role()) && !iface->text(QAccessible::Name).trimmed().isEmpty();
        }
        if (!named)
            result.unnamed.append(describe(item));
    }
    return result;
}

// The page of `controller` on screen, found through the visual tree: the item made with that
// controller, not the loader holding it. (The start screen is drawn with plain items, not as a
// Page.)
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

template<typename Wanted>
Wanted *findItem(QQuickItem *item, const std::function<bool(Wanted *)> &matches)
{
    if (!item->isVisible())
        return nullptr;
    if (auto *wanted = qobject_cast<Wanted *>(item); wanted && matches(wanted))
        return wanted;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (Wanted *found = findItem<Wanted>(child, matches))
            return found;
    }
    return nullptr;
}

// The focus is on the list or on one of its rows.
std::function<bool(QQuickItem *)> within(QQuickItem *list)
{
    return
        [list](QQuickItem *focused) { return focused && (focused == list || list->isAncestorOf(focused)); };
}

// The list on screen that shows `table`.
QQuickItem *listOf(QQuickWindow *window, TableView *table)
{
    return findItem<QQuickItem>(window->contentItem(), [table](QQuickItem *item) {
        return item->inherits("QQuickListView") && item->property("model").value<QObject *>() == table;
    });
}

} // namespace

// The whole app offscreen against the demo service's data: every screen exposes a name and a
// role for each thing that takes a tap and gives it room for a finger, and the keyboard alone
// reads the news, unfolds a question and sends the contact form.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void everyControlIsNamedAndLargeEnough_data();
    void everyControlIsNamedAndLargeEnough();
    void keyboardOpensANewsRowAndEscapeClosesTheBrowser();
    void keyboardUnfoldsAQuestionAndSaysSo();
    void keyboardFillsAndSendsTheContactForm();
    void escapeCloses_data();
    void escapeCloses();

private:
    QQuickWindow *view() const { return m_shell->quickWindow(); }
    TabbarViewController *tabbar() const
    {
        return qobject_cast<TabbarViewController *>(m_window->topLayer());
    }
    NavigationController *stack(int tab) const
    {
        TabbarViewController *tabs = m_tabbar;
        return tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(tab)) : nullptr;
    }
    template<typename Screen>
    Screen *root(int tab) const
    {
        NavigationController *navigation = stack(tab);
        return navigation ? qobject_cast<Screen *>(navigation->rootViewController()) : nullptr;
    }
    // The tab bar over `tab` with nothing pushed or presented, every page settled.
    bool showTab(int tab);
    // Brings up the screen of that name.
    bool reach(const QString &screen);
    bool settled() const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view(), key, modifiers);
    }
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, view(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Presses Tab until `wanted` holds of the focused item; false after a full round.
    bool tabUntil(const std::function<bool(QQuickItem *)> &wanted);
    void save(const QString &name);

    QTemporaryDir m_dir;
    TestHttpServer m_server;
    std::optional<TestSupport::IsolatedHome> m_home;
    std::optional<AppWindow> m_window;
    std::optional<QmlShell> m_shell;
    NoWebContent m_noWebContent;
    FakeComposer m_composer;
    SplashViewController *m_splash = nullptr;
    TabbarViewController *m_tabbar = nullptr;
};

void AccessibilityTest::initTestCase()
{
    TestSupport::recordWarnings();
    QmlShell::prepareEnvironment();
    QAccessible::setActive(true);
    QVERIFY(m_dir.isValid());
    QFile standIn(m_dir.filePath(u"WebContent.qml"_s));
    QVERIFY(standIn.open(QIODevice::WriteOnly));
    standIn.write(kStandInContent);
    standIn.close();
    m_noWebContent.stand_in = QUrl::fromLocalFile(standIn.fileName());
    BrowserViewController::setWebEngineStartEnabled(false);

    QVERIFY(m_server.listen());
    // The demo service's own files: real catalogs and long Spanish texts.
    m_server.setHandler([](const TestHttpServer::Request &request) {
        const QByteArray name = request.path.mid(request.path.lastIndexOf('/') + 1);
        QFile file(QStringLiteral(QUELVORA_DEMO_DATA) + u"/"_s + QString::fromLatin1(name) + u".json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return TestHttpServer::json(200, "[]");
        // The pages are on the web, as the demo service makes them; pictures stay out of it.
        return TestHttpServer::json(200,
                                    file.readAll().replace("\"/paginas/", "\"https://example.org/paginas/"));
    });
    AppSettings settings = AppSettings::defaults();
    settings.baseUrl = QUrl(QString::fromLatin1(m_server.baseUrl()));
    AppSettings::setCurrent(settings);

    m_home.emplace();
    PreferenceStore::resetStandard();
    AppDelegate().didFinishLaunching();
    MainStoryboard::install();
    m_window.emplace();
    m_splash = qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
    QVERIFY(m_splash);
    m_window->setRootViewController(m_splash);
    m_shell.emplace();
    m_shell->engine().addUrlInterceptor(&m_noWebContent);
    QVERIFY2(m_shell->load(&*m_window), qPrintable(m_shell->errors().join(u'\n')));
    view()->resize(400, 860);
    QSignalSpy catalogs(m_splash, &SplashViewController::catalogReplyHandled);
    m_window->makeKeyAndVisible();
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    view()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(view()));
    QTRY_COMPARE(catalogs.size(), 3);
    m_splash->timerTabbar()->stop();
    QDir().mkpath(QStringLiteral(QUELVORA_SCREENSHOT_DIR) + u"/a11y"_s);
}

void AccessibilityTest::cleanupTestCase()
{
    m_shell.reset();
    m_window.reset();
    PreferenceStore::resetStandard();
    m_home.reset();
}

bool AccessibilityTest::settled() const
{
    if (ProgressOverlay::shared().isShown())
        return false;
    QList<QQuickItem *> items;
    collectItems(view()->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        if (item->inherits("QQuickStackView") && item->property("busy").toBool())
            return false;
    }
    // Alerts fade in and out.
    const auto objects = view()->findChildren<QObject *>();
    for (QObject *popup : objects) {
        if (popup->inherits("QQuickDialog")
            && popup->property("visible").toBool() != popup->property("opened").toBool())
            return false;
    }
    // The modal layers fade in.
    const auto layers = view()->property("contentItem").value<QQuickItem *>()->childItems();
    for (QQuickItem *layer : layers) {
        if (layer->isVisible() && layer->opacity() < 1)
            return false;
    }
    return true;
}

bool AccessibilityTest::showTab(int tab)
{
    if (!m_tabbar) {
        m_splash->setupView();
        m_tabbar = tabbar();
        if (!m_tabbar)
            return false;
        root<ContactViewController>(3)->setMailComposer(&m_composer);
    }
    while (m_window->currentAlert())
        m_window->respondToAlert(-1);
    while (m_window->topLayer() != m_tabbar) {
        m_window->topLayer()->dismissViewController(false);
        if (!QTest::qWaitFor(
                [this] { return m_window->topLayer() == m_tabbar || m_window->topLayer()->hasAppeared(); }))
            return false;
    }
    for (int other = 0; other < 4; ++other) {
        if (NavigationController *navigation = stack(other))
            navigation->popToRootViewController(false);
    }
    m_tabbar->selectItem(tab);
    return QTest::qWaitFor(
        [&] { return findPage(view()->contentItem(), stack(tab)->rootViewController()) && settled(); });
}

bool AccessibilityTest::reach(const QString &screen)
{
    const auto waitFor = [this](ViewController *controller) {
        return controller
               && QTest::qWaitFor([&] { return findPage(view()->contentItem(), controller) && settled(); });
    };
    const auto loaded = [](TableView *table) {
        return QTest::qWaitFor([table] { return table->count() > 0; });
    };
    if (screen == u"splash"_s)
        return !m_tabbar && waitFor(m_splash);
    if (screen == u"news"_s)
        return showTab(0) && loaded(root<NewsViewController>(0)->newsTableView()) && settled();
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
    if (screen == u"publications"_s)
        return showTab(1) && loaded(root<PublicationViewController>(1)->publicationTableView()) && settled();
    if (screen == u"publication list"_s || screen == u"browser"_s) {
        if (!reach(u"publications"_s))
            return false;
        root<PublicationViewController>(1)->publicationTableView()->selectRow(0);
        auto *list = qobject_cast<PubliListViewController *>(stack(1)->topViewController());
        if (!list || !loaded(list->publicationTableView()) || !waitFor(list))
            return false;
        if (screen == u"publication list"_s)
            return true;
        list->publicationTableView()->selectRow(0);
        return waitFor(qobject_cast<BrowserViewController *>(m_window->topLayer()));
    }
    if (screen == u"faqs"_s)
        return showTab(2) && loaded(root<FaqsViewController>(2)->faqsTableView()) && settled();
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
        if (!faqs->faqsFilterArray().at(illustrated)->expand.value_or(false))
            faqs->faqsTableView()->selectRow(illustrated);
        if (!settled() && !QTest::qWaitFor([this] { return settled(); }))
            return false;
        if (screen == u"faq unfolded"_s)
            return true;
        auto *cell = qobject_cast<FaqsExpandCell *>(faqs->faqsTableView()->cellForRow(illustrated));
        if (!cell)
            return false;
        cell->imageButton()->tap();
        return waitFor(qobject_cast<BDFPostPhotoViewerController *>(m_window->topLayer()));
    }
    if (screen == u"contact"_s)
        return showTab(3) && settled();
    if (screen == u"alert"_s || screen == u"message alert"_s) {
        if (!reach(u"news"_s))
            return false;
        if (screen == u"alert"_s)
            showErrorAlert(root<NewsViewController>(0));
        else
            showMessageAlert(root<NewsViewController>(0), u"ATENCIÓN"_s, u"No se puede enviar el email"_s);
        return QTest::qWaitFor([this] { return m_window->currentAlert() && settled(); });
    }
    if (screen == u"overlay"_s) {
        if (!reach(u"news"_s))
            return false;
        ProgressOverlay::shared().show(u"Cargando"_s);
        return true;
    }
    return false;
}

bool AccessibilityTest::tabUntil(const std::function<bool(QQuickItem *)> &wanted)
{
    for (int presses = 0; presses < 40; ++presses) {
        if (QQuickItem *focused = view()->activeFocusItem(); focused && wanted(focused))
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

void AccessibilityTest::save(const QString &name)
{
    const QString suffix = qEnvironmentVariable("QUELVORA_SCREENSHOT_SUFFIX");
    view()->grabWindow().save(QStringLiteral(QUELVORA_SCREENSHOT_DIR) + u"/a11y/"_s
                              + QString(name).replace(u' ', u'-') + suffix + u".png"_s);
}

void AccessibilityTest::everyControlIsNamedAndLargeEnough_data()
{
    QTest::addColumn<QString>("screen");
    // Controls a screen reader must find by these names, each with this role.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("roles");
    const int button = QAccessible::Button;
    const int tab = QAccessible::PageTab;
    // The start screen comes first, while it is still the window's root.
    QTest::newRow("splash") << u"splash"_s << QStringList() << QList<int>();
    QTest::newRow("news") << u"news"_s << QStringList{u"Noticias"_s, u"Ajustes noticias"_s}
                          << QList<int>{tab, button};
    QTest::newRow("filter") << u"filter"_s << QStringList{u"Volver"_s, u"Resetear noticias"_s}
                            << QList<int>{button, button};
    QTest::newRow("picker") << u"picker"_s << QStringList{u"Volver"_s, u"Buscar"_s}
                            << QList<int>{button, int(QAccessible::EditableText)};
    QTest::newRow("publications") << u"publications"_s << QStringList{u"Publicaciones"_s} << QList<int>{tab};
    QTest::newRow("publication list")
        << u"publication list"_s << QStringList{u"Volver"_s} << QList<int>{button};
    QTest::newRow("browser") << u"browser"_s << QStringList{u"Cerrar"_s, u"Abrir en el navegador"_s}
                             << QList<int>{button, button};
    QTest::newRow("faqs") << u"faqs"_s << QStringList{u"Buscar"_s}
                          << QList<int>{int(QAccessible::EditableText)};
    QTest::newRow("faq unfolded") << u"faq unfolded"_s << QStringList{u"Ampliar imagen"_s}
                                  << QList<int>{button};
    QTest::newRow("photo viewer") << u"photo viewer"_s << QStringList{u"Cerrar"_s} << QList<int>{button};
    QTest::newRow("contact") << u"contact"_s
                             << QStringList{u"Correo electrónico"_s, u"CNAE"_s, u"Seleccione la comunidad"_s,
                                            u"Consulta*"_s, u"Enviar"_s}
                             << QList<int>{int(QAccessible::EditableText), int(QAccessible::EditableText),
                                           button, int(QAccessible::EditableText), button};
    QTest::newRow("alert") << u"alert"_s << QStringList{u"OK"_s} << QList<int>{button};
    QTest::newRow("overlay") << u"overlay"_s << QStringList{u"Cargando"_s}
                             << QList<int>{int(QAccessible::Animation)};
}

void AccessibilityTest::everyControlIsNamedAndLargeEnough()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, roles);
    QVERIFY2(reach(screen), qPrintable(screen));
    save(screen);
    const Audit found = audit(view());
    ProgressOverlay::shared().hide();
    QVERIFY2(found.unnamed.isEmpty(), qPrintable(u"without name or role:\n"_s + found.unnamed.join(u'\n')));
    QVERIFY2(found.small.isEmpty(), qPrintable(u"smaller than 44 x 44:\n"_s + found.small.join(u'\n')));
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVERIFY2(found.controls.values(names.at(i)).contains(QAccessible::Role(roles.at(i))),
                 qPrintable(names.at(i)));
    }
}

void AccessibilityTest::keyboardOpensANewsRowAndEscapeClosesTheBrowser()
{
    QVERIFY(reach(u"news"_s));
    auto *news = root<NewsViewController>(0);
    QQuickItem *list = listOf(view(), news->newsTableView());
    QVERIFY(list);
    QVERIFY(tabUntil(within(list)));
    press(Qt::Key_Down);
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    save(u"news focused"_s);
    press(Qt::Key_Return);
    auto *browser = qobject_cast<BrowserViewController *>(m_window->topLayer());
    QVERIFY(browser);
    QCOMPARE(browser->url(), QUrl(*news->newArray().at(1)->urlNoticia));
    QTRY_VERIFY(settled());
    save(u"browser focused"_s);
    press(Qt::Key_Escape);
    QTRY_COMPARE(m_window->topLayer(), m_tabbar);
    // Back on the row it left from.
    QTRY_VERIFY(within(list)(view()->activeFocusItem()));
    QCOMPARE(list->property("currentIndex").toInt(), 1);
}

void AccessibilityTest::keyboardUnfoldsAQuestionAndSaysSo()
{
    QVERIFY(reach(u"faqs"_s));
    TableView *table = root<FaqsViewController>(2)->faqsTableView();
    QQuickItem *list = listOf(view(), table);
    QVERIFY(list);
    QVERIFY(tabUntil(within(list)));
    const auto rowState = [list] {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        QAccessibleInterface *iface = row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        return iface ? std::optional(std::pair(iface->state(), iface->text(QAccessible::Description)))
                     : std::nullopt;
    };
    QVERIFY(rowState());
    QVERIFY(rowState()->first.checkable);
    QVERIFY(!rowState()->first.checked);
    QCOMPARE(rowState()->second, u"Plegada"_s);

    press(Qt::Key_Return);
    QTRY_VERIFY(rowState() && rowState()->first.checked);
    const QString answer = *root<FaqsViewController>(2)->faqsFilterArray().at(0)->respuesta;
    QVERIFY(rowState()->second.startsWith(u"Desplegada"_s));
    QVERIFY(rowState()->second.contains(answer.left(40)));
    QVERIFY(within(list)(view()->activeFocusItem()));
    save(u"faq focused"_s);

    press(Qt::Key_Space);
    QTRY_VERIFY(rowState() && !rowState()->first.checked);
}

void AccessibilityTest::keyboardFillsAndSendsTheContactForm()
{
    QVERIFY(reach(u"contact"_s));
    auto *contact = root<ContactViewController>(3);
    m_composer.opened.clear();
    const auto placeholderIs = [](const QString &text) {
        return
            [text](QQuickItem *focused) { return focused->property("placeholderText").toString() == text; };
    };
    QVERIFY(tabUntil(placeholderIs(contact->emailTextField()->placeholder())));
    type(u"ana@empresa.es"_s);
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->numTextField()->placeholder())(view()->activeFocusItem()));
    type(u"12"_s);
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->cnaeTextField()->placeholder())(view()->activeFocusItem()));
    type(u"4121"_s);
    press(Qt::Key_Tab);
    save(u"contact focused"_s);

    // The community comes from the picker, by keyboard too.
    press(Qt::Key_Return);
    auto *picker = qobject_cast<SearchViewController *>(stack(3)->topViewController());
    QVERIFY(picker);
    QTRY_VERIFY(findPage(view()->contentItem(), picker) && settled());
    QQuickItem *rows = listOf(view(), picker->itemsTableView());
    QVERIFY(rows);
    QVERIFY(tabUntil(within(rows)));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_COMPARE(stack(3)->topViewController(), contact);
    QVERIFY(!contact->comunidadTextField()->text().isEmpty());
    QTRY_VERIFY(settled());

    // Back on the community; the enquiry comes next, and Tab leaves it for the send button.
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->consultaTextView()->placeholder())(view()->activeFocusItem()));
    type(u"¿Cuándo caduca el reconocimiento?"_s);
    press(Qt::Key_Tab);
    QCOMPARE(view()->activeFocusItem()->property("text").toString(), contact->sendButton()->title());
    press(Qt::Key_Space);
    QTRY_COMPARE(m_composer.opened.size(), 1);
    const QString link = QUrl::fromPercentEncoding(m_composer.opened.first().toEncoded());
    QVERIFY2(link.contains(u"ana@empresa.es"_s) && link.contains(u"4121"_s)
                 && link.contains(u"reconocimiento"_s),
             qPrintable(link));
}

void AccessibilityTest::escapeCloses_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("browser") << u"browser"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("photo viewer") << u"photo viewer"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("picker") << u"picker"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("framing, Alt+Left") << u"filter"_s << int(Qt::Key_Left) << int(Qt::AltModifier);
    QTest::newRow("error alert") << u"alert"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("alert of one button") << u"message alert"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

void AccessibilityTest::escapeCloses()
{
    QFETCH(QString, screen);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(reach(screen));
    const bool alert = m_window->currentAlert() != nullptr;
    NavigationController *news = stack(0);
    const int depth = int(news->viewControllers().size());
    ViewController *top = m_window->topLayer();
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (alert) {
        QVERIFY(!m_window->currentAlert());
    } else if (top != m_tabbar) {
        QTRY_COMPARE(m_window->topLayer(), m_tabbar);
    } else {
        QCOMPARE(int(news->viewControllers().size()), depth - 1);
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

#include "BusReader.h"
#include "DesktopRecorder.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QMetaEnum>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// Whether a Qt WebEngine library is mapped into this process.
bool webEngineLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

bool hasItemOfClass(QQuickItem *item, const char *prefix)
{
    if (QByteArray(item->metaObject()->className()).startsWith(prefix) && item->isVisible())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [prefix](QQuickItem *child) { return hasItemOfClass(child, prefix); });
}

QQuickItem *findItemOfClass(QQuickItem *item, const char *prefix)
{
    if (QByteArray(item->metaObject()->className()).startsWith(prefix) && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItemOfClass(child, prefix))
            return found;
    }
    return nullptr;
}

// Whether Qt WebEngine's QML module, which the browser's page imports, is installed.
bool webEngineInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + u"/QtWebEngine/qmldir"_s);
}

// One node of the accessibility tree as a screen reader gets it: its role and its name.
struct AccessibleNode
{
    QAccessible::Role role;
    QString name;
    qsizetype parent; // the index of its parent in the list, -1 for the window
    int depth;
};

// Every node under `node`, depth first, as Qt's AT-SPI bridge walks it (child(), role(), text()).
// The page's nodes are Qt WebEngine's, built with Chromium's flags, without RTTI: the undefined
// behaviour sanitizer, finding no type information behind their vtables, would take every call
// on them for one on a wrong type.
__attribute__((no_sanitize("vptr"))) void collectAccessible(QAccessibleInterface *node,
                                                            QList<AccessibleNode> &nodes,
                                                            qsizetype parent = -1, int depth = 0)
{
    if (!node || !node->isValid() || depth > 64)
        return;
    const qsizetype index = nodes.size();
    nodes.append({node->role(), node->text(QAccessible::Name).simplified(), parent, depth});
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), nodes, index, depth + 1);
}

QList<AccessibleNode> accessibleTree(QWindow *window)
{
    QList<AccessibleNode> nodes;
    collectAccessible(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

bool hasNode(const QList<AccessibleNode> &nodes, const QList<QAccessible::Role> &roles, const QString &name)
{
    return std::any_of(nodes.cbegin(), nodes.cend(), [&](const AccessibleNode &node) {
        return roles.contains(node.role) && node.name == name;
    });
}

// The tree as text, one node a line, for a failure's message.
QString describe(const QList<AccessibleNode> &nodes)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList lines;
    for (const AccessibleNode &node : nodes) {
        const char *role = roles.valueToKey(node.role);
        lines << QString(node.depth * 2, u' ')
                     + (role ? QString::fromLatin1(role) : QString::number(node.role)) + u" \""_s + node.name
                     + u'"';
    }
    return lines.join(u'\n');
}

// Whether an item on screen under `item` shows `text`, the web view's own items left out: Qt
// WebEngine builds them with Chromium's flags, without RTTI, which the undefined behaviour
// sanitizer takes for objects of a wrong type.
bool shownWithText(QQuickItem *item, const QString &text)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return false;
    if (item->property("text").toString() == text)
        return true;
    if (QByteArray(item->metaObject()->className()).startsWith("WebContent"))
        return false;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&text](QQuickItem *child) { return shownWithText(child, text); });
}

// How much of `item`'s area in the window's picture has a colour `matches` accepts, 0 to 1.
template<typename Matches>
double shareOfPixels(QQuickWindow *view, QQuickItem *item, Matches matches)
{
    const QImage image = view->grabWindow();
    const qreal ratio = image.devicePixelRatio();
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels =
        QRect((area.topLeft() * ratio).toPoint(), (area.size() * ratio).toSize()) & image.rect();
    if (pixels.isEmpty())
        return 0;
    qint64 count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return double(count) / (qint64(pixels.width()) * pixels.height());
}

// An article as the office publishes them: a heading, a paragraph, a link.
const QByteArray articlePage =
    "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Artículo</title></head>"
    "<body><h1>Trabajos en altura</h1>"
    "<p>El arnés se revisa antes de cada uso.</p>"
    "<a href=\"/paginas/normativa.html\">Normativa aplicable</a></body></html>";

// A one-page PDF with a line of text, as the office's publications are.
QByteArray publicationPdf()
{
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length 49 >>\nstream\nBT /F1 18 Tf 20 100 Td (Guia de prevencion) Tj ET\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A page of links, each a full-width band 80 px high, the first at the top: link i is pressed
// at y = 40 + 80 i in the page.
const QByteArray linksPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    "body { margin: 0 } a { display: block; height: 80px; font-size: 30px }"
    "</style></head><body>"
    // The page names each press it gets in its title, before the engine decides where the link
    // leads: the test knows a press has reached the page, not merely been sent.
    "<script>document.addEventListener('click', e => { const a = e.target.closest('a');"
    " if (a) document.title = 'pressed ' + a.textContent }, true)</script>"
    "<a href=\"x-custom:hello\">custom</a>"
    "<a href=\"ssh://evil@127.0.0.1:1/\">ssh</a>"
    "<a href=\"mailto:evil@x.org?bcc=everyone@x.org\">mailto</a>"
    "<a href=\"intent://scan/#Intent;scheme=zxing;package=com.example;end\">intent</a>"
    "<a href=\"file:///etc/passwd\">file</a>"
    "<a href=\"/paginas/reached.html\">web</a>"
    "</body></html>";
constexpr int schemeLinks = 5;

// The app as it starts, past its start screen: the window, its shell and the tab bar.
struct RunningApp
{
    AppWindow window;
    QmlShell shell;
    TabbarViewController *tabbar = nullptr;

    // The reason when it could not start.
    std::optional<QString> start(QSize size = {})
    {
        AppDelegate().didFinishLaunching();
        MainStoryboard::install();
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        window.setRootViewController(splash);
        if (!shell.load(&window))
            return shell.errors().join(u'\n');
        if (size.isValid())
            view()->resize(size);
        window.makeKeyAndVisible();
        if (!QTest::qWaitForWindowExposed(view()))
            return u"the window was never shown"_s;
        splash->timerTabbar()->stop();
        splash->setupView();
        tabbar = qobject_cast<TabbarViewController *>(window.topLayer());
        if (!tabbar)
            return u"no tab bar"_s;
        return std::nullopt;
    }
    QQuickWindow *view() const { return shell.quickWindow(); }
    ViewController *newsRoot() const
    {
        auto *news = qobject_cast<NavigationController *>(tabbar->viewControllers().at(0));
        return news ? news->rootViewController() : nullptr;
    }
};

} // namespace

// The web engine is large and slow to bring up: the app must not pay for it until the in-app
// browser first opens.
class WebEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QmlShell::prepareEnvironment();
        QVERIFY(server.listen());
        server.setHandler([](const TestHttpServer::Request &request) {
            if (request.path.endsWith(".html")) {
                const QByteArray body = request.path.endsWith("links.html") ? linksPage
                                        : request.path.endsWith("article.html")
                                            ? articlePage
                                            : "<html><body>Hola</body></html>";
                TestHttpServer::Reply reply = TestHttpServer::json(200, body);
                reply.contentType = "text/html; charset=utf-8";
                return reply;
            }
            if (request.path.endsWith(".pdf")) {
                TestHttpServer::Reply reply = TestHttpServer::json(200, publicationPdf());
                reply.contentType = "application/pdf";
                return reply;
            }
            // A document the engine cannot show, only save.
            if (request.path.endsWith(".zip")) {
                TestHttpServer::Reply reply = TestHttpServer::json(200, QByteArray(4096, 'z'));
                reply.contentType = "application/zip";
                return reply;
            }
            return TestHttpServer::json(200, "[]");
        });
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = QUrl(QString::fromLatin1(server.baseUrl()));
        AppSettings::setCurrent(settings);
    }

    void loadedOnlyWhenTheBrowserOpens()
    {
        QVERIFY2(!webEngineLoaded(), "loaded before the window");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start();
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        TabbarViewController *tabbar = app.tabbar;
        const QList<const char *> pages{"NewsPage", "PublicationPage", "FaqsPage", "ContactPage"};
        for (int tab = 0; tab < pages.size(); ++tab) {
            tabbar->selectItem(tab);
            QTRY_VERIFY2(hasItemOfClass(view->contentItem(), pages.at(tab)), pages.at(tab));
            QVERIFY2(!webEngineLoaded(), pages.at(tab));
        }

        const QStringList warnings = TestSupport::takeWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        // Opening the browser is what brings the engine up. (Without a display the engine notes
        // that it has no GPU; that is the machine, not the app.)
        QVERIFY(app.newsRoot());
        app.newsRoot()->presentViewController(
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/a.html"))), false);
        QTRY_VERIFY(hasItemOfClass(view->contentItem(), "BrowserPage"));
        if (webEngineInstalled())
            QTRY_VERIFY(webEngineLoaded());
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // A page may hold links to any scheme; a press on one hands nothing to the desktop (which
    // would start whatever program is registered for it). A press on a web link still goes.
    void pageLinksLaunchNothing()
    {
        if (!webEngineInstalled())
            QSKIP("no Qt WebEngine here");
        // Whatever the desktop is asked to open reaches QDesktopServices first, on any platform
        // (offscreen has no xdg-open behind it): a handler for each scheme records it.
        DesktopRecorder recorder({u"x-custom"_s, u"ssh"_s, u"mailto"_s, u"intent"_s, u"file"_s});

        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        ViewController *root = app.newsRoot();
        QVERIFY(root);

        QQuickItem *content = openLoaded(app, "links.html");
        QVERIFY(content);
        // The view that draws the page, whose title the page sets.
        QQuickItem *web = nullptr;
        for (QQuickItem *child : content->childItems()) {
            if (child->property("title").isValid())
                web = child;
        }
        QVERIFY(web);
        const auto press = [&](int link) {
            const QPoint at = content->mapToScene(QPointF(content->width() / 2, 40 + 80 * link)).toPoint();
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
        };
        const QStringList names{u"custom"_s, u"ssh"_s, u"mailto"_s, u"intent"_s, u"file"_s};
        for (int link = 0; link < schemeLinks; ++link) {
            // A page drawn a moment ago may not take presses yet: pressed again until it says
            // it got one.
            const QString pressed = u"pressed "_s + names.at(link);
            const auto reached = [&] { return web->property("title").toString() == pressed; };
            for (int tries = 0; !reached() && tries < 40; ++tries) {
                press(link);
                if (TestSupport::waitFor(reached, 500))
                    break;
            }
            QVERIFY2(reached(), qPrintable(pressed));
        }
        press(schemeLinks);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(server.requests().cbegin(), server.requests().cend(),
                                             [](const auto &r) { return r.path.endsWith("reached.html"); }),
                                 TestSupport::patience);
        // Nothing to wait for: the desktop must not be asked, and this is the time it gets to be.
        QTest::qWait(1000);
        QVERIFY2(recorder.opened.isEmpty(),
                 qPrintable(u"handed to the desktop: "_s + recorder.opened.join(u", ")));
        const QStringList warnings = TestSupport::takeWarnings();
        QVERIFY2(std::none_of(warnings.cbegin(), warnings.cend(),
                              [](const QString &w) { return w.contains(u"openUrl"); }),
                 qPrintable(warnings.join(u'\n')));
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // The app asks the engine for its Linux accessibility before starting it, unless the person
    // already said otherwise (Qt WebEngine 6.4 builds no page accessibility without it).
    void asksForTheEnginesAccessibility()
    {
        QVERIFY(qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"));
    }

    // An article's text reaches a screen reader: its heading, its paragraph and its link are
    // in the accessibility tree under the window, as Qt's AT-SPI bridge exports it to the bus.
    void pageTextReachesAssistiveTechnology()
    {
        if (!webEngineInstalled())
            QSKIP("no Qt WebEngine here");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        // What Qt's AT-SPI bridge tells the observers when the desktop says a screen reader is
        // on; the engine builds a page's tree only then. (Offscreen has no bridge of its own.)
        QAccessible::setActive(true);

        QVERIFY(app.newsRoot());
        QQuickItem *content = openLoaded(app, "article.html");
        QVERIFY(content);
        QVERIFY(!content->property("failed").toBool());

        // The engine sends its tree over from the page's process in its own time.
        const QString heading = u"Trabajos en altura"_s;
        const QString paragraph = u"El arnés se revisa antes de cada uso."_s;
        const QString link = u"Normativa aplicable"_s;
        // Qt WebEngine 6.4 gives a paragraph no name: its text is a static text inside it.
        const QList<QAccessible::Role> textRoles{QAccessible::Paragraph, QAccessible::StaticText,
                                                 QAccessible::Section};
        QList<AccessibleNode> nodes;
        const auto complete = [&] {
            nodes = accessibleTree(view);
            return hasNode(nodes, {QAccessible::Heading}, heading) && hasNode(nodes, textRoles, paragraph)
                   && hasNode(nodes, {QAccessible::Link}, link);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(complete(), qPrintable(describe(nodes)), TestSupport::patience);
        if (qEnvironmentVariableIsSet("QUELVORA_DUMP_ACCESSIBLE"))
            qInfo().noquote() << describe(nodes);
        // Drawn, too: the heading's and the paragraph's black letters on the page's white, once
        // the browser has faded in over the screen below.
        const auto pageDrawn = [&] {
            return shareOfPixels(view, content, [](QRgb pixel) { return qGray(pixel) < 64; }) > 0.002
                   && shareOfPixels(view, content, [](QRgb pixel) { return pixel == qRgb(255, 255, 255); })
                          > 0.5;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pageDrawn(), TestSupport::patience);
        QVERIFY(screenshot(view, u"article"_s));
        // The paragraph is one, its text in it or on it; all three are in the page's document.
        const auto within = [&](const QString &name, QAccessible::Role role) {
            return std::any_of(nodes.cbegin(), nodes.cend(), [&](const AccessibleNode &node) {
                if (node.name != name)
                    return false;
                bool inRole = node.role == role;
                for (qsizetype up = node.parent; up >= 0; up = nodes.at(up).parent) {
                    if (nodes.at(up).role == role)
                        inRole = true;
                    if (inRole && nodes.at(up).role == QAccessible::WebDocument)
                        return true;
                }
                return false;
            });
        };
        QVERIFY2(within(heading, QAccessible::Heading), qPrintable(describe(nodes)));
        QVERIFY2(within(paragraph, QAccessible::Paragraph), qPrintable(describe(nodes)));
        QVERIFY2(within(link, QAccessible::Link), qPrintable(describe(nodes)));

        // Over the accessibility bus, as a screen reader reads it, where there is one.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
            && qEnvironmentVariableIsSet("DISPLAY")) {
            const auto bus = BusReader::read();
            QVERIFY(bus);
            const auto onBus = [&bus](const QString &role, const QString &name) {
                return std::any_of(bus->tree.cbegin(), bus->tree.cend(), [&](const BusReader::Node &node) {
                    return node.role == role && node.name == name && node.showing();
                });
            };
            QStringList tree;
            for (const BusReader::Node &node : bus->tree)
                tree.append(QString(node.depth, u' ') + node.describe());
            QVERIFY2(onBus(u"heading"_s, heading), qPrintable(tree.join(u'\n')));
            QVERIFY2(onBus(u"link"_s, link), qPrintable(tree.join(u'\n')));
            // The paragraph's text, in the paragraph.
            bool paragraphRead = false;
            for (int index : bus->withRole(u"paragraph"_s)) {
                for (int child : bus->children(index))
                    paragraphRead = paragraphRead || bus->tree[child].name == paragraph;
            }
            QVERIFY2(paragraphRead, qPrintable(tree.join(u'\n')));
        }

        QAccessible::setActive(false);
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // Ctrl+plus, pressed on the window over an article, zooms the page (its text grows with the
    // app's), and a page opened later starts at that zoom.
    void articleFollowsTheTextSize()
    {
        if (!webEngineInstalled())
            QSKIP("no Qt WebEngine here");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        QQuickItem *content = openLoaded(app, "article.html");
        QVERIFY(content);
        QQuickItem *web = content->childItems().value(0);
        QVERIFY(web);
        QCOMPARE(web->property("zoomFactor").toReal(), 1.0);
        view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(web->property("zoomFactor").toReal(), 1.25);
        QVERIFY(screenshot(view, u"article-125"_s));

        QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!findItemOfClass(view->contentItem(), "WebContent"));
        QQuickItem *again = openLoaded(app, "a.html");
        QVERIFY(again);
        QTRY_COMPARE(again->childItems().value(0)->property("zoomFactor").toReal(), 1.25);

        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE(again->childItems().value(0)->property("zoomFactor").toReal(), 1.0);
        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // A publication, a PDF file, shows in the engine's own viewer: no "cannot show" panel, no
    // download.
    void publicationShowsInTheViewer()
    {
        if (!webEngineInstalled())
            QSKIP("no Qt WebEngine here");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        QVERIFY(app.newsRoot());
        QQuickItem *content = openLoaded(app, "guia.pdf");
        QVERIFY(content);
        QVERIFY(!content->property("failed").toBool());
        QQuickItem *web = content->childItems().value(0);
        QVERIFY(web);
        QCOMPARE(web->property("url").toUrl().path(), u"/api/paginas/guia.pdf"_s);
        // The viewer draws the page, white on its own grey (Chromium's #525659), a moment
        // after the load: before it the view is white all over.
        const auto viewerDrawn = [&] {
            return shareOfPixels(view, content, [](QRgb pixel) { return pixel == qRgb(0x52, 0x56, 0x59); })
                       > 0.1
                   && shareOfPixels(view, content, [](QRgb pixel) { return pixel == qRgb(255, 255, 255); })
                          > 0.1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(viewerDrawn(), TestSupport::patience);
        QVERIFY(screenshot(view, u"publication"_s));
        QVERIFY(!content->property("failed").toBool());

        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

    // A document the engine would only save is not saved anywhere: the download is refused and
    // the page says it cannot show it, offering the system's viewer.
    void downloadsAreRefused()
    {
        if (!webEngineInstalled())
            QSKIP("no Qt WebEngine here");
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        RunningApp app;
        const auto failed = app.start({400, 860});
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
        QQuickWindow *view = app.view();
        QVERIFY(app.newsRoot());
        auto *browser =
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/guia.zip")));
        app.newsRoot()->presentViewController(browser, false);
        QQuickItem *content = nullptr;
        QTRY_VERIFY((content = findItemOfClass(view->contentItem(), "WebContent")));
        QTRY_VERIFY_WITH_TIMEOUT(content->property("failed").toBool(), TestSupport::patience);
        QVERIFY(std::any_of(server.requests().cbegin(), server.requests().cend(),
                            [](const auto &r) { return r.path.endsWith("guia.zip"); }));
        QTRY_VERIFY(!content->property("loading").toBool());

        // The page's profile hands the download over after the load has stopped, and keeps it.
        QQuickItem *web = content->childItems().value(0);
        QVERIFY(web);
        QObject *profile = web->property("profile").value<QObject *>();
        QVERIFY(profile);
        const auto download = [profile]() -> QObject * {
            const auto children = profile->findChildren<QObject *>();
            for (QObject *child : children) {
                if (child->property("url").toUrl().path().endsWith(u"guia.zip"))
                    return child;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(download(), TestSupport::patience);
        // QWebEngineDownloadRequest::DownloadCancelled
        QTRY_COMPARE(download()->property("state").toInt(), 3);
        QCOMPARE(download()->property("receivedBytes").toLongLong(), 0);
        const QDir downloads(profile->property("downloadPath").toString());
        const QStringList saved = downloads.entryList({u"guia*"_s}, QDir::Files);
        QVERIFY2(saved.isEmpty(), qPrintable(saved.join(u", ")));
        // The page over it: what cannot be shown, and the way to the system's viewer.
        QQuickItem *page = findItemOfClass(view->contentItem(), "BrowserPage");
        QVERIFY(page);
        const auto cannotShow = [&] { return shownWithText(page, browser->openInViewerTitle()); };
        QTRY_VERIFY(cannotShow());
        QVERIFY(screenshot(view, u"cannot-show"_s));

        TestSupport::takeWarnings();
        PreferenceStore::resetStandard();
    }

private:
    // The browser opened over the news on one of the service's pages: its web content once the
    // page has come and loaded, or null.
    QQuickItem *openLoaded(RunningApp &app, const char *page)
    {
        if (!app.newsRoot())
            return nullptr;
        app.newsRoot()->presentViewController(
            new BrowserViewController(QUrl(QString::fromLatin1(server.baseUrl() + "paginas/" + page))),
            false);
        QQuickItem *content = nullptr;
        const bool loaded = TestSupport::waitFor(
            [&] {
                if (!content)
                    content = findItemOfClass(app.view()->contentItem(), "WebContent");
                return content && !content->property("loading").toBool()
                       && std::any_of(server.requests().cbegin(), server.requests().cend(),
                                      [page](const auto &r) { return r.path.endsWith(page); });
            },
            TestSupport::patience);
        return loaded ? content : nullptr;
    }

    // The browser as it looks, for a person to check, where QUELVORA_BROWSER_SCREENSHOTS names a
    // folder: <name><QUELVORA_SCREENSHOT_SUFFIX>.png.
    static bool screenshot(QQuickWindow *view, const QString &name)
    {
        const QString dir = qEnvironmentVariable("QUELVORA_BROWSER_SCREENSHOTS");
        if (dir.isEmpty())
            return true;
        return QDir().mkpath(dir)
               && view->grabWindow().save(dir + u'/' + name
                                          + qEnvironmentVariable("QUELVORA_SCREENSHOT_SUFFIX") + u".png"_s);
    }

    TestHttpServer server;
};

// As the app starts: what the web engine needs is settled before the application object exists.
int main(int argc, char **argv)
{
    QmlShell::prepareWebEngine();
    QGuiApplication application(argc, argv);
    WebEngineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webengine.moc"

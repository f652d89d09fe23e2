#pragma once

#include "FakeComposer.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "platform/MailComposer.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"

#include <QQmlAbstractUrlInterceptor>
#include <QQuickItem>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class QQuickWindow;

// The whole app offscreen: the real main window against a local service with the demo
// service's own files (real catalogs, long Spanish texts), the web content stood in for and the
// mail program pretended. Screens are brought up by name, as a person would reach them.
class AppTour
{
public:
    struct Options
    {
        // An invalid size keeps the one the window opened at.
        QSize size{400, 860};
        // A language code for the app's own texts; empty keeps them Spanish.
        QString language;
        // The preference file the start finds, as a last run may have left it; empty for none.
        QByteArray preferences;
        // Changes what the service replies: given the endpoint's name ("noticias") and the demo
        // service's body, the body to send.
        std::function<QByteArray(const QByteArray &name, const QByteArray &body)> reply;
    };

    AppTour() = default;
    ~AppTour() { stop(); }
    AppTour(const AppTour &) = delete;
    AppTour &operator=(const AppTour &) = delete;

    // Loads the main window and waits for the start screen's catalogs; the reason when it
    // could not.
    std::optional<QString> start(const Options &options);
    void stop();

    // The screens reach() knows, in the order a person meets them.
    static QStringList screens();
    // Brings up the screen of that name, every page settled; false when it did not come. Besides
    // screens(), "chosen" is the framing screen showing a community chosen in the picker.
    bool reach(const QString &screen);
    // The tab bar over `tab` with nothing pushed or presented, every page settled.
    bool showTab(int tab);
    // Nothing moving: no transition, no fading alert or layer, no progress overlay.
    bool settled() const;

    QQuickWindow *view() const { return m_shell->quickWindow(); }
    AppWindow &window() { return *m_window; }
    SplashViewController *splash() const { return m_splash; }
    TabbarViewController *tabbar() const { return m_tabbar; }
    NavigationController *stack(int tab) const
    {
        return m_tabbar ? qobject_cast<NavigationController *>(m_tabbar->viewControllers().value(tab))
                        : nullptr;
    }
    template<typename Screen>
    Screen *root(int tab) const
    {
        NavigationController *navigation = stack(tab);
        return navigation ? qobject_cast<Screen *>(navigation->rootViewController()) : nullptr;
    }
    FakeComposer &composer() { return m_composer; }
    // How the service answers from now on, by the endpoint's name ("noticias"); nothing keeps
    // the usual answer. For a service that fails or hangs midway through a tour.
    std::function<std::optional<TestHttpServer::Reply>(const QByteArray &name)> serviceReply;

    // Saves the window under the screenshot folder's `folder`, named after `name`.
    void save(const QString &folder, const QString &name);

private:
    // The browser's own chrome is under test, not the web engine, which wants a GPU and a start
    // of its own: the page's web content is swapped for an empty item of the same shape.
    class NoWebContent final : public QQmlAbstractUrlInterceptor
    {
    public:
        QUrl standIn;
        QUrl intercept(const QUrl &url, DataType type) override;
    };

    QTemporaryDir m_dir;
    std::optional<TestHttpServer> m_server;
    std::optional<TestSupport::IsolatedHome> m_home;
    std::optional<AppWindow> m_window;
    std::optional<QmlShell> m_shell;
    NoWebContent m_noWebContent;
    FakeComposer m_composer;
    SplashViewController *m_splash = nullptr;
    TabbarViewController *m_tabbar = nullptr;
};

namespace TestSupport {

// The visible items under `item`, itself first.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items);

// The page of `controller` on screen, found through the visual tree: a StackView's items need
// not be QObject children of anything on screen.
QQuickItem *findPage(QQuickItem *item, QObject *controller);

// The list of the screen `controller` shows: the one visible list of its page.
QQuickItem *visibleList(QQuickWindow *window, QObject *controller);

// The delegate a list has made for `row`, if it has made one.
QQuickItem *rowItem(QQuickItem *list, int row);

// Every list's highlight (the tab bar's underline is one) sits on its current item.
bool highlightsArrived(QQuickItem *item);

// Nothing in the window moving or waiting to be laid out: no polish pending, no row being made,
// no page sliding, no alert or layer fading, no highlight gliding. What a frame would draw now is
// where things are, and where a press lands.
bool windowSettled(QQuickWindow *window);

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

} // namespace TestSupport

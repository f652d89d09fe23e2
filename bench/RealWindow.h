#pragma once

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "platform/AppSettings.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <functional>
#include <memory>

// The real app window against a service, for the benchmarks that measure a screen where it
// runs: started as the app starts, sized as a phone, past its start screen and on one tab.
namespace RealWindow {

// Runs the event loop until `done` holds or `ms` pass.
inline bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// The visible ListView inside the page whose QML type is `page` (NewsPage, FaqsPage).
inline QQuickItem *findList(QQuickItem *item, const QString &page, bool insidePage = false)
{
    insidePage = insidePage || QString::fromLatin1(item->metaObject()->className()).startsWith(page);
    if (insidePage && item->inherits("QQuickListView") && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findList(child, page, insidePage))
            return found;
    }
    return nullptr;
}

class App
{
public:
    // Null, with error(), when the window or the tab could not be reached.
    template<typename Controller>
    Controller *openTab(const QUrl &baseUrl, int tab)
    {
        AppSettings settings = AppSettings::defaults();
        settings.baseUrl = baseUrl;
        AppSettings::setCurrent(settings);
        m_delegate.didFinishLaunching();
        MainStoryboard::install();
        auto *splash =
            qobject_cast<SplashViewController *>(Storyboard::main().instantiateInitialViewController());
        m_window.setRootViewController(splash);
        if (!m_shell.load(&m_window))
            return failed("the main window could not be loaded");
        view()->resize(400, 860);
        m_window.makeKeyAndVisible();
        if (!waitFor([this] { return view()->isExposed(); }, 10000))
            return failed("the window was never shown");
        // Straight to the tab bar: the start screen's wait is not what is measured.
        splash->timerTabbar()->stop();
        splash->setupView();
        auto *tabbar = qobject_cast<TabbarViewController *>(m_window.topLayer());
        if (!tabbar)
            return failed("no tab bar");
        tabbar->selectItem(tab);
        auto *navigation = qobject_cast<NavigationController *>(tabbar->viewControllers().at(tab));
        auto *controller =
            navigation ? qobject_cast<Controller *>(navigation->rootViewController()) : nullptr;
        return controller ? controller : failed("the tab has another screen");
    }

    QQuickWindow *view() const { return m_shell.quickWindow(); }
    const char *error() const { return m_error; }

private:
    std::nullptr_t failed(const char *what)
    {
        m_error = what;
        return nullptr;
    }

    AppDelegate m_delegate;
    AppWindow m_window;
    QmlShell m_shell;
    const char *m_error = "";
};

} // namespace RealWindow

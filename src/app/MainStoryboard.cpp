/*
 * Fills the shared storyboard with factories for the app's screens and with the segues between
 * them. Registering builds no screen: a controller is made only when its factory runs. The tab
 * bar's factory builds all four tabs at once, each root screen inside its own navigation
 * controller.
 */
#include "MainStoryboard.h"

#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/Localization.h"
#include "ui/NavigationController.h"
#include "ui/Storyboard.h"
#include "ui/TabBarItem.h"

namespace MainStoryboard {

namespace {

// Wraps `root` in a navigation controller and labels its tab. `title` must be a marked text, as it
// is looked up here, when the tab is built; `icon` is a bare file name, so "news" becomes
// qrc:/Quelvora/assets/icons/news.svg.
NavigationController *tab(ViewController *root, const char *title, const QString &icon)
{
    auto *navigation = new NavigationController(root);
    navigation->tabBarItem()->setTitle(localized(title));
    navigation->tabBarItem()->setIcon(QUrl(QStringLiteral("qrc:/Quelvora/assets/icons/%1.svg").arg(icon)));
    return navigation;
}

} // namespace

void install()
{
    Storyboard &storyboard = Storyboard::main();
    // The storyboard is shared, so a repeated install() starts from an empty one instead of adding
    // to the earlier registrations.
    storyboard.clear();

    storyboard.registerScene(QStringLiteral("Splash"), [] { return new SplashViewController; });
    storyboard.setInitialScene(QStringLiteral("Splash"));

    storyboard.registerScene(QStringLiteral("Tabbar"), [] {
        // The order of the tabs matters elsewhere: the SelectTab keys in KeyboardShortcuts follow
        // it, so Alt+1 stands for Noticias and Alt+4 for Contacto. A tab added or moved here needs
        // the same change there.
        auto *tabbar = new TabbarViewController;
        tabbar->setViewControllers({
            tab(new NewsViewController, QT_TRANSLATE_NOOP("Quelvora", "Noticias"), QStringLiteral("news")),
            tab(new PublicationViewController, QT_TRANSLATE_NOOP("Quelvora", "Publicaciones"),
                QStringLiteral("publications")),
            tab(new FaqsViewController, QT_TRANSLATE_NOOP("Quelvora", "Preguntas"), QStringLiteral("faqs")),
            tab(new ContactViewController, QT_TRANSLATE_NOOP("Quelvora", "Contacto"),
                QStringLiteral("contact")),
        });
        return tabbar;
    });
    storyboard.registerSegue(QStringLiteral("Tabbar"), QStringLiteral("Tabbar"),
                             StoryboardSegue::Kind::PresentFullScreen);

    storyboard.registerScene(QStringLiteral("Filter"), [] { return new FilterViewController; });
    storyboard.registerSegue(QStringLiteral("Filter"), QStringLiteral("Filter"), StoryboardSegue::Kind::Show);
    // Registered as a scene alone: no segue is set up for it here, unlike Filter and
    // PublicationList.
    storyboard.registerScene(QStringLiteral("Search"), [] { return new SearchViewController; });

    storyboard.registerScene(QStringLiteral("PublicationList"), [] { return new PubliListViewController; });
    storyboard.registerSegue(QStringLiteral("PublicationList"), QStringLiteral("PublicationList"),
                             StoryboardSegue::Kind::Show);
}

} // namespace MainStoryboard

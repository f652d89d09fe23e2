/*
 * Lets the base class handle the tap first, then pops the selected tab's stack, if it is one, to
 * its root without animation.
 */
#include "TabbarViewController.h"

#include "ui/NavigationController.h"

TabbarViewController::TabbarViewController(QObject *parent)
    : TabBarController(QStringLiteral("TabBarPage"), parent)
{}

void TabbarViewController::tabBarDidSelectItem(int index)
{
    TabBarController::tabBarDidSelectItem(index);
    if (auto *navigation = qobject_cast<NavigationController *>(viewControllers().value(selectedIndex())))
        navigation->popToRootViewController(false);
}

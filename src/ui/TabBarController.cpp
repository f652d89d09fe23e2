/*
 * Holds a list of child screens and the index of the selected one, and passes appearance changes
 * on to the selected child only. A switch runs in a fixed order: the old child begins to
 * disappear, the index changes, the tap hook runs, the new child begins to appear.
 */
#include "TabBarController.h"

TabBarController::TabBarController(const QString &pageName, QObject *parent)
    : ViewController(pageName, parent)
{}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    m_viewControllers = controllers;
    for (ViewController *controller : controllers)
        controller->setParentViewController(this);
    m_selectedIndex = 0;
    emit viewControllersChanged();
    emit selectedIndexChanged();
}

ViewController *TabBarController::selectedViewController() const
{
    // value() gives null when the list is empty, where at() would assert.
    return m_viewControllers.value(m_selectedIndex);
}

void TabBarController::selectItem(int index)
{
    if (index < 0 || index >= m_viewControllers.size())
        return;
    // Read before the index changes; afterwards the same call names the new screen.
    ViewController *previous = selectedViewController();
    const bool switching = index != m_selectedIndex;
    if (switching && hasAppeared() && previous)
        previous->beginDisappearance(false);
    m_selectedIndex = index;
    if (switching)
        emit selectedIndexChanged();
    tabBarDidSelectItem(index);
    if (switching && hasAppeared())
        selectedViewController()->beginAppearance(false);
}

QList<ViewController *> TabBarController::visibleChildViewControllers() const
{
    if (ViewController *selected = selectedViewController())
        return {selected};
    return {};
}

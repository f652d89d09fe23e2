/*
 * Keeps a stack of child screens whose last entry is on display, and turns pushes and pops into
 * appearance calls on those screens and signals for the page. Both pops go through popTo(), which
 * hands what it took off to retire(). Until attachView() is called retire() deletes removed
 * screens; after that the page does, through releaseViewController().
 */
#include "NavigationController.h"

#include "ProgressOverlay.h"
#include "helpers/Localization.h"

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(QStringLiteral("NavigationPage"), parent)
{
    Q_ASSERT(rootViewController);
    rootViewController->setParentViewController(this);
    m_stack.append(rootViewController);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> list;
    list.reserve(m_stack.size());
    for (const auto &controller : m_stack)
        list.append(controller);
    return list;
}

QQmlListProperty<ViewController> NavigationController::viewControllersProperty()
{
    return QQmlListProperty<ViewController>(
        this, nullptr,
        [](QQmlListProperty<ViewController> *list) {
            return qsizetype(static_cast<NavigationController *>(list->object)->m_stack.size());
        },
        [](QQmlListProperty<ViewController> *list, qsizetype index) {
            return static_cast<NavigationController *>(list->object)->m_stack.value(index).data();
        });
}

QString NavigationController::backTitle() const
{
    // With three screens this reads index 1, the one under the top; a lone root has nothing below
    // it and gives an empty title.
    const ViewController *below = m_stack.size() > 1 ? m_stack.at(m_stack.size() - 2).data() : nullptr;
    return below ? below->title() : QString();
}

QString NavigationController::backButtonName() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Volver"));
}

ViewController *NavigationController::topViewController() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().data();
}

ViewController *NavigationController::rootViewController() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.first().data();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // A screen already in the stack is ignored, so none is in it twice.
    if (!controller || m_stack.contains(controller))
        return;
    ViewController *previous = topViewController();
    // The old top begins to disappear before the stack changes, and the new one begins to appear
    // after both signals. While hasAppeared() is false the stack changes without these calls.
    if (hasAppeared() && previous)
        previous->beginDisappearance(animated);
    controller->setParentViewController(this);
    m_stack.append(controller);
    emit stackChanged();
    emit pushed(controller, animated);
    if (hasAppeared())
        controller->beginAppearance(animated);
}

ViewController *NavigationController::popViewController(bool animated)
{
    // With a lone root the depth is 0, which popTo() refuses, so the result is null; with three
    // screens it is 2 and one comes off.
    const QList<ViewController *> removed = popTo(int(m_stack.size()) - 1, animated);
    return removed.isEmpty() ? nullptr : removed.first();
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    return popTo(1, animated);
}

QList<ViewController *> NavigationController::popTo(int depth, bool animated)
{
    if (depth < 1 || depth >= m_stack.size())
        return {};
    ViewController *leaving = topViewController();
    if (hasAppeared() && leaving)
        leaving->beginDisappearance(animated);
    QList<ViewController *> removed;
    while (m_stack.size() > depth)
        removed.append(m_stack.takeLast());
    emit stackChanged();
    emit popped(topViewController(), animated);
    if (hasAppeared())
        topViewController()->beginAppearance(animated);
    retire(removed);
    return removed;
}

void NavigationController::retire(const QList<ViewController *> &removed)
{
    if (m_viewAttached)
        return; // the page releases each one when its transition is over
    for (ViewController *controller : removed) {
        // Deletion waits for the event loop, so the pointers popTo() returns are still good when
        // its caller gets them.
        if (controller)
            controller->deleteLater();
    }
}

void NavigationController::releaseViewController(ViewController *controller)
{
    // A screen pushed again before its old page went is back in the stack and must live; one with
    // another parent is not this controller's to delete.
    if (controller && !m_stack.contains(controller) && controller->parentViewController() == this)
        controller->deleteLater();
}

bool NavigationController::shouldAutorotate() const
{
    return !ProgressOverlay::shared().isShown();
}

QList<ViewController *> NavigationController::visibleChildViewControllers() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

/*
 * Runs the common life of a screen: it loads once, appears and disappears together with its
 * visible children, and finds its containers by walking up the parent links. Modal screens and
 * alerts are handed to the current window, and without one those calls do nothing. A segue is made
 * by the storyboard, prepared by the screen, then pushed or presented. Parent and modal links are
 * weak pointers, so a deleted screen reads as null.
 */
#include "ViewController.h"

#include "AppWindow.h"
#include "NavigationController.h"
#include "Storyboard.h"
#include "StoryboardSegue.h"
#include "TabBarController.h"
#include "TabBarItem.h"

ViewController::ViewController(const QString &pageName, QObject *parent)
    : QObject(parent),
      m_pageName(pageName),
      m_tabBarItem(new TabBarItem(this)),
      m_navigationItem(new NavigationItem(this))
{}

ViewController::~ViewController() = default;

void ViewController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void ViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // Set before the call, so that a viewDidLoad() that leads back here returns at once and does
    // not run twice.
    m_viewLoaded = true;
    viewDidLoad();
}

NavigationController *ViewController::navigationController() const
{
    // A screen already popped off its stack belongs to no navigation controller any more, so a
    // late tap on it cannot pop the screen that is now on top.
    const ViewController *child = this;
    // `child` trails one step behind `up`, so at the first navigation controller it is the
    // ancestor directly below it, which is what the stack holds. A screen nested deeper is
    // therefore judged by its container's place in the stack.
    for (ViewController *up = m_parentViewController; up; child = up, up = up->m_parentViewController) {
        if (auto *navigation = qobject_cast<NavigationController *>(up))
            return navigation->viewControllers().contains(const_cast<ViewController *>(child)) ? navigation
                                                                                               : nullptr;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *up = m_parentViewController; up; up = up->m_parentViewController) {
        if (auto *tabs = qobject_cast<TabBarController *>(up))
            return tabs;
    }
    return nullptr;
}

void ViewController::setParentViewController(ViewController *parent)
{
    // A new parent also becomes the QObject owner and deletes this screen with itself. Null only
    // clears the link: the QObject owner stays as it was.
    m_parentViewController = parent;
    if (parent)
        setParent(parent);
}

void ViewController::releaseFromNavigation()
{
    if (auto *navigation = qobject_cast<NavigationController *>(m_parentViewController.data()))
        navigation->releaseViewController(this);
}

AppWindow *ViewController::window() const
{
    return AppWindow::current();
}

void ViewController::presentViewController(ViewController *controller, bool animated)
{
    AppWindow *target = window();
    if (!controller || !target)
        return;
    // Like a real modal stack, only the topmost screen presents; a request from below goes to it.
    ViewController *presenter = this;
    // With A presenting B and B presenting C, a request made on A ends up presented by C.
    while (presenter->m_presentedViewController)
        presenter = presenter->m_presentedViewController;
    presenter->m_presentedViewController = controller;
    controller->m_presentingViewController = presenter;
    target->pushModal(controller, animated);
}

void ViewController::dismissViewController(bool animated)
{
    AppWindow *target = window();
    if (!target)
        return;
    // With A presenting B, a call on either of them dismisses B. A screen that neither presents
    // nor was presented is left alone.
    ViewController *presented = m_presentedViewController ? m_presentedViewController.data() : this;
    if (!presented->m_presentingViewController)
        return;
    target->dismissModal(presented, animated);
}

void ViewController::presentAlert(AlertController *alert)
{
    if (AppWindow *target = window())
        target->presentAlert(alert);
}

void ViewController::performSegue(const QString &identifier, QObject *sender)
{
    const auto segue = Storyboard::main().makeSegue(identifier, this);
    if (!segue)
        return;
    // Must come before the switch, so the destination has its data when it is pushed or presented.
    prepareForSegue(*segue, sender);
    switch (segue->kind()) {
    case StoryboardSegue::Kind::Show:
        if (NavigationController *navigation = navigationController())
            navigation->pushViewController(segue->destination(), true);
        else
            presentViewController(segue->destination(), true);
        break;
    case StoryboardSegue::Kind::PresentFullScreen:
        presentViewController(segue->destination(), true);
        break;
    }
}

void ViewController::prepareForSegue(const StoryboardSegue &, QObject *) {}

void ViewController::beginAppearance(bool animated)
{
    // Makes a repeated call harmless, so viewWillAppear() runs once for each appearance. Inside
    // that call hasAppeared() is still false.
    if (m_appeared)
        return;
    loadViewIfNeeded();
    viewWillAppear(animated);
    m_appeared = true;
    emit appearedChanged();
    const auto children = visibleChildViewControllers();
    for (ViewController *child : children)
        child->beginAppearance(animated);
}

void ViewController::beginDisappearance(bool animated)
{
    if (!m_appeared)
        return;
    // The reverse order of beginAppearance(): children leave before their container does.
    const auto children = visibleChildViewControllers();
    for (ViewController *child : children)
        child->beginDisappearance(animated);
    viewWillDisappear(animated);
    m_appeared = false;
    emit appearedChanged();
}

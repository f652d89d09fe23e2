#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "NavigationItem.h"
#include "TabBarItem.h"

class AlertController;
class NavigationController;
class StoryboardSegue;
class TabBarController;
class AppWindow;

// One screen. Subclasses put their behaviour in the lifecycle calls, which the toolkit makes:
// viewDidLoad() once, before the first appearance; viewWillAppear() on every appearance (first
// display, a tab switch to it, a pushed screen popped off it, a full-screen modal over it
// dismissed); viewWillDisappear() when it stops being the visible screen.
//
// The page that renders a controller is the QML file named by pageName, with the controller
// as its `controller` property.
class ViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View controllers come from the storyboard")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString pageName READ pageName CONSTANT)
    Q_PROPERTY(TabBarItem *tabBarItem READ tabBarItem CONSTANT)
    Q_PROPERTY(NavigationItem *navigationItem READ navigationItem CONSTANT)
    Q_PROPERTY(bool appeared READ hasAppeared NOTIFY appearedChanged)
    // A load of this screen is out: its page shows the activity box while it is in view.
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY showsProgressChanged)

public:
    explicit ViewController(const QString &pageName, QObject *parent = nullptr);
    ~ViewController() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString pageName() const { return m_pageName; }
    TabBarItem *tabBarItem() const { return m_tabBarItem; }
    NavigationItem *navigationItem() const { return m_navigationItem; }

    bool isViewLoaded() const { return m_viewLoaded; }
    void loadViewIfNeeded();
    bool hasAppeared() const { return m_appeared; }
    bool showsProgress() const { return m_showsProgress; }

    // The nearest container of each kind above this screen, or null.
    ViewController *parentViewController() const { return m_parentViewController; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Modal presentation over the window's current content; the presented screen appears and
    // the one it covers disappears, and the reverse on dismissal.
    void presentViewController(ViewController *controller, bool animated);
    // Dismisses what this screen presented or, when it presents nothing, this screen itself.
    void dismissViewController(bool animated);
    ViewController *presentedViewController() const { return m_presentedViewController; }
    ViewController *presentingViewController() const { return m_presentingViewController; }

    void presentAlert(AlertController *alert);

    // Makes the segue's destination from the storyboard, lets this screen prepare it, then
    // pushes or presents it as the segue says.
    void performSegue(const QString &identifier, QObject *sender);

    // Called by containers and the window; screens do not call these on each other.
    void beginAppearance(bool animated);
    void beginDisappearance(bool animated);

    void setParentViewController(ViewController *parent);

    // The page of a screen popped off a navigation stack has gone: the screen can go too.
    Q_INVOKABLE void releaseFromNavigation();

signals:
    void titleChanged();
    void appearedChanged();
    void showsProgressChanged();

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void prepareForSegue(const StoryboardSegue &segue, QObject *sender);

    // The children that are on screen while this one is: the top of a navigation stack, the
    // selected tab. Appearance passes on to them.
    virtual QList<ViewController *> visibleChildViewControllers() const { return {}; }

    AppWindow *window() const;

private:
    friend class AppWindow;
    friend class ProgressOverlay;
    void setShowsProgress(bool shows)
    {
        if (m_showsProgress == shows)
            return;
        m_showsProgress = shows;
        emit showsProgressChanged();
    }

    QString m_title;
    QString m_pageName;
    TabBarItem *m_tabBarItem = nullptr;
    NavigationItem *m_navigationItem = nullptr;
    QPointer<ViewController> m_parentViewController;
    QPointer<ViewController> m_presentedViewController;
    QPointer<ViewController> m_presentingViewController;
    bool m_viewLoaded = false;
    bool m_appeared = false;
    bool m_showsProgress = false;
};

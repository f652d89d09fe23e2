#pragma once

#include "ViewController.h"

#include <QList>
#include <QQmlListProperty>

// A stack of screens with the top one on display. Pushing shows a screen over the current top;
// popping brings back the one below, which then appears again.
class NavigationController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(
        QQmlListProperty<ViewController> viewControllers READ viewControllersProperty NOTIFY stackChanged)
    Q_PROPERTY(ViewController *topViewController READ topViewController NOTIFY stackChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stackChanged)
    // The title of the screen a back tap returns to.
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY stackChanged)
    // What a screen reader calls the back button, whose face is an arrow alone.
    Q_PROPERTY(QString backButtonName READ backButtonName CONSTANT)

public:
    explicit NavigationController(ViewController *rootViewController, QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    QQmlListProperty<ViewController> viewControllersProperty();
    QString backTitle() const;
    QString backButtonName() const;
    ViewController *topViewController() const;
    ViewController *rootViewController() const;
    bool canGoBack() const { return m_stack.size() > 1; }

    void pushViewController(ViewController *controller, bool animated);
    // The screen taken off, or null when only the root is left. It is deleted once its page is
    // gone, so a caller must not keep it.
    ViewController *popViewController(bool animated);
    // The screens taken off, top first.
    QList<ViewController *> popToRootViewController(bool animated);

    // False while the progress overlay is up, so a screen does not turn in the middle of a load.
    bool shouldAutorotate() const;

    // The back button of the navigation bar.
    Q_INVOKABLE void goBack() { popViewController(true); }
    // The page of a removed screen has gone: the screen can go too. Until a view is attached,
    // removed screens are deleted at once.
    Q_INVOKABLE void releaseViewController(ViewController *controller);
    Q_INVOKABLE void attachView() { m_viewAttached = true; }

signals:
    void stackChanged();
    void pushed(ViewController *controller, bool animated);
    // `to` is the new top.
    void popped(ViewController *to, bool animated);

protected:
    QList<ViewController *> visibleChildViewControllers() const override;

private:
    QList<ViewController *> popTo(int depth, bool animated);
    void retire(const QList<ViewController *> &removed);

    QList<QPointer<ViewController>> m_stack;
    bool m_viewAttached = false;
};

#pragma once

#include "ViewController.h"

#include <QList>
#include <QQmlListProperty>

// Screens side by side, one selected and on display; the user picks one in the tab bar.
class TabBarController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")
    Q_PROPERTY(QQmlListProperty<ViewController> viewControllers READ viewControllersProperty NOTIFY
                   viewControllersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    explicit TabBarController(const QString &pageName = QStringLiteral("TabBarPage"),
                              QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const { return m_viewControllers; }
    QQmlListProperty<ViewController> viewControllersProperty()
    {
        return QQmlListProperty<ViewController>(this, &m_viewControllers);
    }
    void setViewControllers(const QList<ViewController *> &controllers);
    int selectedIndex() const { return m_selectedIndex; }
    ViewController *selectedViewController() const;

    // A tap on tab item `index`: the selection changes, the tab's delegate call runs, then the
    // newly selected screen appears (a tap on the selected item changes nothing but the call).
    Q_INVOKABLE void selectItem(int index);

signals:
    void viewControllersChanged();
    void selectedIndexChanged();

protected:
    // What the tab bar's delegate does on a tap; selectedIndex() already names the tapped tab.
    virtual void tabBarDidSelectItem(int index) { Q_UNUSED(index) }
    QList<ViewController *> visibleChildViewControllers() const override;

private:
    QList<ViewController *> m_viewControllers;
    int m_selectedIndex = 0;
};

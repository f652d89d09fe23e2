#pragma once

#include "ui/TabBarController.h"

// The tab bar of the app: news, publications, FAQs and contact, each a navigation stack.
// Tapping a tab item brings its stack back to its root screen.
class TabbarViewController : public TabBarController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")

public:
    explicit TabbarViewController(QObject *parent = nullptr);

protected:
    void tabBarDidSelectItem(int index) override;
};

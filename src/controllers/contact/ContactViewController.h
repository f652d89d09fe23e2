#pragma once

#include "ui/ViewController.h"

// Root screen of its tab.
class ContactViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")

public:
    explicit ContactViewController(QObject *parent = nullptr);
};

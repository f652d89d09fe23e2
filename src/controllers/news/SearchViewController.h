#pragma once

#include "ui/ViewController.h"

// Placeholder until the catalog picker lands.
class SearchViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")

public:
    explicit SearchViewController(QObject *parent = nullptr) : ViewController(QStringLiteral("SearchPage"), parent) {}
};

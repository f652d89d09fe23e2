#pragma once

#include "ui/ViewController.h"

// Placeholder until the framing screen lands.
class FilterViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the storyboard")

public:
    explicit FilterViewController(QObject *parent = nullptr) : ViewController(QStringLiteral("FilterPage"), parent) {}
};

#pragma once

#include "ui/ViewController.h"

// "Acerca de": what this app is, its version and licence, and the service it talks to.
class AboutViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The list of shortcuts opens it")
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString licenceText READ licenceText CONSTANT)
    Q_PROPERTY(QString serviceText READ serviceText CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    explicit AboutViewController(QObject *parent = nullptr);

    QString appName() const;
    QString versionText() const;
    QString licenceText() const;
    // The base URL of the service of this run, wherever it was set.
    QString serviceText() const;
    QString closeTitle() const;

    Q_INVOKABLE void close();
};

#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QNetworkAccessManager;

// The one network manager of the app's main thread, and the factory that gives the QML engine's
// image loaders managers of their own (they run on other threads) sharing an on-disk cache.
class NetworkAccess
{
public:
    static QNetworkAccessManager &manager();
    static QString imageCacheDirectory();

    NetworkAccess() = delete;
};

// What the QML engine's image loaders fetch through: web pictures only, and a picture that is
// in the disk cache comes from there without asking the server again, so a list seen before
// costs the service nothing for its pictures.
class CachingNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

#include "NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

constexpr qint64 kImageCacheBytes = 64 * 1024 * 1024;

void configure(QNetworkAccessManager &manager)
{
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    manager.setAutoDeleteReplies(false);
}

} // namespace

QNetworkAccessManager &NetworkAccess::manager()
{
    // Parented to the application so it goes away before the application's event loop does.
    static QNetworkAccessManager *instance = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        configure(*created);
        return created;
    }();
    return *instance;
}

QString NetworkAccess::imageCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/Quelvora/images");
}

QNetworkAccessManager *CachingNetworkAccessManagerFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    configure(*manager);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(NetworkAccess::imageCacheDirectory());
    cache->setMaximumCacheSize(kImageCacheBytes);
    manager->setCache(cache);
    return manager;
}

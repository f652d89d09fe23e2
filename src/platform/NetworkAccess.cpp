#include "NetworkAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

constexpr qint64 kImageCacheBytes = 64 * 1024 * 1024;

// Pictures are kept a week even when the server says nothing about caching them: a news
// picture does not change under its address, and the list should not fetch it at every visit.
class ImageDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        // A server that forbids keeping a picture is obeyed.
        for (const auto &[name, value] : metaData.rawHeaders()) {
            if (name.compare("Cache-Control", Qt::CaseInsensitive) == 0
                && value.toLower().contains("no-store"))
                return nullptr;
        }
        QNetworkCacheMetaData kept(metaData);
        if (!kept.expirationDate().isValid())
            kept.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(7));
        kept.setSaveToDisk(true);
        return QNetworkDiskCache::prepare(kept);
    }
};

class ImageNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &original,
                                 QIODevice *outgoingData) override
    {
        QNetworkRequest request(original);
        const QString scheme = request.url().scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            // Nothing but the web: a picture address cannot make the loader read a local file.
            request.setUrl(QUrl());
        }
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }
};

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
    auto *manager = new ImageNetworkAccessManager(parent);
    configure(*manager);
    auto *cache = new ImageDiskCache(manager);
    cache->setCacheDirectory(NetworkAccess::imageCacheDirectory());
    cache->setMaximumCacheSize(kImageCacheBytes);
    manager->setCache(cache);
    return manager;
}

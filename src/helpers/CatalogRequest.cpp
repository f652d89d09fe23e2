#include "CatalogRequest.h"

#include "helpers/PreferenceKeys.h"
#include "models/Json.h"
#include "platform/CatalogStore.h"

QString catalogPath(const QString &key)
{
    if (key == PreferenceKeys::comunidad)
        return QStringLiteral("comunidades?skip=0&limit=999999");
    if (key == PreferenceKeys::provincia)
        return QStringLiteral("provincias?skip=0&limit=999999");
    if (key == PreferenceKeys::sector)
        return QStringLiteral("sectores?skip=0&limit=999999");
    return {};
}

APIManager::Request
requestCatalog(const QString &key,
               std::function<void(bool stored, const std::optional<APIError> &error)> done)
{
    const QString path = catalogPath(key);
    if (path.isEmpty())
        return {};
    return APIManager::request(
        path, {},
        // A catalog is a list: a reply of another shape (a maintenance notice, true, null) would
        // put the pickers' catch-all rows alone in place of a good stored catalog, so the stored
        // one stays. The bytes to store are made off the main thread with the parsing.
        [](const QJsonValue &json) -> std::any {
            return json.isArray() ? Json::toCompactBytes(json) : std::optional<QByteArray>();
        },
        [key, done = std::move(done)](const std::any &prepared, const std::optional<APIError> &error,
                                      const QString &) {
            bool stored = false;
            const auto *bytes = std::any_cast<std::optional<QByteArray>>(&prepared);
            if (!error && bytes && *bytes) {
                CatalogStore::standard().store(key, **bytes);
                stored = true;
            }
            if (done)
                done(stored, error);
        });
}

#pragma once

#include "network/APIManager.h"

#include <QString>

#include <functional>
#include <optional>

// The request of the catalog kept under `key` ("comunidad", "provincia", "sector"); empty for
// any other key.
QString catalogPath(const QString &key);

// Asks the service for the catalog under `key` and stores a good reply, whoever asked and
// whether or not they are still there. `done` then runs on the main thread, whatever came of it:
// with whether the reply was stored and, when the exchange failed, why. The request is handed
// back, to be called off.
APIManager::Request
requestCatalog(const QString &key,
               std::function<void(bool stored, const std::optional<APIError> &error)> done);

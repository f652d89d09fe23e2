/*
 * Puts up a test's surroundings in order of need, the home before the store is reset and the
 * server listening before its port goes into the base URL, and takes them down with the home last.
 */
#include "ServiceFixture.h"

#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"

bool ServiceFixture::setUp()
{
    home.emplace();
    PreferenceStore::resetStandard();
    server.emplace();
    if (!server->listen())
        return false;
    AppSettings settings = AppSettings::defaults();
    settings.baseUrl = QUrl(QString::fromLatin1(server->baseUrl()));
    settings.requestTimeoutMs = 3000;
    AppSettings::setCurrent(settings);
    body = "[]";
    status = 200;
    // The lambda reads both members at each request, so a test can change them after setUp().
    server->setHandler(
        [this](const TestHttpServer::Request &) { return TestHttpServer::json(status, body); });
    return true;
}

void ServiceFixture::tearDown()
{
    server.reset();
    PreferenceStore::resetStandard();
    home.reset();
}

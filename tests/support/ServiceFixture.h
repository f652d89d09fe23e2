#pragma once

#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QByteArray>

#include <optional>

// What a list screen's test stands on: a home of its own, a fresh preference store and a local
// service, set as the app's base URL, that answers every request with `status` and `body`
// (200 and [] until the test says otherwise).
class ServiceFixture
{
public:
    // False when the service could not listen.
    bool setUp();
    void tearDown();

    std::optional<TestSupport::IsolatedHome> home;
    std::optional<TestHttpServer> server;
    QByteArray body;
    int status = 200;
};

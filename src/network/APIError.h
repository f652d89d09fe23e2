#pragma once

#include <QNetworkReply>
#include <QString>

// Why a request brought back no JSON value: the transport failed, the service kept silent past
// the time-out, the reply was larger than the app accepts, its body was not JSON, or the person
// stopped waiting for it.
struct APIError
{
    enum class Kind { Transport, TimedOut, TooLarge, NotJson, Cancelled };

    Kind kind = Kind::Transport;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString message;
};

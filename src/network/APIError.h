#pragma once

#include <QNetworkReply>
#include <QString>

// Why a request brought back no JSON value: the transport failed, the service kept silent past
// the time-out, the reply was larger than the app accepts, or its body was not JSON.
struct APIError
{
    enum class Kind { Transport, TimedOut, TooLarge, NotJson };

    Kind kind = Kind::Transport;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString message;
};

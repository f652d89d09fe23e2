#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "DemoData.h"
#include "ServiceOptions.h"

class QUrlQuery;

// The demo service on the wire: routes the service's paths under /api/ to the data,
// serves the pictures and pages the records point at, and plays the failures and the
// latency asked for on the command line.
class DemoHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    DemoHttpServer(const DemoData &data, const ServiceOptions &options, QObject *parent = nullptr);

    // The paths of the service, as written after /api/ and before the query.
    static QStringList servicePaths();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Reply
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    static Reply jsonError(int status, const QString &message);
    static Reply methodNotAllowed(const QString &path);
    Reply serviceReply(const QString &path, const QUrlQuery &query, const QString &origin) const;
    void send(const QHttpServerRequest &request, QTcpSocket *socket, const Reply &reply);

    DemoData m_data;
    ServiceOptions m_options;
};

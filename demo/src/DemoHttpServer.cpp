/*
 * Answers HTTP requests from the loaded demo data, with simulated failures and delays where the
 * options ask for them. handleRequest() chooses a branch by path prefix, serviceReply() filters
 * and pages the JSON behind /api/, and send() writes the resulting Reply, at once or after the
 * configured latency. When handleRequest() returns false, the base class goes on to
 * missingHandler(), which answers 404. A branch must therefore return false before it has sent
 * anything, and true once it has sent a reply or means to leave the client waiting.
 */
#include "DemoHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray jsonType = QByteArrayLiteral("application/json; charset=utf-8");

// The origin the client used to reach us, so the URLs in a reply lead back to this
// process on whatever port it was given. Falls back to our own address when the Host
// header is missing or odd.
QString originOf(const QHttpServerRequest &request, const QTcpSocket *socket)
{
    const QList<QPair<QByteArray, QByteArray>> headers = request.headers();
    QByteArray host;
    // The loop does not stop at a match, so if the header is repeated the last value counts.
    for (const auto &[name, value] : headers) {
        if (name.compare("host", Qt::CaseInsensitive) == 0)
            host = value.trimmed();
    }
    QUrl origin;
    origin.setScheme(u"http"_s);
    origin.setAuthority(QString::fromLatin1(host), QUrl::StrictMode);
    if (!origin.isValid() || origin.host().isEmpty() || !origin.userInfo().isEmpty()) {
        // Start from an empty URL so that nothing of the rejected authority, such as a port or
        // user name, is left in the fallback.
        origin = QUrl();
        origin.setScheme(u"http"_s);
        origin.setHost(u"127.0.0.1"_s);
        origin.setPort(socket->localPort());
    }
    return origin.toString(QUrl::FullyEncoded);
}

// Reads an optional non-negative integer parameter; false when it is there but unusable.
bool readNumber(const QUrlQuery &query, const QString &key, std::optional<qint64> &number)
{
    // number is written only on success, so a caller's empty optional stays empty when the
    // parameter is absent. "7" stores 7, "0" stores 0, and "-1" or "abc" return false.
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded);
    if (text.isEmpty())
        return true; // absent, or sent empty: no restriction
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        return false;
    number = value;
    return true;
}

} // namespace

// Data and options are copied into members, so changes the caller makes to its own objects
// afterwards, such as another setNewsCount(), do not reach the server.
DemoHttpServer::DemoHttpServer(const DemoData &data, const ServiceOptions &options, QObject *parent)
    : QAbstractHttpServer(parent),
      m_data(data),
      m_options(options)
{}

QStringList DemoHttpServer::servicePaths()
{
    // handleRequest() uses this list as its gate and as the key for simulated failures, while
    // serviceReply() has one branch per entry. A path added here without a branch there would
    // answer with an empty array.
    return {u"comunidades"_s,  u"provincias"_s,        u"sectores"_s, u"tipospublicacion"_s,
            u"prl/noticias"_s, u"prl/publicaciones"_s, u"prl/faq"_s};
}

DemoHttpServer::Reply DemoHttpServer::jsonError(int status, const QString &message)
{
    Reply reply;
    reply.status = status;
    reply.contentType = jsonType;
    reply.body = QJsonDocument(QJsonObject{{u"error"_s, message}}).toJson(QJsonDocument::Compact);
    return reply;
}

DemoHttpServer::Reply DemoHttpServer::methodNotAllowed(const QString &path)
{
    // HTTP requires a 405 to name the permitted methods, hence the Allow header.
    Reply reply = jsonError(405, u"Solo se admite GET en "_s + path);
    reply.headers << qMakePair(QByteArrayLiteral("Allow"), QByteArrayLiteral("GET"));
    return reply;
}

bool DemoHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    const bool isGet = request.method() == QHttpServerRequest::Method::Get;

    if (path.startsWith(u"/api/"_s)) {
        // Drops the five characters of "/api/", so "/api/prl/noticias" becomes "prl/noticias".
        const QString servicePath = path.mid(5);
        // The path is checked before the method: a POST to an unknown path gets 404, a POST to a
        // known one 405.
        if (!servicePaths().contains(servicePath))
            return false;
        if (!isGet) {
            send(request, socket, methodNotAllowed(path));
            return true;
        }
        // Failures are looked up after the method check, so they affect GET requests only. With no
        // entry for the path, control falls through to the normal reply.
        const auto failure = m_options.failures.constFind(servicePath);
        if (failure != m_options.failures.cend()) {
            switch (failure->kind) {
            case ServiceOptions::FailureKind::Hang:
                // Keep the connection open and say nothing: the client's time-out decides.
                return true;
            case ServiceOptions::FailureKind::BadBody: {
                // The status stays at its default of 200, so the client sees a success whose body
                // is HTML where it expects JSON.
                Reply reply;
                reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
                reply.body = QByteArrayLiteral(
                    "<html><head><title>Error</title></head><body><h1>Servicio no disponible"
                    "</h1><p>El servidor intermedio no ha podido completar la solicitud.</p>"
                    "</body></html>\n");
                send(request, socket, reply);
                return true;
            }
            case ServiceOptions::FailureKind::Status:
                send(request, socket,
                     jsonError(failure->status, u"Fallo simulado de "_s + servicePath + u" (estado "_s
                                                    + QString::number(failure->status) + u")"_s));
                return true;
            }
        }
        send(request, socket, serviceReply(servicePath, request.query(), originOf(request, socket)));
        return true;
    }

    const bool isPicture = path.startsWith(u"/media/"_s);
    const bool isDocument = path.startsWith(u"/documentos/"_s);
    if (isPicture || isDocument || path.startsWith(u"/paginas/"_s)) {
        const QByteArray body = isPicture    ? m_data.picture(path)
                                : isDocument ? m_data.document(path)
                                             : m_data.page(path);
        // The lookups give an empty array for a path they do not hold, so an empty body means "not
        // found" here and leads to the 404.
        if (body.isEmpty())
            return false;
        if (!isGet) {
            send(request, socket, methodNotAllowed(path));
            return true;
        }
        Reply reply;
        reply.contentType = isPicture    ? QByteArrayLiteral("image/png")
                            : isDocument ? QByteArrayLiteral("application/pdf")
                                         : QByteArrayLiteral("text/html; charset=utf-8");
        reply.body = body;
        send(request, socket, reply);
        return true;
    }
    return false;
}

void DemoHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Going through send() gives the 404 the same latency as the other replies.
    send(request, socket, jsonError(404, u"No existe el recurso "_s + request.url().path()));
}

DemoHttpServer::Reply DemoHttpServer::serviceReply(const QString &path, const QUrlQuery &query,
                                                   const QString &origin) const
{
    QJsonArray items;
    if (path == u"comunidades"_s) {
        items = m_data.comunidades();
    } else if (path == u"provincias"_s) {
        items = m_data.provincias();
    } else if (path == u"sectores"_s) {
        items = m_data.sectores();
    } else if (path == u"tipospublicacion"_s) {
        items = m_data.tiposPublicacion();
    } else if (path == u"prl/faq"_s) {
        items = m_data.faqs();
    } else if (path == u"prl/noticias"_s) {
        std::optional<qint64> comunidad, provincia, sector;
        // Pairs each query key with the variable it fills, so the three filters share one check
        // and one error message. The sector's key comes from the options. The first unusable value
        // ends the request with a 400.
        for (const auto &[key, target] :
             {std::pair{u"icomu"_s, &comunidad}, std::pair{u"iprov"_s, &provincia},
              std::pair{m_options.sectorKey, &sector}}) {
            if (!readNumber(query, key, *target))
                return jsonError(400, u"El parámetro "_s + key + u" debe ser un número entero"_s);
        }
        items = m_data.noticias(comunidad, provincia, sector);
    } else if (path == u"prl/publicaciones"_s) {
        std::optional<qint64> tipo;
        if (!readNumber(query, u"itipoPublicacion"_s, tipo))
            return jsonError(400, u"El parámetro itipoPublicacion debe ser un número entero"_s);
        items = m_data.publicaciones(tipo);
    }

    // Paging comes after filtering and applies to the catalogs as well. With 12 items, skip=10 and
    // limit=5, first is 10 and end is min(12, 15) = 12, so two records go out. A skip past the end
    // or a limit of 0 gives an empty array, not an error.
    std::optional<qint64> skip, limit;
    if (!readNumber(query, u"skip"_s, skip) || !readNumber(query, u"limit"_s, limit))
        return jsonError(400, u"skip y limit deben ser números enteros no negativos"_s);

    // Relative picture and page paths become absolute here, per request.
    QJsonArray page;
    const qint64 first = skip.value_or(0);
    const qint64 end = limit ? std::min<qint64>(items.size(), first + *limit) : items.size();
    for (qint64 i = first; i < end; ++i) {
        // record is a copy, so the rewritten URLs stay out of the stored data and the next request
        // can get a different origin.
        QJsonObject record = items.at(i).toObject();
        for (auto it = record.begin(); it != record.end(); ++it) {
            // toString() is empty for values that are not strings, so these pass through
            // unchanged, as do URLs that are already absolute.
            const QString text = it.value().toString();
            if (it.key().startsWith(u"url"_s) && text.startsWith(u'/'))
                it.value() = QString(origin + text);
        }
        page << record;
    }

    Reply reply;
    reply.contentType = jsonType;
    reply.body = QJsonDocument(page).toJson(QJsonDocument::Compact);
    return reply;
}

void DemoHttpServer::send(const QHttpServerRequest &request, QTcpSocket *socket, const Reply &reply)
{
    // A responder can be moved but not copied; the shared pointer lets the lambda below be copied
    // and keeps the responder alive until the delayed write has run.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // Becomes null if the socket is deleted during the delay, which the check in the lambda relies
    // on.
    const QPointer<QTcpSocket> connection(socket);
    // reply is captured by value because the caller's object is gone by the time a delayed write
    // runs.
    auto write = [responder, connection, reply] {
        if (!connection || connection->state() != QAbstractSocket::ConnectedState)
            return; // the client gave up while we were pretending to be slow
        responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        responder->writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
        responder->writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
        for (const auto &[name, value] : reply.headers)
            responder->writeHeader(name, value);
        responder->writeBody(reply.body);
    };
    // With this as the timer's context, a pending write is dropped if the server is destroyed
    // first. Without latency the reply is written before send() returns.
    if (m_options.latencyMs > 0)
        QTimer::singleShot(m_options.latencyMs, this, write);
    else
        write();
}

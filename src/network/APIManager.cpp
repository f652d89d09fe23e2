#include "APIManager.h"

#include "models/Json.h"
#include "platform/AppSettings.h"
#include "platform/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <climits>

#include <memory>

namespace {

constexpr int kWholeExchangeTimeouts = 4;
// How much of a body may wait for the worker before no more is taken from the reply.
constexpr qint64 kQueuedBytes = 4 * APIManager::kReadBufferBytes;

bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // Qt reports a 4xx or 5xx status as an error although the exchange itself worked; most of
    // those codes sit in the content (2xx) and server (4xx) ranges of NetworkError, but 400 and
    // 418 become ProtocolInvalidOperationError and 407 ProxyAuthenticationRequiredError.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError)
           || error == QNetworkReply::ProtocolInvalidOperationError
           || error == QNetworkReply::ProxyAuthenticationRequiredError;
}

QByteArray escaped(const QVariant &value)
{
    return QUrl::toPercentEncoding(value.toString());
}

// One thread reads every reply, in the order they arrived, and hands each completion back to
// the main thread in that order.
QThreadPool &readingThread()
{
    struct OneThread : QThreadPool
    {
        OneThread() { setMaxThreadCount(1); }
    };
    static OneThread pool;
    return pool;
}

} // namespace

QUrl APIManager::requestUrl(const QUrl &baseUrl, const QString &path, const QVariantMap &parameters)
{
    QByteArray text = baseUrl.toEncoded() + path.toUtf8();
    if (!parameters.isEmpty()) {
        QByteArray query;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
            if (!query.isEmpty())
                query += '&';
            query += QUrl::toPercentEncoding(it.key()) + '=' + escaped(it.value());
        }
        text += (text.contains('?') ? '&' : '?') + query;
    }
    return QUrl::fromEncoded(text, QUrl::TolerantMode);
}

void APIManager::Request::cancel() const
{
    if (!m_reply || m_reply->isFinished())
        return;
    *m_cancelled = true;
    m_reply->abort();
}

APIManager::Request APIManager::request(const QString &path, const QVariantMap &parameters,
                                        Completion completion)
{
    // The value itself is what this caller wants.
    return request(
        path, parameters, [](const QJsonValue &json) -> std::any { return json; },
        [completion = std::move(completion)](const std::any &prepared, const std::optional<APIError> &error,
                                             const QString &status) {
            const auto *json = std::any_cast<QJsonValue>(&prepared);
            completion(json ? std::optional<QJsonValue>(*json) : std::nullopt, error, status, QString());
        });
}

APIManager::Request APIManager::request(const QString &path, const QVariantMap &parameters, Prepare prepare,
                                        PreparedCompletion completion)
{
    return request(path, parameters, nullptr, std::move(prepare), std::move(completion));
}

APIManager::Request APIManager::request(const QString &path, const QVariantMap &parameters,
                                        std::function<std::unique_ptr<BodyReader>()> makeReader,
                                        Prepare prepare, PreparedCompletion completion)
{
    const AppSettings &settings = AppSettings::current();
    QNetworkRequest request(requestUrl(settings.baseUrl, path, parameters));
    request.setTransferTimeout(settings.requestTimeoutMs);
    // Follow redirects only while they stay as safe as the start (never HTTPS to HTTP).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply *reply = NetworkAccess::manager().get(request);
    // Without a read buffer size the network thread hands over whatever arrives, however fast,
    // and a body with no length piles up far past the limit before the abort is served. With
    // one, it waits for the app to read; the app reads into the body while it stays within the
    // limit and stops reading once it would not, so the reply holds at most the limit and one
    // buffer (and what the network thread read before the size reached it, its first read).
    reply->setReadBufferSize(kReadBufferBytes);
    const qint64 limit = settings.replyLimitBytes;
    auto tooLarge = std::make_shared<bool>(false);
    Request handle;
    handle.m_reply = reply;
    handle.m_cancelled = std::make_shared<bool>(false);

    auto abortIfOver = [reply, limit, tooLarge](qint64 bytes) {
        if (bytes > limit && !*tooLarge) {
            *tooLarge = true;
            // Not from inside the reply's own signal: a transfer that fails on its own meanwhile
            // would then report a second error.
            QMetaObject::invokeMethod(
                reply,
                [reply] {
                    if (!reply->isFinished())
                        reply->abort();
                },
                Qt::QueuedConnection);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, abortIfOver] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            abortIfOver(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [abortIfOver](qint64 received, qint64) { abortIfOver(received); });
    auto body = std::make_shared<QByteArray>();
    // A status-200 body goes to the reader piece by piece as it arrives, if the caller has one;
    // any other is kept whole. The reader passes to the worker with the pieces and ends there.
    // While the worker has more than a few pieces to read, nothing more is taken from the reply,
    // whose buffer then fills and holds the transfer back: the pieces never pile up.
    struct Streamed
    {
        std::shared_ptr<BodyReader> reader;
        qint64 bytes = 0;
        bool decided = false;
        std::atomic<qint64> queued = 0;
        QPointer<QNetworkReply> reply;
        std::function<void()> pull;
    };
    auto streamed = std::make_shared<Streamed>();
    streamed->reply = reply;
    auto take = [reply, body, weak = std::weak_ptr<Streamed>(streamed),
                 makeReader = std::move(makeReader)](QByteArray piece) {
        const std::shared_ptr<Streamed> stream = weak.lock();
        if (!stream->decided) {
            stream->decided = true;
            if (makeReader && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
                stream->reader = makeReader();
        }
        if (!stream->reader) {
            body->append(piece);
            return;
        }
        stream->bytes += piece.size();
        stream->queued += piece.size();
        readingThread().start([reader = stream->reader, piece = std::move(piece), weak] {
            reader->feed(piece);
            const std::shared_ptr<Streamed> stream = weak.lock();
            if (stream && (stream->queued -= piece.size()) <= kQueuedBytes) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [weak] {
                        const std::shared_ptr<Streamed> stream = weak.lock();
                        if (stream && stream->reply)
                            stream->pull();
                    },
                    Qt::QueuedConnection);
            }
        });
    };
    streamed->pull = [reply, body, weak = std::weak_ptr<Streamed>(streamed), tooLarge, abortIfOver, take] {
        const std::shared_ptr<Streamed> stream = weak.lock();
        if (*tooLarge || !reply->isOpen() || reply->bytesAvailable() == 0)
            return;
        if (stream->reader && stream->queued > kQueuedBytes)
            return;
        const qint64 held = stream->bytes + body->size() + reply->bytesAvailable();
        abortIfOver(held);
        if (!*tooLarge)
            take(reply->readAll());
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [streamed] { streamed->pull(); });

    // The transfer time-out only notices silence; a server that drips a byte now and then would
    // keep a screen loading for ever. The whole exchange gets a few time-outs' worth, then ends
    // as a time-out too.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] { reply->abort(); });
    deadline->start(qMin<qint64>(qint64(settings.requestTimeoutMs) * kWholeExchangeTimeouts, INT_MAX));

    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [reply, body, streamed, take, tooLarge, limit, cancelled = handle.m_cancelled,
         prepare = std::move(prepare), completion = std::move(completion)]() mutable {
            reply->deleteLater();
            // An aborted reply is closed, with nothing left to read.
            if (!*tooLarge && reply->isOpen()) {
                if (streamed->bytes + body->size() + reply->bytesAvailable() > limit)
                    *tooLarge = true;
                else if (reply->bytesAvailable() > 0)
                    take(reply->readAll());
            }
            std::shared_ptr<BodyReader> reader = std::exchange(streamed->reader, nullptr);
            const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const bool hasResponse = statusAttribute.isValid();
            const int statusCode = statusAttribute.toInt();
            const QString status = hasResponse ? QString::number(statusCode) : QString();
            const QNetworkReply::NetworkError networkError = reply->error();

            std::optional<APIError> failure;
            if (*tooLarge) {
                failure = APIError{APIError::Kind::TooLarge, networkError,
                                   QStringLiteral("The reply is larger than %1 bytes").arg(limit)};
            } else if (*cancelled) {
                failure = APIError{APIError::Kind::Cancelled, networkError, reply->errorString()};
            } else if (networkError != QNetworkReply::NoError
                       && !(hasResponse && isHttpStatusError(networkError))) {
                // Besides the person calling it off, only the deadline aborts a reply: it ran out of time.
                const bool timedOut = networkError == QNetworkReply::OperationCanceledError
                                      || networkError == QNetworkReply::TimeoutError;
                failure = APIError{timedOut ? APIError::Kind::TimedOut : APIError::Kind::Transport,
                                   networkError, reply->errorString()};
            }

            // Failures go the same way as bodies, so no completion overtakes an earlier one.
            // The completion (and what it holds of its screen) only passes through the worker:
            // it is moved on to the main thread, where it runs and ends.
            readingThread().start([body, reader = std::move(reader), failure, statusCode, status,
                                   networkError, prepare, completion = std::move(completion)]() mutable {
                std::any prepared;
                std::optional<APIError> error = failure;
                bool read = false;
                if (!error && reader) {
                    BodyReader::Outcome outcome = reader->finish();
                    if (auto *result = std::get_if<std::any>(&outcome)) {
                        prepared = std::move(*result);
                        read = true;
                    } else if (std::holds_alternative<BodyReader::NotJson>(outcome)) {
                        error = APIError{APIError::Kind::NotJson, networkError,
                                         QStringLiteral("The reply is not JSON")};
                        read = true;
                    } else {
                        *body = std::get<QByteArray>(std::move(outcome));
                    }
                }
                // What the reader made is freed here, on the worker, however large.
                reader.reset();
                if (!error && !read) {
                    // A reply that may have no body by definition reads as JSON null.
                    const bool noContent =
                        (statusCode == 204 || statusCode == 205) && body->trimmed().isEmpty();
                    const QJsonValue value =
                        noContent ? QJsonValue(QJsonValue::Null) : Json::fromBytes(*body);
                    body->clear();
                    if (value.isUndefined())
                        error = APIError{APIError::Kind::NotJson, networkError,
                                         QStringLiteral("The reply is not JSON")};
                    else if (statusCode == 200 && prepare)
                        prepared = prepare(value);
                }
                const QString shownStatus = !error && statusCode == 200 ? QString() : status;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [prepared = std::move(prepared), error = std::move(error), shownStatus,
                     completion = std::move(completion)] { completion(prepared, error, shownStatus); },
                    Qt::QueuedConnection);
            });
        });
    return handle;
}

#pragma once

#include "APIError.h"

#include <QJsonValue>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

// The one way the app talks to the service: a GET of the base URL followed by a path, read as
// JSON. The completion runs exactly once, later, on the main thread, with
//   (value, no error, "", "")            on status 200 with a JSON body,
//   (none, no error, "<status>", "")     on any other status with a JSON body (204 included),
//   (none, error, "<status>" or "", "")  when the exchange or the reading of the body failed;
// the status is there when a response came back. The fourth value is always empty.
// A request ends as timed out after the time-out setting without data, or after four times that
// in all, whatever the server keeps sending.
//
// A body is parsed on a worker thread, never on the main one, however large; completions still
// run in the order the replies arrived, so a large reply parsed first is not overtaken by a small
// one that came after it.
class APIManager;

// Takes a status-200 body as it arrives, in order, on the worker, so that a large body is never
// held whole: what it has read of the pieces so far is all it keeps.
class BodyReader
{
public:
    struct NotJson
    {
    };
    // What the body came to: the caller's result; no JSON; or, for a body this reader does not
    // read, the whole body, which then goes the general way (parsed, then `prepare`).
    using Outcome = std::variant<std::any, NotJson, QByteArray>;

    virtual ~BodyReader() = default;
    virtual void feed(QByteArrayView piece) = 0;
    virtual Outcome finish() = 0;
};

class QNetworkReply;

class APIManager
{
public:
    // A request out, for the one who sent it to call off: its completion then comes as usual,
    // with the `Cancelled` error. Calling off one that has ended does nothing.
    class Request
    {
    public:
        Request() = default;
        void cancel() const;

    private:
        friend class APIManager;
        QPointer<QNetworkReply> m_reply;
        std::shared_ptr<bool> m_cancelled;
    };

    using Completion =
        std::function<void(const std::optional<QJsonValue> &json, const std::optional<APIError> &error,
                           const QString &status, const QString &unused)>;

    // How much of a body the network layer holds for the app before it waits for the app to
    // read: what a reply holds is at most its size limit and this.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    static Request request(const QString &path, const QVariantMap &parameters, Completion completion);

    // The same request, with a step that turns the value of a status-200 reply into what the
    // caller wants (a list of records, the bytes to store) on the worker thread as well. The
    // completion gets that result (empty for every other outcome), with the error and status as
    // above; the value itself stays on the worker, which also frees it, since freeing a large
    // one takes about as long as making it.
    using Prepare = std::function<std::any(const QJsonValue &json)>;
    using PreparedCompletion = std::function<void(
        const std::any &prepared, const std::optional<APIError> &error, const QString &status)>;
    static Request request(const QString &path, const QVariantMap &parameters, Prepare prepare,
                           PreparedCompletion completion);

    // The same again, with a reader that takes a status-200 body as it arrives, a piece at a
    // time, on the worker too (see BodyReader); made for each such reply.
    static Request request(const QString &path, const QVariantMap &parameters,
                           std::function<std::unique_ptr<class BodyReader>()> makeReader, Prepare prepare,
                           PreparedCompletion completion);

    // The URL a request goes to: base URL text, then the path as it stands, then the parameters
    // as a query in which every key and value is fully percent-escaped, so no value can add or
    // change a parameter.
    static QUrl requestUrl(const QUrl &baseUrl, const QString &path, const QVariantMap &parameters);

    APIManager() = delete;
};

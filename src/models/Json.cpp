#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Json {

namespace {

char firstSignificant(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c;
    }
    return '\0';
}

} // namespace

QJsonValue fromBytes(const QByteArray &received)
{
    // Some services start their UTF-8 with a byte-order mark, which RFC 8259 §8.1 lets a reader
    // ignore; QJsonDocument would take it for garbage. One mark only: more is not JSON.
    const QByteArray bytes = received.startsWith("\xEF\xBB\xBF") ? received.mid(3) : received;
    QJsonParseError error{};
    const char first = firstSignificant(bytes);
    if (first == '{' || first == '[') {
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return QJsonValue(QJsonValue::Undefined);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    if (first == '\0')
        return QJsonValue(QJsonValue::Undefined);

    // QJsonDocument only takes an object or an array at the top, so a fragment is read as the one
    // element of an array around it. More than one element means the text was not one value.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError || !wrapped.isArray() || wrapped.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return wrapped.array().first();
}

std::optional<QByteArray> toCompactBytes(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::Array:
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::Object:
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    default: {
        QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // "[<value>]" → "<value>"
        return text.mid(1, text.size() - 2);
    }
    }
}

} // namespace Json

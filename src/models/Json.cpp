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
    QByteArray bytes = received.startsWith("\xEF\xBB\xBF") ? received.mid(3) : received;
    // U+FEFF written raw inside a string is kept by the parser as UTF-8 bytes that Qt, reading
    // the string, takes for a byte-order mark and drops, so the value would not equal itself
    // written out and read again. Read as its escape it is an ordinary character; outside a
    // string it is not JSON either way.
    if (bytes.contains("\xEF\xBB\xBF"))
        bytes.replace("\xEF\xBB\xBF", "\\ufeff");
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
    QByteArray text;
    switch (value.type()) {
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::Array:
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
        break;
    case QJsonValue::Object:
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
        break;
    default:
        text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // "[<value>]" → "<value>"
        text = text.mid(1, text.size() - 2);
        break;
    }
    // Qt writes U+FEFF in a string as its raw bytes, and Qt's own reader then drops those bytes:
    // a name holding one would come back without it. Outside strings JSON has no such character,
    // so the escape is always the same text.
    return text.replace("\xEF\xBB\xBF", "\\ufeff");
}

} // namespace Json

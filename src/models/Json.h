#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

// The JSON value as the rest of the app sees it: any top-level JSON text, fragments included.
namespace Json {

// Parses bytes as one JSON value. Objects, arrays and bare fragments (true, 12, "x", null) all
// parse; anything else gives an undefined value, which is neither an array nor an object.
QJsonValue fromBytes(const QByteArray &bytes);

// Compact JSON text of a value, or nothing when the value cannot be written (undefined).
std::optional<QByteArray> toCompactBytes(const QJsonValue &value);

} // namespace Json

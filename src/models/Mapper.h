#pragma once

#include "Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>

// One member of a JSON object as read straight from a reply's bytes (see RecordReader.h): its key
// as written (never with escapes) and its value, kept only as far as a field can take it.
struct ReadMember
{
    enum class Kind : quint8 { String, Integer, Bool, Null, Other };
    QByteArrayView key;
    Kind kind = Kind::Other;
    // A string's text between its quotes, as written.
    QByteArrayView text;
    bool escaped = false;
    bool ascii = true;
    qint64 integer = 0;
    bool boolean = false;

    // The string's characters, escapes resolved.
    QString string() const;
};
using ReadObject = QVarLengthArray<ReadMember, 12>;

// Reads the keys of one JSON object into a record's optional fields. A key that is missing, or
// whose value is of another JSON kind than the field, leaves the field absent: a record is
// always made, whatever the object holds.
class Mapper
{
public:
    explicit Mapper(const QJsonObject &object) : m_object(&object) {}
    explicit Mapper(const ReadObject &members) : m_members(&members) {}

    // Integers: JSON numbers with a whole value within 64 bits, read exactly (7, 7.0 and 7e0 are
    // all 7). A fractional part, a boolean or a string of digits leaves the field absent. The
    // parser only keeps integer literals exact: a value beyond 2^53 written with a fraction
    // part or an exponent has already been rounded by the time it gets here.
    void read(std::optional<qint64> &field, QLatin1StringView key) const;
    void read(std::optional<QString> &field, QLatin1StringView key) const;
    void read(std::optional<Text> &field, QLatin1StringView key) const;
    void read(std::optional<double> &field, QLatin1StringView key) const;
    void read(std::optional<bool> &field, QLatin1StringView key) const;

private:
    const ReadMember *member(QLatin1StringView key) const;

    // One of the two.
    const QJsonObject *m_object = nullptr;
    const ReadObject *m_members = nullptr;
};

// Every record offers `static std::shared_ptr<R> make()` (all fields absent) and
// `void mapping(const Mapper &)` (reads its keys in field order).
template<typename R>
concept MappableRecord = requires(R record, const Mapper &mapper)
{
    {
        R::make()
        } -> std::same_as<std::shared_ptr<R>>;
    record.mapping(mapper);
};

template<MappableRecord R>
using RecordList = QList<std::shared_ptr<R>>;

template<MappableRecord R>
std::shared_ptr<R> makeRecord(const QJsonObject &object)
{
    std::shared_ptr<R> record = R::make();
    record->mapping(Mapper(object));
    return record;
}

// A list only for an array of objects, one record per element in the array's order. Anything
// else (an object, a fragment, an array holding a non-object) is no list, unlike an empty array,
// which is an empty list.
template<MappableRecord R>
std::optional<RecordList<R>> makeList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    RecordList<R> list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return std::nullopt;
        list.append(makeRecord<R>(element.toObject()));
    }
    return list;
}

#pragma once

#include "Mapper.h"

#include <QByteArrayView>

#include <functional>
#include <utility>

// Reading a reply that is a JSON array of objects straight from its bytes into records, without
// the parsed document in between: for a large list the document costs as much time and memory as
// the records themselves. Only the plain forms the service sends are read here (strings, whole
// numbers, true, false, null, and values of other kinds a field cannot take); an element in any
// other form (a fraction, an exponent, a repeated key, a nesting deeper than a few levels) is
// read by Qt's parser alone, and a body that is not an array of objects, or not JSON, is left to
// the general way entirely, so the records are always those that parser and `makeList` give.
namespace RecordReading {

// Where the whitespace from `at` ends.
qsizetype skipSpace(QByteArrayView bytes, qsizetype at);
// Reads the object at `at` into `members` and gives where it ends; -1 when it is not an object
// or not in a form read here.
qsizetype readObject(QByteArrayView bytes, qsizetype at, ReadObject &members);
// Where the value at `at` ends, found by its brackets and strings only: -1 when they do not
// close. What lies between is for Qt's parser to judge.
qsizetype skipValue(QByteArrayView bytes, qsizetype at);
// Qt's reading of one element, as it reads it inside the array: undefined when it is not JSON.
QJsonValue elementValue(QByteArrayView element);

// A body read as it arrives: each element of the array at its top is read as soon as it is whole,
// and only the part of the body not yet read is kept.
class ListStream
{
public:
    // Each element that is an object, in order: its members as read here, or Qt's reading of it.
    using Element = std::function<void(const ReadObject *members, const QJsonObject *parsed)>;
    enum class End {
        List,
        // JSON, but not an array of objects.
        NotAList,
        NotJson,
        // Not an array at all: `takeWhole()` gives the body for the general way.
        NotHere,
    };

    explicit ListStream(Element element) : m_element(std::move(element)) {}
    void feed(QByteArrayView piece);
    End finish();
    QByteArray takeWhole() { return std::exchange(m_pending, {}); }

private:
    enum class Mode { Starting, Streaming, Whole, Rest, Done };
    enum class Expect { ElementOrClose, Element, SeparatorOrClose };
    // Reads the elements that are whole in `data` (`owned`: it is the pending bytes) and keeps
    // what is left. Once the body is known to be no list, all that is left of it is kept, to
    // tell JSON from not.
    void read(QByteArrayView data, bool owned);
    void keep(QByteArrayView data, bool owned, qsizetype from);

    Element m_element;
    QByteArray m_pending;
    Mode m_mode = Mode::Starting;
    Expect m_expect = Expect::ElementOrClose;
    // What stands for the part already read when the rest is judged: no element, or one.
    QByteArray m_restPrefix;
    bool m_garbage = false;
    ReadObject m_members;
};

} // namespace RecordReading

// A list's records read as the body arrives (see ListStream).
template<MappableRecord R>
class RecordListReader
{
public:
    RecordListReader()
        : m_stream([this](const ReadObject *members, const QJsonObject *parsed) {
              if (members) {
                  std::shared_ptr<R> record = R::make();
                  record->mapping(Mapper(*members));
                  m_list.append(std::move(record));
              } else {
                  m_list.append(makeRecord<R>(*parsed));
              }
          })
    {}
    RecordListReader(const RecordListReader &) = delete;
    RecordListReader &operator=(const RecordListReader &) = delete;

    void feed(QByteArrayView piece) { m_stream.feed(piece); }
    // The records for a list; for the rest, the records are dropped.
    RecordReading::ListStream::End finish()
    {
        const auto end = m_stream.finish();
        if (end != RecordReading::ListStream::End::List)
            m_list.clear();
        return end;
    }
    RecordList<R> takeList() { return std::exchange(m_list, {}); }
    QByteArray takeWhole() { return m_stream.takeWhole(); }

private:
    RecordList<R> m_list;
    RecordReading::ListStream m_stream;
};

// The records of a body that is a JSON array of objects, or nothing when it is anything else:
// the same as `makeList(Json::fromBytes(body))`.
template<MappableRecord R>
std::optional<RecordList<R>> readRecordList(QByteArrayView bytes)
{
    RecordListReader<R> reader;
    reader.feed(bytes);
    if (reader.finish() != RecordReading::ListStream::End::List)
        return std::nullopt;
    return reader.takeList();
}

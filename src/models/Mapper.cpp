/*
 * Copies JSON values into optional fields from one of two sources: members read straight from a
 * reply's bytes, or a QJsonObject. Each read() turns to the member list first when the Mapper was
 * built on one and then returns, so the two sources never mix. A field is assigned only when its
 * key is there with a fitting kind; otherwise it keeps what it held, which is nothing in a fresh
 * record.
 */
#include "Mapper.h"

#include <QVariant>

#include <cstring>

const ReadMember *Mapper::member(QLatin1StringView key) const
{
    // The key's Latin-1 bytes are compared with the reply's UTF-8, so names must be ASCII for both
    // sources to find the same member.
    for (const ReadMember &member : *m_members) {
        if (member.key.size() == key.size() && std::memcmp(member.key.data(), key.data(), key.size()) == 0)
            return &member;
    }
    return nullptr;
}

void Mapper::read(std::optional<qint64> &field, QLatin1StringView key) const
{
    if (m_members) {
        if (const ReadMember *found = member(key); found && found->kind == ReadMember::Kind::Integer)
            field = found->integer;
        return;
    }
    const QJsonValue value = m_object->value(key);
    if (!value.isDouble())
        return;
    // The parser hands over whole numbers that fit 64 bits as exact integers and everything else
    // (7.5, 2^64) as a double.
    const QVariant variant = value.toVariant();
    // A 7.5 comes as a double and is left out, not cut to 7.
    if (variant.typeId() == QMetaType::LongLong)
        field = variant.toLongLong();
}

void Mapper::read(std::optional<QString> &field, QLatin1StringView key) const
{
    if (m_members) {
        if (const ReadMember *found = member(key); found && found->kind == ReadMember::Kind::String)
            field = found->string();
        return;
    }
    const QJsonValue value = m_object->value(key);
    if (value.isString())
        field = value.toString();
}

void Mapper::read(std::optional<Text> &field, QLatin1StringView key) const
{
    if (m_members) {
        if (const ReadMember *found = member(key); found && found->kind == ReadMember::Kind::String) {
            // Text without escapes is already the UTF-8 a Text keeps.
            field = found->escaped ? Text(found->string()) : Text::fromUtf8(found->text);
        }
        return;
    }
    const QJsonValue value = m_object->value(key);
    if (value.isString())
        field = value.toString();
}

void Mapper::read(std::optional<double> &field, QLatin1StringView key) const
{
    if (m_members) {
        // Only whole numbers come as members: an object holding 7.5 is refused by the byte reader
        // and arrives as a QJsonObject, handled below.
        if (const ReadMember *found = member(key); found && found->kind == ReadMember::Kind::Integer)
            field = double(found->integer);
        return;
    }
    const QJsonValue value = m_object->value(key);
    if (value.isDouble())
        field = value.toDouble();
}

void Mapper::read(std::optional<bool> &field, QLatin1StringView key) const
{
    if (m_members) {
        if (const ReadMember *found = member(key); found && found->kind == ReadMember::Kind::Bool)
            field = found->boolean;
        return;
    }
    const QJsonValue value = m_object->value(key);
    if (value.isBool())
        field = value.toBool();
}

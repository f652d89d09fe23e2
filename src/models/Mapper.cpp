#include "Mapper.h"

#include <QVariant>

void Mapper::read(std::optional<qint64> &field, QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isDouble())
        return;
    // The parser hands over whole numbers that fit 64 bits as exact integers and everything else
    // (7.5, 2^64) as a double.
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        field = variant.toLongLong();
}

void Mapper::read(std::optional<QString> &field, QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isString())
        field = value.toString();
}

void Mapper::read(std::optional<Text> &field, QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isString())
        field = value.toString();
}

void Mapper::read(std::optional<double> &field, QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isDouble())
        field = value.toDouble();
}

void Mapper::read(std::optional<bool> &field, QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isBool())
        field = value.toBool();
}

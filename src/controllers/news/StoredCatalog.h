#pragma once

#include "models/Json.h"
#include "models/Mapper.h"

#include <QVariant>

// The records of a catalog the start screen stored, from the value the preference store holds
// under its key. Only bytes are a catalog: the first launch writes the empty text under the same
// key, and a catalog that does not hold an array of objects is as good as none.
template<MappableRecord R>
RecordList<R> catalogFromStored(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return {};
    return makeList<R>(Json::fromBytes(stored.toByteArray())).value_or(RecordList<R>());
}

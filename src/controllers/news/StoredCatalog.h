#pragma once

#include "models/Json.h"
#include "models/Mapper.h"
#include "platform/CatalogStore.h"

#include <QHash>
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

// The records of the catalog stored under key, read and mapped once for each time it changes:
// a picker opened again over a large catalog does not parse it again.
template<MappableRecord R>
RecordList<R> storedCatalog(const QString &key)
{
    struct Mapped
    {
        quint64 revision = 0;
        RecordList<R> records;
    };
    static QHash<QString, Mapped> mapped;
    const CatalogStore &store = CatalogStore::standard();
    const quint64 revision = store.revision(key);
    Mapped &kept = mapped[key];
    if (kept.revision != revision) {
        kept.records = catalogFromStored<R>(QVariant(store.bytes(key)));
        kept.revision = revision;
    }
    return kept.records;
}

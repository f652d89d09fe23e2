#pragma once

#include "helpers/TextSearch.h"
#include "models/Json.h"
#include "models/Mapper.h"
#include "platform/CatalogStore.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

// The records of a stored catalog. Only bytes are a catalog (the preference store holds the
// empty text under a catalog's name from the first launch on), and bytes that do not hold an
// array of objects are as good as none.
template<MappableRecord R>
RecordList<R> catalogFromStored(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return {};
    return makeList<R>(Json::fromBytes(stored.toByteArray())).value_or(RecordList<R>());
}

// A stored catalog as the picker lists it: its records and, for each, its name in the form the
// search compares.
template<MappableRecord R>
struct StoredCatalog
{
    RecordList<R> records;
    QStringList foldedNames;
};

// The catalog stored under key, read, mapped and folded once for each time it changes: a picker
// opened again over a large catalog does none of it again. `name` is the records' name field.
template<MappableRecord R>
const StoredCatalog<R> &storedCatalog(const QString &key, std::optional<QString> R::*name)
{
    struct Kept
    {
        quint64 revision = 0;
        StoredCatalog<R> catalog;
    };
    static QHash<QString, Kept> kept;
    const CatalogStore &store = CatalogStore::standard();
    const quint64 revision = store.revision(key);
    Kept &entry = kept[key];
    if (entry.revision != revision) {
        StoredCatalog<R> catalog;
        catalog.records = catalogFromStored<R>(QVariant(store.bytes(key)));
        catalog.foldedNames.reserve(catalog.records.size());
        for (const auto &record : std::as_const(catalog.records))
            catalog.foldedNames.append(SearchQuery::fold(((*record).*name).value_or(QString())));
        entry = {revision, std::move(catalog)};
    }
    return entry.catalog;
}

// Bytes as a catalog the start screen stored, and a text as a framing name the filter saved:
// both go through the preference file and a new store, as from one launch to the next, and the
// catalog is then read back into records as the picker does. Checks that bytes come back as the
// same bytes and texts as the same texts, that the file is not set aside, and that the records
// are those of the bytes themselves.

#include "FuzzSupport.h"
#include "controllers/news/StoredCatalog.h"
#include "helpers/PreferenceKeys.h"
#include "models/Comunidad.h"
#include "models/Provincia.h"
#include "models/Sector.h"
#include "platform/PreferenceStore.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// One name for every input: the store writes and reads the file itself, so QSettings' cache of
// it never goes stale, and a new name each time would only grow that cache.
QString filePath()
{
    return FuzzSupport::scratchFolder().filePath(QStringLiteral("quelvora-prl.ini"));
}

bool sameComunidades(const RecordList<Comunidad> &a, const RecordList<Comunidad> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->idComunidad != b[i]->idComunidad || a[i]->comunidad != b[i]->comunidad)
            return false;
    }
    return true;
}

bool sameProvincias(const RecordList<Provincia> &a, const RecordList<Provincia> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->id_Provincia != b[i]->id_Provincia || a[i]->id_Comunidad != b[i]->id_Comunidad
            || a[i]->provincia != b[i]->provincia)
            return false;
    }
    return true;
}

bool sameSectores(const RecordList<Sector> &a, const RecordList<Sector> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->idSector != b[i]->idSector || a[i]->sector != b[i]->sector)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = FuzzSupport::parts(FuzzSupport::bytes(data, size), 2);
    const QByteArray catalog = parts.at(0);
    const QString name = FuzzSupport::utf16(parts.at(1));

    const QString path = filePath();
    {
        PreferenceStore store(path);
        store.setValue(catalog, PreferenceKeys::comunidad);
        store.setValue(catalog, PreferenceKeys::provincia);
        store.setValue(catalog, PreferenceKeys::sector);
        store.setObject(name, PreferenceKeys::nombreComunidad);
        // The first launch stores the empty text where a catalog goes.
        store.setObject(QString(), PreferenceKeys::idKey(PreferenceKeys::sector));
        FUZZ_CHECK(store.synchronize());
    }

    PreferenceStore reopened(path);
    FUZZ_CHECK(reopened.setAsidePath().isEmpty());
    FUZZ_CHECK(reopened.isPersistent());
    const QVariant stored = reopened.value(PreferenceKeys::comunidad);
    FUZZ_CHECK(stored.typeId() == QMetaType::QByteArray);
    FUZZ_CHECK(stored.toByteArray() == catalog);
    FUZZ_CHECK(reopened.stringForKey(PreferenceKeys::nombreComunidad) == name);
    FUZZ_CHECK(reopened.stringForKey(PreferenceKeys::idKey(PreferenceKeys::sector)) == QString());

    const QVariant direct(catalog);
    FUZZ_CHECK(sameComunidades(catalogFromStored<Comunidad>(stored), catalogFromStored<Comunidad>(direct)));
    FUZZ_CHECK(sameProvincias(catalogFromStored<Provincia>(reopened.value(PreferenceKeys::provincia)),
                              catalogFromStored<Provincia>(direct)));
    FUZZ_CHECK(sameSectores(catalogFromStored<Sector>(reopened.value(PreferenceKeys::sector)),
                            catalogFromStored<Sector>(direct)));

    // A list only from bytes: a text, even the same JSON as a text, is no catalog.
    FUZZ_CHECK(catalogFromStored<Comunidad>(QVariant(QString::fromUtf8(catalog))).isEmpty());
    const RecordList<Comunidad> records = catalogFromStored<Comunidad>(direct);
    if (!records.isEmpty()) {
        const QJsonValue value = Json::fromBytes(catalog);
        FUZZ_CHECK(value.isArray() && value.toArray().size() == records.size());
    }
    QFile::remove(path);
    return 0;
}

#include "CatalogStore.h"

#include "PreferenceStore.h"
#include "helpers/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace {

// Larger than any reply the network layer accepts, once compacted: a file past it was not
// written by the app, and reading it whole would only stall the screen that asked.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

quint64 nextRevision()
{
    static std::atomic<quint64> counter = 0;
    return ++counter;
}

std::unique_ptr<CatalogStore> &standardStore()
{
    static std::unique_ptr<CatalogStore> store;
    return store;
}

bool sameContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}

} // namespace

CatalogStore &CatalogStore::standard()
{
    auto &store = standardStore();
    const QString directory = standardDirectory();
    if (!store || store->directory() != directory)
        store = std::make_unique<CatalogStore>(directory);
    return *store;
}

void CatalogStore::flushStandard()
{
    if (const auto &store = standardStore())
        store->flush();
}

QString CatalogStore::standardDirectory()
{
    // Asked of QStandardPaths each time, which reads XDG_DATA_HOME as it is now.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Quelvora/catalogs");
}

CatalogStore::CatalogStore(const QString &directory) : m_directory(directory)
{
    m_writer.setMaxThreadCount(1);
    // The thread stays for the next write rather than being made again for each.
    m_writer.setExpiryTimeout(-1);
}

CatalogStore::~CatalogStore()
{
    m_writer.waitForDone();
}

QString CatalogStore::filePath(const QString &key) const
{
    // Only a plain name becomes a file name, so no key can point anywhere else.
    static const QRegularExpression plainName(QStringLiteral("^[a-z]{1,32}$"));
    if (m_directory.isEmpty() || !plainName.match(key).hasMatch())
        return {};
    return m_directory + QLatin1Char('/') + key + QStringLiteral(".json");
}

const CatalogStore::Entry &CatalogStore::entry(const QString &key) const
{
    auto found = m_entries.find(key);
    if (found != m_entries.end())
        return *found;
    Entry loaded;
    loaded.revision = nextRevision();
    const QString path = filePath(key);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        if (file.size() > kMaxFileBytes)
            qCWarning(lcQuelvora, "the stored catalog %s is too large to be one; it is left unread",
                      qUtf8Printable(path));
        else
            loaded.bytes = file.readAll();
    }
    return *m_entries.insert(key, loaded);
}

QByteArray CatalogStore::bytes(const QString &key) const
{
    return entry(key).bytes;
}

quint64 CatalogStore::revision(const QString &key) const
{
    return entry(key).revision;
}

void CatalogStore::store(const QString &key, const QByteArray &bytes)
{
    Entry &kept = m_entries[key];
    kept.bytes = bytes;
    kept.revision = nextRevision();
    const QString path = filePath(key);
    if (path.isEmpty())
        return;
    m_writer.start([this, path, bytes] {
        // The same catalog again, as most starts bring: the file is left as it is.
        if (sameContents(path, bytes))
            return;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            if (!m_writeFailed.exchange(true))
                qCWarning(lcQuelvora, "the catalog %s cannot be written (%s); it is kept for this run only",
                          qUtf8Printable(path), qUtf8Printable(file.errorString()));
        }
    });
}

bool CatalogStore::flush()
{
    m_writer.waitForDone();
    return !m_writeFailed.load();
}

void CatalogStore::migrateFrom(PreferenceStore &preferences, const QStringList &keys)
{
    bool moved = false;
    for (const QString &key : keys) {
        const QVariant held = preferences.value(key);
        if (held.typeId() != QMetaType::QByteArray)
            continue;
        // A file already there was written by this version after a newer reply; the copy in the
        // preference file is older.
        if (bytes(key).isEmpty())
            store(key, held.toByteArray());
        moved = true;
    }
    if (!moved)
        return;
    // The bytes leave the preference file only once they are safely in their files.
    if (!flush())
        return;
    for (const QString &key : keys) {
        if (preferences.value(key).typeId() == QMetaType::QByteArray)
            preferences.setObject(QString(), key);
    }
    preferences.synchronize();
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

class PreferenceStore;

// The catalogs the start screen keeps (communities, provinces, sectors): each one the compact
// JSON bytes of the service's last good reply, in a file of its own under the app's data folder,
// so the preference file stays small however large the catalogs grow and opening it stays quick.
//
// A catalog is read from its file once and then served from memory. A stored catalog is taken in
// memory at once; its file is written on a worker thread, atomically (the old file stays whole
// until the new one is complete) and only when the bytes changed, in the order the catalogs were
// stored. A file that cannot be written leaves the catalog in memory for the rest of the run.
class CatalogStore
{
public:
    // The store of the data folder in effect ($XDG_DATA_HOME/Quelvora/catalogs). Opened on first
    // use, and again when the folder has changed (tests move XDG_DATA_HOME between cases).
    static CatalogStore &standard();
    static QString standardDirectory();
    // Waits for the standard store's files still being written, if it was ever opened: before
    // the process ends, or before its folder goes.
    static void flushStandard();

    explicit CatalogStore(const QString &directory);
    // Waits for the files still being written.
    ~CatalogStore();
    CatalogStore(const CatalogStore &) = delete;
    CatalogStore &operator=(const CatalogStore &) = delete;

    QString directory() const { return m_directory; }
    // The file of the catalog under key (a lower-case name such as "comunidad"); empty for a key
    // that is not such a name, which is then kept in memory only.
    QString filePath(const QString &key) const;

    // The stored bytes, empty when the catalog was never stored.
    QByteArray bytes(const QString &key) const;
    // A number that changes whenever the catalog under key does, unique across stores: what a
    // reader parsed stays good while it is the same.
    quint64 revision(const QString &key) const;
    void store(const QString &key, const QByteArray &bytes);
    // Waits until every file written so far is on disk. False if one of them could not be
    // written.
    bool flush();

    // Catalogs that an earlier version kept in the preference store move to their files, once:
    // each key then holds the empty text, which still tells the first-launch rule that the app
    // ran before. A catalog already in its file is not replaced by the older copy.
    void migrateFrom(PreferenceStore &preferences, const QStringList &keys);

private:
    struct Entry
    {
        QByteArray bytes;
        quint64 revision = 0;
    };
    const Entry &entry(const QString &key) const;

    QString m_directory;
    mutable QHash<QString, Entry> m_entries;
    // One thread, so the writes of one catalog land in the order they were stored.
    QThreadPool m_writer;
    std::atomic<bool> m_writeFailed = false;
};

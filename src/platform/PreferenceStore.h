#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSettings;

// The app's preference store: a persistent map from text keys to texts and bytes, kept in an
// INI file. Values keep their kind across launches (bytes come back as bytes, texts as texts),
// and an absent key reads as an invalid QVariant, so callers can test a key for presence.
//
// A file that cannot be read back is never written over: it is set aside and the store starts
// empty. When the file cannot be written, the values live in memory for the rest of the run.
class PreferenceStore
{
public:
    // Far above what the app writes (the framing and a few settings take a few KiB; earlier
    // versions kept the catalogs here too, a few hundred KiB for real ones), so only a file the
    // app did not write is refused; it is set aside like a damaged one.
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

    // The store of this run, at $XDG_CONFIG_HOME/Quelvora/quelvora-prl.ini. Opened on first use.
    static PreferenceStore &standard();
    // Drops the store of this run so the next standard() opens the file again. For tests that
    // move XDG_CONFIG_HOME between cases.
    static void resetStandard();
    static QString standardFilePath();

    explicit PreferenceStore(const QString &filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    // The text under key; absent when the key is absent or holds something other than a text.
    std::optional<QString> stringForKey(const QString &key) const;
    void setObject(const QString &text, const QString &key);
    void setValue(const QVariant &value, const QString &key);
    // Afterwards the key reads as absent, as before it was ever written.
    void removeObjectForKey(const QString &key);
    // Writes pending changes through to the file. False when they could only be kept in memory.
    bool synchronize();

    QString filePath() const { return m_filePath; }
    // Where a damaged file was moved at open, or empty.
    QString setAsidePath() const { return m_setAsidePath; }
    bool isPersistent() const { return m_settings != nullptr; }

private:
    void open();
    bool looksDamaged() const;
    void setAside(const QString &why);
    void fallBackToMemory(const QString &why);

    QString m_filePath;
    QString m_setAsidePath;
    std::unique_ptr<QSettings> m_settings;
    // Used only once the file is out of reach: values then live here for the rest of the run.
    QVariantMap m_memory;
    bool m_warnedUnwritable = false;
};

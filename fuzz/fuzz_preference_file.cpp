// Bytes as the preference file found at start-up, in a folder of its own. Checks that opening
// never changes the file; that a file the store sets aside is kept byte for byte; and that a
// file it keeps loses nothing when the store next writes: every key it read comes back with the
// same value, next to the new one, and the file written is one the store reads back.

#include "FuzzSupport.h"
#include "platform/PreferenceStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// What QSettings itself reads from the file, for comparison; the store shows only what it is
// asked for.
QVariantMap everything(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap map;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        map.insert(key, settings.value(key));
    return map;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzSupport::scratchFolder().filePath(QStringLiteral("run"));
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/quelvora-prl.ini");

    const QByteArray bytes = FuzzSupport::bytes(data, size);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // QSettings caches a file by its name and sees a change only by size and time: each
        // input gets a time of its own. (A new name each time would grow that cache instead.)
        static qint64 tick = 0;
        FUZZ_CHECK(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++tick),
                                    QFileDevice::FileModificationTime));
    }

    const QString newKey = QStringLiteral("id_sector");
    QVariantMap before;
    QString setAside;
    {
        PreferenceStore store(path);
        setAside = store.setAsidePath();
        if (setAside.isEmpty()) {
            FUZZ_CHECK(contents(path) == bytes);
            before = everything(path);
        } else {
            FUZZ_CHECK(contents(setAside) == bytes);
            FUZZ_CHECK(!QFile::exists(path));
        }
        FUZZ_CHECK(store.isPersistent());
        store.setObject(QStringLiteral("7"), newKey);
        FUZZ_CHECK(store.synchronize());
    }

    if (!setAside.isEmpty())
        FUZZ_CHECK(contents(setAside) == bytes);

    PreferenceStore reopened(path);
    FUZZ_CHECK(reopened.setAsidePath().isEmpty());
    FUZZ_CHECK(reopened.stringForKey(newKey) == QStringLiteral("7"));
    QVariantMap after = everything(path);
    after.remove(newKey);
    before.remove(newKey);
    FUZZ_CHECK(after == before);
    return 0;
}

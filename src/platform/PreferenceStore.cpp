#include "PreferenceStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstdio>

namespace {

std::unique_ptr<PreferenceStore> &standardStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// QSettings lists some keys of a hand-made file that it then cannot read by their own names (the
// keys of a section named "[]"), and writing the file back moves them where they do read. A file
// like that is not one the store wrote, and keeping it would change it at the next write.
bool readsBackEveryKey(const QSettings &settings)
{
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        if (!settings.value(key).isValid())
            return false;
    }
    return true;
}

void warn(const QString &line)
{
    std::fprintf(stderr, "quelvora-prl: %s\n", qUtf8Printable(line));
}

} // namespace

PreferenceStore &PreferenceStore::standard()
{
    auto &store = standardStore();
    if (!store)
        store = std::make_unique<PreferenceStore>(standardFilePath());
    return *store;
}

void PreferenceStore::resetStandard()
{
    standardStore().reset();
}

QString PreferenceStore::standardFilePath()
{
    // Where QSettings would put the organisation's INI file ($XDG_CONFIG_HOME, else ~/.config).
    // Asked of QStandardPaths rather than QSettings, which reads the variable once per process.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quelvora/quelvora-prl.ini");
}

PreferenceStore::PreferenceStore(const QString &filePath) : m_filePath(filePath)
{
    open();
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::open()
{
    if (QFileInfo::exists(m_filePath)) {
        QFile file(m_filePath);
        const bool readable = file.open(QIODevice::ReadOnly);
        file.close();
        if (!readable || looksDamaged()) {
            setAside(readable ? QStringLiteral("is damaged") : QStringLiteral("cannot be read"));
            if (QFileInfo::exists(m_filePath))
                return fallBackToMemory(QStringLiteral("it could not be moved aside"));
        }
    }

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    m_settings->setFallbacksEnabled(false);
    // QSettings parses a section's lines only once a key is asked for, and only then knows of a
    // bad line in it, so every key is read before its verdict counts.
    const bool everyKeyReads = readsBackEveryKey(*m_settings);
    if (everyKeyReads && m_settings->status() != QSettings::FormatError)
        return;
    m_settings.reset();
    setAside(QStringLiteral("is damaged"));
    if (QFileInfo::exists(m_filePath))
        return fallBackToMemory(QStringLiteral("it could not be moved aside"));
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    m_settings->setFallbacksEnabled(false);
}

bool PreferenceStore::looksDamaged() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    // QSettings reads almost anything as some INI; a NUL or bytes that are not UTF-8 mean the
    // file is not what we wrote, and reading it would lose whatever it was.
    if (bytes.contains('\0'))
        return true;
    // Stateless: the whole file is one chunk, so a sequence cut off at its end is an error too,
    // not a start kept back for more bytes that never come.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(bytes);
    return decoder.hasError();
}

void PreferenceStore::setAside(const QString &why)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = m_filePath + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = m_filePath + QStringLiteral(".corrupt-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_filePath, target)) {
        m_setAsidePath = target;
        warn(QStringLiteral("the preference file %1 %2; it was set aside as %3 and the app starts "
                            "with its defaults")
                 .arg(m_filePath, why, target));
    }
}

void PreferenceStore::fallBackToMemory(const QString &why)
{
    m_settings.reset();
    warn(QStringLiteral("the preference file %1 cannot be used and %2; preferences are kept in "
                        "memory for this run")
             .arg(m_filePath, why));
}

bool PreferenceStore::contains(const QString &key) const
{
    return m_settings ? m_settings->contains(key) : m_memory.contains(key);
}

QVariant PreferenceStore::value(const QString &key) const
{
    return m_settings ? m_settings->value(key) : m_memory.value(key);
}

std::optional<QString> PreferenceStore::stringForKey(const QString &key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

void PreferenceStore::setObject(const QString &text, const QString &key)
{
    setValue(QVariant(text), key);
}

void PreferenceStore::setValue(const QVariant &value, const QString &key)
{
    if (m_settings)
        m_settings->setValue(key, value);
    else
        m_memory.insert(key, value);
}

bool PreferenceStore::synchronize()
{
    if (!m_settings)
        return false;
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    // QSettings keeps the values in memory when the write fails, so the run goes on with them.
    if (!m_warnedUnwritable) {
        m_warnedUnwritable = true;
        warn(QStringLiteral("preferences cannot be saved to %1; they are kept in memory for this run")
                 .arg(m_filePath));
    }
    return false;
}

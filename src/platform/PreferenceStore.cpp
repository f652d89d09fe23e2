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

// QSettings reads a value written "@Variant(...)" or "@DateTime(...)" with QDataStream, which
// trusts the counts inside it: a damaged one has it reserve gigabytes, and the app dies at
// start-up. The store only ever writes texts and bytes, so a file holding such a value is not
// one it wrote. QSettings decodes every value of a section as soon as one key is asked for, so
// the file is searched first, cutting lines and values exactly as QSettings' INI reader does.

bool isIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next line from `pos`: its start, its length and its first '=' outside quotes, or -1.
// Quotes may span line breaks, a backslash takes the next character with it, and a ';' outside
// quotes ends the line (at a line's start it makes the line a comment).
bool nextIniLine(QByteArrayView data, qsizetype &pos, qsizetype &lineStart, qsizetype &lineLen,
                 qsizetype &equalsPos)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    equalsPos = -1;
    lineStart = pos;
    while (lineStart < size && isIniSpace(data[lineStart]))
        ++lineStart;
    qsizetype i = lineStart;
    while (i < size) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1)
                equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == lineStart + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isIniSpace(data[i]))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    lineLen = i - lineStart;
    return lineLen > 0;
}

bool isSerializedForm(const QString &element)
{
    return element.startsWith(QLatin1StringView("@Variant("))
           || element.startsWith(QLatin1StringView("@DateTime("));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether one value, or one element of a comma-separated list, starts as a serialized variant
// once unescaped: escapes (\n, \x40, \100, a skipped \q), quotes, the blanks QSettings skips,
// and the UTF-8 decoding in the same pieces, byte-order mark included.
bool valueHoldsSerialized(QByteArrayView value)
{
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString element;
    bool inQuotes = false;
    qsizetype i = 0;
    const qsizetype size = value.size();
    const auto skipBlanks = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    // Only the start of an element matters.
    const auto add = [&](const QString &text) {
        if (element.size() < 16)
            element += text.left(16);
    };
    skipBlanks();
    while (i < size) {
        const char ch = value[i];
        if (ch == '\\') {
            if (++i >= size)
                break;
            const char code = value[i++];
            bool known = false;
            for (const auto &escape : kEscapes) {
                if (code == escape[0]) {
                    add(QString(QLatin1Char(escape[1])));
                    known = true;
                    break;
                }
            }
            if (known)
                continue;
            if (code == 'x') {
                if (i < size && hexValue(value[i]) >= 0) {
                    char16_t unit = 0;
                    for (; i < size && hexValue(value[i]) >= 0; ++i)
                        unit = char16_t((unit << 4) + hexValue(value[i]));
                    add(QString(QChar(unit)));
                }
            } else if (code >= '0' && code <= '7') {
                char16_t unit = char16_t(code - '0');
                for (; i < size && value[i] >= '0' && value[i] <= '7'; ++i)
                    unit = char16_t((unit << 3) + (value[i] - '0'));
                add(QString(QChar(unit)));
            } else if (code == '\n' || code == '\r') {
                if (i < size && (value[i] == '\n' || value[i] == '\r') && value[i] != code)
                    ++i;
            }
        } else if (ch == '"') {
            ++i;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (ch == ',' && !inQuotes) {
            if (isSerializedForm(element))
                return true;
            element.clear();
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < size && value[end] != '\\' && value[end] != '"' && value[end] != ',')
                ++end;
            add(fromUtf8(value.sliced(i, end - i)));
            i = end;
        }
    }
    return isSerializedForm(element);
}

// Whether `matches(lineStart, lineLength, equalsPos)` holds for a line of the file, its lines
// split as QSettings splits them.
template<typename Matches>
bool anyIniLine(QByteArrayView data, Matches matches)
{
    qsizetype pos = 0;
    qsizetype lineStart = 0;
    qsizetype lineLen = 0;
    qsizetype equalsPos = -1;
    while (nextIniLine(data, pos, lineStart, lineLen, equalsPos)) {
        if (matches(lineStart, lineLen, equalsPos))
            return true;
    }
    return false;
}

bool holdsSerializedValue(QByteArrayView data)
{
    return anyIniLine(data, [data](qsizetype lineStart, qsizetype lineLen, qsizetype equalsPos) {
        return equalsPos >= 0
               && valueHoldsSerialized(data.sliced(equalsPos + 1, lineStart + lineLen - equalsPos - 1));
    });
}

// A quote opened in a value and closed lines later: QSettings reads on through the following
// lines as one value ("a@b.es\ntimeout=5\n"), and its next write leaves those lines out. The app
// never writes one (it escapes line breaks), so such a file was edited by hand and went wrong.
bool holdsQuoteAcrossLines(QByteArrayView data)
{
    return anyIniLine(data, [data](qsizetype lineStart, qsizetype lineLen, qsizetype) {
        bool inQuotes = false;
        for (qsizetype i = lineStart; i < lineStart + lineLen; ++i) {
            const char ch = data[i];
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inQuotes = !inQuotes;
            else if ((ch == '\n' || ch == '\r') && inQuotes)
                return true;
        }
        // A quote still open where the file ends swallows the rest in the same way.
        return inQuotes;
    });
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
    // Only a regular file is read: a pipe would hang the start and a link to a device would be
    // read without end. A link to a regular file is fine; a link to nothing is set aside too,
    // or a write would go through it to wherever it points.
    const QFileInfo info(m_filePath);
    if ((info.exists() || info.isSymLink()) && !info.isFile()) {
        setAside(QStringLiteral("is not a regular file"));
        const QFileInfo after(m_filePath);
        if (after.exists() || after.isSymLink())
            return fallBackToMemory(QStringLiteral("it could not be moved aside"));
    }
    if (QFileInfo::exists(m_filePath)) {
        QFile file(m_filePath);
        const bool readable = file.open(QIODevice::ReadOnly);
        // Checked before anything reads it: a file this size was not written by the app, and
        // reading it whole would hold the start for as long as it takes.
        const bool tooLarge = readable && file.size() > kMaxFileBytes;
        file.close();
        if (!readable || tooLarge || looksDamaged()) {
            setAside(!readable  ? QStringLiteral("cannot be read")
                     : tooLarge ? QStringLiteral("is larger than %1 bytes").arg(kMaxFileBytes)
                                : QStringLiteral("is damaged"));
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
    return decoder.hasError() || holdsSerializedValue(bytes) || holdsQuoteAcrossLines(bytes);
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

void PreferenceStore::removeObjectForKey(const QString &key)
{
    if (m_settings)
        m_settings->remove(key);
    else
        m_memory.remove(key);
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

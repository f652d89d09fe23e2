/*
 * Stores reply bodies as files and streams them back in pieces. A Writer opens its QSaveFile at
 * the first append and gathers the pieces in a temporary file; commit() renames that over the old
 * reply, then prunes the folder. Either commit() or discard() ends a Writer: m_failed turns later
 * appends into no-ops.
 */
#include "ReplyCache.h"

#include "helpers/Logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ReplyCache {

namespace {

constexpr qint64 kReadPieceBytes = 256 * 1024;

void prune(const QString &directory)
{
    const QFileInfoList kept =
        QDir(directory).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Time);
    // QDir::Time lists the newest first, so with 66 files indexes 64 and 65, the two oldest, go.
    for (qsizetype i = kMaxKeptReplies; i < kept.size(); ++i)
        QFile::remove(kept.at(i).absoluteFilePath());
}

} // namespace

QString standardDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/Quelvora/replies");
}

QString filePath(const QUrl &request)
{
    const QByteArray digest =
        QCryptographicHash::hash(request.toEncoded(QUrl::FullyEncoded), QCryptographicHash::Sha256).toHex();
    return standardDirectory() + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".json");
}

Writer::Writer(QString path) : m_path(std::move(path)) {}

Writer::~Writer() = default;

void Writer::append(QByteArrayView piece)
{
    if (m_failed || m_path.isEmpty())
        return;
    if (!m_file) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        m_file = std::make_unique<QSaveFile>(m_path);
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_failed = true;
            return;
        }
    }
    if (m_file->write(piece.data(), piece.size()) != piece.size())
        m_failed = true;
}

bool Writer::commit()
{
    // A reply that brought no pieces still gets its file opened here, so an empty body is kept as
    // an empty file.
    if (!m_file)
        append({});
    if (m_failed || !m_file) {
        discard();
        return false;
    }
    const bool committed = m_file->commit();
    if (!committed)
        qCWarning(lcQuelvora, "a reply could not be kept for reading offline (%s)",
                  qUtf8Printable(m_file->errorString()));
    m_file.reset();
    // Set after success too: a second commit() would otherwise open a new file and replace the
    // kept reply with an empty one.
    m_failed = true;
    if (committed)
        prune(QFileInfo(m_path).absolutePath());
    return committed;
}

void Writer::discard()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_failed = true;
}

std::optional<QDateTime> read(const QString &path, const std::function<void(QByteArrayView)> &feed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDateTime kept = QFileInfo(file).lastModified();
    QByteArray piece;
    while (!file.atEnd()) {
        piece = file.read(kReadPieceBytes);
        // A failed read gives an empty piece while atEnd() can stay false, which would loop
        // forever.
        if (piece.isEmpty())
            break;
        feed(piece);
    }
    return kept;
}

void setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".unreadable");
    // QFile::rename refuses an existing target, so the previous one makes way first.
    QFile::remove(aside);
    if (QFile::rename(path, aside))
        qCWarning(lcQuelvora, "a kept reply could not be read; it is set aside as %s", qUtf8Printable(aside));
}

} // namespace ReplyCache

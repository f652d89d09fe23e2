#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QSaveFile;

// The last good reply of each list request, kept so that a list seen once can be read again
// when the service cannot be reached: the reply's bytes as they came, in a file of its own
// under the app's cache folder, named by a digest of the request's URL (so no reply can name
// a path). Only replies that were shown are kept, and only there: removing the folder loses
// nothing else.
namespace ReplyCache {

// The most replies kept: a framing changed often leaves one file per framing, and the oldest
// go first.
constexpr int kMaxKeptReplies = 64;

// $XDG_CACHE_HOME/Quelvora/replies, as the environment says now.
QString standardDirectory();
// The file of the reply to `request` in the standard folder.
QString filePath(const QUrl &request);

// Takes one reply's body as it arrives, piece by piece, on whatever thread reads it, and puts
// it in place of the old file in one step once told the reply was good; until then, and when
// a write fails, the old file stays whole.
class Writer
{
public:
    explicit Writer(QString path);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void append(QByteArrayView piece);
    // False when the body could not be kept; the old file is there still. Past the most replies
    // kept, the least recently kept ones go.
    bool commit();
    // The body was not good: the old file stays.
    void discard();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_failed = false;
};

// Hands the kept reply at `path` to `feed` in pieces, on the calling thread, and says when it
// was kept; nothing when there is none.
std::optional<QDateTime> read(const QString &path, const std::function<void(QByteArrayView)> &feed);
// A kept reply that turned out unreadable is moved aside (kept for a look, never read again).
void setAside(const QString &path);

} // namespace ReplyCache

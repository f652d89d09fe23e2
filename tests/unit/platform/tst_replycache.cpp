/*
 * Checks the store that keeps service replies on disk, from the choice of file name to the pruning
 * of the folder. Each test asks for the path that belongs to a request, writes a body through a
 * Writer and ends it one way or another, then looks at the file both directly and through the
 * store's own read. Every test runs in a home of its own, created before it and dropped after it,
 * so counts of files in the folder start from zero.
 */
#include "TestSupport.h"

#include "platform/ReplyCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Gives a marker text for a file that cannot be opened, so a missing file and an empty one compare
// differently.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Joins the pieces in the order they are handed over and counts them. The result of read is tested
// only for being set; when it is not, whatever was gathered is dropped for the marker.
QByteArray readBack(const QString &path, int *pieces = nullptr)
{
    QByteArray whole;
    int count = 0;
    const auto since = ReplyCache::read(path, [&](QByteArrayView piece) {
        whole.append(piece);
        ++count;
    });
    if (pieces)
        *pieces = count;
    return since ? whole : QByteArray("<none>");
}

} // namespace

// The kept replies: a good body takes the old one's place whole, anything else leaves the old
// one as it was, and the folder keeps no more than its share.
class ReplyCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { home.emplace(); }
    void cleanup()
    {
        // The home goes before the warnings are checked, so a warning raised while it is taken
        // down counts against the test too.
        home.reset();
        QUELVORA_NO_WARNINGS();
    }

    void aBodyIsKeptOnlyWhenGood_data()
    {
        QTest::addColumn<int>("end"); // 0 committed, 1 discarded, 2 dropped midway
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("committed") << 0 << QByteArray(R"([{"a":1},{"a":2}])");
        QTest::newRow("discarded") << 1 << QByteArray("[old]");
        QTest::newRow("dropped midway") << 2 << QByteArray("[old]");
    }
    void aBodyIsKeptOnlyWhenGood()
    {
        QFETCH(int, end);
        QFETCH(QByteArray, kept);
        const QString path = ReplyCache::filePath(QUrl(u"http://127.0.0.1:1/api/prl/faq"_s));
        QVERIFY(path.startsWith(ReplyCache::standardDirectory() + u'/'));
        {
            ReplyCache::Writer old(path);
            old.append("[old]");
            QVERIFY(old.commit());
        }
        {
            ReplyCache::Writer writer(path);
            // The body is split inside the array, so neither piece is whole JSON alone and only
            // the joined text can match.
            writer.append(R"([{"a":1},)");
            writer.append(R"({"a":2}])");
            // The third case calls neither function: the writer simply goes out of scope, and that
            // must leave the old reply in place. The block ends before the file is looked at for
            // this reason.
            if (end == 0)
                QVERIFY(writer.commit());
            else if (end == 1)
                writer.discard();
        }
        QCOMPARE(contents(path), kept);
        QCOMPARE(readBack(path), kept);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(ReplyCache::standardDirectory()).entryList(QDir::Files).size(), 1);
    }

    void eachRequestHasItsOwnFile()
    {
        const QString news = ReplyCache::filePath(QUrl(u"http://127.0.0.1:1/api/prl/noticias?icomu=7"_s));
        QVERIFY(news != ReplyCache::filePath(QUrl(u"http://127.0.0.1:1/api/prl/noticias?icomu=8"_s)));
        // The port alone differs here, the query alone in the line above.
        QVERIFY(news != ReplyCache::filePath(QUrl(u"http://127.0.0.1:2/api/prl/noticias?icomu=7"_s)));
        // Whatever the request holds, the name is a digest in the folder.
        const QString odd = ReplyCache::filePath(QUrl(u"http://h/api/../../etc/passwd?x=/../"_s));
        QCOMPARE(QFileInfo(odd).absolutePath(), ReplyCache::standardDirectory());
        QVERIFY(QFileInfo(odd).fileName().contains(QRegularExpression(u"^[0-9a-f]{64}\\.json$"_s)));
    }

    void aLargeReplyIsReadBackInPieces()
    {
        const QString path = ReplyCache::filePath(QUrl(u"http://127.0.0.1:1/api/prl/noticias"_s));
        // 600 KiB in exactly three pieces means that full pieces hold at least 200 KiB and less
        // than 300 KiB.
        const QByteArray body(600 * 1024, 'x');
        ReplyCache::Writer writer(path);
        writer.append(body);
        QVERIFY(writer.commit());
        int pieces = 0;
        QCOMPARE(readBack(path, &pieces), body);
        QCOMPARE(pieces, 3);
        QVERIFY(!ReplyCache::read(path + u".none"_s, [](QByteArrayView) {}));

        ReplyCache::setAside(path);
        // Taking the expected warning out of the record keeps cleanup from failing on it.
        QVERIFY(TestSupport::takeWarnings().join(u'\n').contains(u"set aside"_s));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(contents(path + u".unreadable"_s), body);
    }

    void theOldestRepliesGo()
    {
        QStringList paths;
        // Three files more than the limit, written without a Writer so that nothing is pruned
        // until the commit below.
        for (int i = 0; i < ReplyCache::kMaxKeptReplies + 3; ++i) {
            paths.append(ReplyCache::filePath(
                QUrl(u"http://127.0.0.1:1/api/prl/noticias?icomu="_s + QString::number(i))));
            QFile file(paths.last());
            QDir().mkpath(QFileInfo(file).absolutePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[]");
            // Flushed first, since a write reaching the disk later would replace the modification
            // time set next.
            QVERIFY(file.flush());
            // Kept in this order, a minute apart.
            file.setFileTime(QDateTime::currentDateTime().addSecs(60 * (i - 200)),
                             QFileDevice::FileModificationTime);
        }
        // Rewriting the oldest file makes it the newest. The count is still three over the limit,
        // so files 1, 2 and 3 go and 4 is the oldest one left.
        ReplyCache::Writer writer(paths.first());
        writer.append("[1]");
        QVERIFY(writer.commit());
        QCOMPARE(QDir(ReplyCache::standardDirectory()).entryList(QDir::Files).size(),
                 ReplyCache::kMaxKeptReplies);
        // The one kept just now stays; the three kept longest ago after it went.
        QVERIFY(QFile::exists(paths.at(0)));
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(!QFile::exists(paths.at(i)), qPrintable(QString::number(i)));
        QVERIFY(QFile::exists(paths.at(4)));
    }

private:
    std::optional<TestSupport::IsolatedHome> home;
};

QTEST_GUILESS_MAIN(ReplyCacheTest)
#include "tst_replycache.moc"

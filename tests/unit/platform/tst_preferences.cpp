#include "helpers/PreferenceKeys.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferenceStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The store reports trouble with fprintf, not through Qt's message handler, so the lines are
// caught at the file descriptor.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    QStringList lines()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList setAsideFiles(const QString &folder)
{
    return QDir(folder).entryList({u"quelvora-prl.ini.corrupt-*"_s}, QDir::Files, QDir::Name);
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init() { m_home = std::make_unique<TestSupport::IsolatedHome>(); }
    void cleanup()
    {
        PreferenceStore::resetStandard();
        m_home.reset();
        QUELVORA_NO_WARNINGS();
    }

    void valuesKeepTheirKindAcrossAReopen_data();
    void valuesKeepTheirKindAcrossAReopen();
    void absentKeyReadsAsAbsent();
    void synchronizeWritesThroughToTheStandardFile();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void quotesThatCloseAreKept();
    void specialFileIsSetAside_data();
    void specialFileIsSetAside();
    void secondDamagedFileDoesNotReplaceTheFirst();
    void unwritableFolderKeepsValuesInMemory();
    void noticeReachesObserversBeforePostReturns();

private:
    QString folder() const { return m_home->configHome() + u"/Quelvora"_s; }
    QString filePath() const { return folder() + u"/quelvora-prl.ini"_s; }

    std::unique_ptr<TestSupport::IsolatedHome> m_home;
};

void TestPreferences::valuesKeepTheirKindAcrossAReopen_data()
{
    QTest::addColumn<QVariant>("value");

    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("decimal text") << QVariant(u"17"_s);
    QTest::newRow("non-ASCII text") << QVariant(u"Castilla-La Mancha · Ñ «año» 日本 🙂"_s);
    QTest::newRow("text that looks like bytes") << QVariant(u"@ByteArray(x)"_s);
    QTest::newRow("text that looks like a variant") << QVariant(u"@Variant(\\0\\0\\0\\x7f)"_s);
    QTest::newRow("text with INI syntax") << QVariant(u"  a=b; [c]\n\"d\"\t\\ "_s);
    QTest::newRow("empty bytes") << QVariant(QByteArray());
    QTest::newRow("JSON bytes") << QVariant(R"([{"idComunidad":1,"nombre":"Galicia"}])"_ba);
    QTest::newRow("bytes with a NUL") << QVariant(QByteArray("a\0b\0", 4));
    QTest::newRow("non-UTF-8 bytes") << QVariant(QByteArray("\xff\xfe\xc3(\x80", 5));
}

void TestPreferences::valuesKeepTheirKindAcrossAReopen()
{
    QFETCH(QVariant, value);
    {
        PreferenceStore store(filePath());
        store.setValue(value, u"k"_s);
        QCOMPARE(store.value(u"k"_s).typeId(), value.typeId());
        QCOMPARE(store.value(u"k"_s), value);
        QVERIFY(store.synchronize());
    }
    PreferenceStore reopened(filePath());
    QVERIFY(reopened.setAsidePath().isEmpty());
    const QVariant read = reopened.value(u"k"_s);
    QCOMPARE(read.typeId(), value.typeId());
    QCOMPARE(read, value);
    // Only texts come back through stringForKey; bytes never pass for a text.
    QCOMPARE(reopened.stringForKey(u"k"_s).has_value(), value.typeId() == QMetaType::QString);
}

void TestPreferences::absentKeyReadsAsAbsent()
{
    {
        PreferenceStore store(filePath());
        QVERIFY(!store.contains(u"id_comunidad"_s));
        QVERIFY(!store.value(u"id_comunidad"_s).isValid());
        QVERIFY(!store.stringForKey(u"id_comunidad"_s));

        store.setObject(QString(), u"id_comunidad"_s);
        store.setValue(QByteArray("[]"), u"comunidad"_s);
        QVERIFY(store.synchronize());
    }
    PreferenceStore store(filePath());
    // The empty text is a value, not an absence: the first-launch rule depends on telling them apart.
    QVERIFY(store.contains(u"id_comunidad"_s));
    QCOMPARE(store.stringForKey(u"id_comunidad"_s), std::optional<QString>(QString()));
    QVERIFY(store.contains(u"comunidad"_s));
    QVERIFY(!store.stringForKey(u"comunidad"_s));
    QVERIFY(!store.contains(u"provincia"_s));
    QVERIFY(!store.value(u"provincia"_s).isValid());
}

void TestPreferences::synchronizeWritesThroughToTheStandardFile()
{
    QCOMPARE(PreferenceStore::standardFilePath(), filePath());
    PreferenceStore &store = PreferenceStore::standard();
    QCOMPARE(&PreferenceStore::standard(), &store);
    QCOMPARE(store.filePath(), filePath());
    QVERIFY(store.isPersistent());

    store.setObject(u"28"_s, u"id_provincia"_s);
    QVERIFY(store.synchronize());
    QVERIFY(QFileInfo(filePath()).isFile());
    PreferenceStore other(filePath());
    QCOMPARE(other.stringForKey(u"id_provincia"_s), std::optional<QString>(u"28"_s));

    // A new home and a reset: the next standard store is the new home's, which is empty.
    PreferenceStore::resetStandard();
    m_home = std::make_unique<TestSupport::IsolatedHome>();
    QCOMPARE(PreferenceStore::standard().filePath(), filePath());
    QVERIFY(!PreferenceStore::standard().contains(u"id_provincia"_s));
}

void TestPreferences::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("damaged");
    // Damage that only QSettings can see: the store relies on its verdict.
    QTest::addColumn<bool>("onlyQSettingsSees");

    QTest::newRow("NUL bytes") << QByteArray("[General]\nid_comunidad=5\n\0\0\0\0", 29) << false;
    QTest::newRow("invalid UTF-8") << "[General]\nid_comunidad=5\nnombre_comunidad=\xff\xfe\xc3(\n"_ba
                                   << false;
    QTest::newRow("truncated UTF-8") << "[General]\nid_comunidad=5\nnombre_comunidad=Le\xc3"_ba << false;
    QTest::newRow("unclosed section") << "[General\nid_comunidad=5\n"_ba << true;
    // Listed by QSettings but unreadable by name; a write would move it into [General].
    // QSettings finds this only once it parses the section's lines.
    QTest::newRow("bad line in a section") << "[General]\nid_comunidad=5\nnombre(comunidad\n"_ba << true;
    // A serialized variant whose counts make QSettings reserve gigabytes as it reads the file.
    QTest::newRow("serialized variant")
        << "[General]\nid_comunidad=5\nc=@Variant(\\0\\00\\0\\tQSize)\n"_ba << false;
    QTest::newRow("section with no name") << "[]\nid_comunidad=5\n"_ba << false;
    // Read as one value running on to the next line, which the next write would then drop.
    QTest::newRow("quote left open") << "[service]\nmailbox=\"prevencion@example.org\ntimeout=5\n"_ba
                                     << false;
    QTest::newRow("quote open at the end")
        << "[General]\nid_comunidad=5\nnombre_comunidad=\"Madrid"_ba << false;
    QTest::newRow("larger than the app ever writes")
        << "[General]\nid_comunidad=5\nc="_ba + QByteArray(PreferenceStore::kMaxFileBytes, 'x') + '\n'
        << false;
}

void TestPreferences::quotesThatCloseAreKept()
{
    // Quoted values and escaped quotes on one line are what QSettings itself writes.
    const QByteArray good = "[General]\na=\"x, y\"\nb=\"say \\\"hi\\\"\"\nc=@ByteArray([{\\\"k\\\":1}])\n"_ba;
    QVERIFY(writeBytes(filePath(), good));
    PreferenceStore store(filePath());
    QVERIFY(store.setAsidePath().isEmpty());
    QCOMPARE(store.value(u"a"_s), QVariant(u"x, y"_s));
    QCOMPARE(store.value(u"b"_s), QVariant(u"say \"hi\""_s));
}

void TestPreferences::specialFileIsSetAside_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"a pipe", "a link to /dev/zero", "a folder", "a link to nothing"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// A preference path that is not a regular file would hang the start (a pipe) or be read without
// end (a device): it is set aside unread, and the start goes on with the defaults.
void TestPreferences::specialFileIsSetAside()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(folder()));
    const QByteArray path = QFile::encodeName(filePath());
    if (kind == u"a pipe"_s)
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == u"a link to /dev/zero"_s)
        QVERIFY(QFile::link(u"/dev/zero"_s, filePath()));
    else if (kind == u"a folder"_s)
        QVERIFY(QDir().mkpath(filePath()));
    else
        QVERIFY(QFile::link(m_home->path() + u"/nowhere.ini"_s, filePath()));

    StderrCapture capture;
    PreferenceStore &store = PreferenceStore::standard();
    const QStringList lines = capture.lines();
    QVERIFY(!store.setAsidePath().isEmpty());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(u"is not a regular file"_s), qPrintable(lines.first()));
    QVERIFY(store.isPersistent());
    QVERIFY(!store.contains(u"id_comunidad"_s));
    // What was there stays as it was, under its new name; the new file is a plain one.
    QCOMPARE(QFileInfo(store.setAsidePath()).isSymLink(), kind.startsWith(u"a link"_s));
    store.setObject(u"9"_s, u"id_sector"_s);
    QVERIFY(store.synchronize());
    QVERIFY(QFileInfo(filePath()).isFile() && !QFileInfo(filePath()).isSymLink());
    QVERIFY(!QFileInfo::exists(m_home->path() + u"/nowhere.ini"_s));
}

void TestPreferences::damagedFileIsSetAside()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, onlyQSettingsSees);
    QVERIFY(writeBytes(filePath(), damaged));
    if (onlyQSettingsSees) {
        // Probed through a copy: QSettings caches what it parsed per path, and a probe of the
        // real path would hand the store that cached verdict-free parse.
        const QString copy = m_home->path() + u"/probe.ini"_s;
        QVERIFY(writeBytes(copy, damaged));
        const QSettings probe(copy, QSettings::IniFormat);
        // Every section parsed, so the status covers the whole file.
        probe.allKeys();
        if (probe.status() != QSettings::FormatError)
            QSKIP("this Qt reads the file as valid INI, so the store rightly keeps it");
    }

    StderrCapture capture;
    PreferenceStore &store = PreferenceStore::standard();
    const QStringList lines = capture.lines();

    const QString aside = store.setAsidePath();
    QVERIFY(!aside.isEmpty());
    QCOMPARE(QFileInfo(aside).absolutePath(), folder());
    QVERIFY2(QRegularExpression(u"^quelvora-prl\\.ini\\.corrupt-\\d{8}T\\d{6}Z(-\\d+)?$"_s)
                 .match(QFileInfo(aside).fileName())
                 .hasMatch(),
             qPrintable(aside));
    QCOMPARE(readBytes(aside), damaged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(aside), qPrintable(lines.first()));

    // Nothing of the damaged file is read as preferences.
    QVERIFY(store.isPersistent());
    QVERIFY(!store.contains(u"id_comunidad"_s));
    QVERIFY(!QFileInfo::exists(filePath()));

    store.setObject(u"9"_s, u"id_sector"_s);
    QVERIFY(store.synchronize());
    QCOMPARE(readBytes(aside), damaged);
    QCOMPARE(setAsideFiles(folder()), QStringList{QFileInfo(aside).fileName()});

    // The new file is a good one: opening it again sets nothing aside.
    PreferenceStore reopened(filePath());
    QVERIFY(reopened.setAsidePath().isEmpty());
    QCOMPARE(reopened.stringForKey(u"id_sector"_s), std::optional<QString>(u"9"_s));
    QVERIFY(!reopened.contains(u"id_comunidad"_s));
}

void TestPreferences::secondDamagedFileDoesNotReplaceTheFirst()
{
    // Two damaged files within the same second must still end up as two set-aside files.
    const QByteArray first("first\0", 6);
    const QByteArray second("second\0", 7);
    StderrCapture capture;
    QVERIFY(writeBytes(filePath(), first));
    const QString firstAside = PreferenceStore(filePath()).setAsidePath();
    QVERIFY(writeBytes(filePath(), second));
    const QString secondAside = PreferenceStore(filePath()).setAsidePath();
    QCOMPARE(capture.lines().size(), 2);

    QVERIFY(!firstAside.isEmpty());
    QVERIFY(!secondAside.isEmpty());
    QVERIFY(firstAside != secondAside);
    QCOMPARE(readBytes(firstAside), first);
    QCOMPARE(readBytes(secondAside), second);
    QCOMPARE(setAsideFiles(folder()).size(), 2);
}

void TestPreferences::unwritableFolderKeepsValuesInMemory()
{
    // A regular file where the folder should be: it can be neither created nor written into,
    // even by root.
    QVERIFY(writeBytes(folder(), "not a folder"));

    StderrCapture capture;
    {
        PreferenceStore &store = PreferenceStore::standard();
        QVERIFY(!store.contains(u"id_comunidad"_s));
        store.setObject(u"12"_s, u"id_comunidad"_s);
        store.setValue(QByteArray("[]"), u"comunidad"_s);
        QVERIFY(!store.synchronize());
        QVERIFY(!store.synchronize());

        QCOMPARE(store.stringForKey(u"id_comunidad"_s), std::optional<QString>(u"12"_s));
        QCOMPARE(store.value(u"comunidad"_s), QVariant(QByteArray("[]")));
        QVERIFY(!store.stringForKey(u"comunidad"_s));

        store.setObject(u"13"_s, u"id_comunidad"_s);
        QCOMPARE(store.stringForKey(u"id_comunidad"_s), std::optional<QString>(u"13"_s));
        PreferenceStore::resetStandard();
    }
    const QStringList lines = capture.lines();
    // One line for the run, not one per failed synchronize.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(filePath()), qPrintable(lines.first()));
    QCOMPARE(readBytes(folder()), "not a folder"_ba);
}

// The news list reloads inside the post, before the framing screen that posted closes.
void TestPreferences::noticeReachesObserversBeforePostReturns()
{
    int refreshes = 0;
    int others = 0;
    {
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(&observer, Notices::refreshNews,
                                                        [&refreshes] { ++refreshes; });
        NotificationCenter::defaultCenter().addObserver(&observer, u"somethingElse"_s,
                                                        [&others] { ++others; });
        NotificationCenter::defaultCenter().post(Notices::refreshNews);
        QCOMPARE(refreshes, 1);
        NotificationCenter::defaultCenter().post(Notices::refreshNews);
        QCOMPARE(refreshes, 2);
        QCOMPARE(others, 0);
    }
    // A destroyed observer hears nothing more, and posting to nobody is fine.
    NotificationCenter::defaultCenter().post(Notices::refreshNews);
    QCOMPARE(refreshes, 2);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"

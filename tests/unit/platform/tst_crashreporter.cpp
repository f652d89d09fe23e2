/*
 * Forks a child for each kind of crash, lets it install the crash reporter and die, and checks
 * from the parent which signal ended it and what the one report file says. The directory is chosen
 * before the fork, and afterwards the parent learns of the child only through its wait status and
 * that file. The remaining tests run in the test process itself: start() must refuse unusable
 * paths without touching the signal handlers, and the default directory must follow XDG_DATA_HOME.
 */
#include "platform/CrashReporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Only Raise uses the signal number handed to crashInChild(). The others bring about a signal of
// their own, so their data rows must name the one that really arrives.
enum class Crash { Raise, Abort, NullWrite, StackOverflow };

} // namespace

// Has to stand at global scope, because it specialises a Qt template; it lets a Crash travel
// through the test table as a QVariant.
Q_DECLARE_METATYPE(Crash)

namespace {

// Never reached; only there so the compiler cannot prove the recursion endless.
volatile unsigned long g_depthLimit = ~0UL;

[[gnu::noinline]] unsigned long overflowStack(unsigned long depth)
{
    // Each call takes at least 4 KiB of stack, so a 1 MiB limit is used up within 256 calls.
    // Volatile keeps the array from being optimised away.
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth == g_depthLimit)
        return 0;
    // The addition after the call keeps it from being a tail call, which could become a loop that
    // uses no more stack.
    return overflowStack(depth + 1) + static_cast<unsigned long>(frame[0]);
}

// The folder above the test binary's bin/, taken for the crashing child's home.
QString homeOfChild()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/.."_s);
}

[[noreturn]] void crashInChild(const QString &directory, Crash how, int sig)
{
    // Deliberate crashes should not leave core dumps behind.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    setenv("HOME", QFile::encodeName(homeOfChild()).constData(), 1);
    // The parent sees 98 when the reporter did not start and 99 when the crash was survived.
    // _exit() skips the exit handlers and stdio buffers inherited from the parent.
    if (!CrashReporter::start(directory, u"9.9.9"_s))
        _exit(98);
    switch (how) {
    case Crash::Raise:
        raise(sig);
        break;
    case Crash::Abort:
        abort();
    case Crash::NullWrite: {
        // Volatile on both levels: the compiler may neither see the pointer is
        // null (and emit a trap, SIGILL) nor drop the store as dead before _exit.
        volatile int *volatile target = nullptr;
        *target = 1;
        break;
    }
    case Crash::StackOverflow: {
        // A small limit makes the overflow quick even where the stack is unlimited.
        rlimit limit = {};
        getrlimit(RLIMIT_STACK, &limit);
        limit.rlim_cur = 1024 * 1024;
        setrlimit(RLIMIT_STACK, &limit);
        overflowStack(0);
        break;
    }
    }
    _exit(99);
}

QString lineValue(const QString &report, const QString &key)
{
    // With MultilineOption, ^ and $ match at each line of the report. A missing key yields an
    // empty string, which fails the comparison in the caller.
    const QRegularExpression line(u"^"_s + QRegularExpression::escape(key) + u": (.*)$"_s,
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1);
}

} // namespace

class TestCrashReporter : public QObject
{
    Q_OBJECT

private slots:
    void reportsAndDiesOfTheSameSignal_data();
    void reportsAndDiesOfTheSameSignal();
    void refusesDirectoryItCannotCreate_data();
    void refusesDirectoryItCannotCreate();
    void defaultDirectoryFollowsXdgDataHome();

private:
    // Lives as long as the test object, so the file made by the data function is still there for
    // each of its rows.
    QTemporaryDir m_scratch;
};

void TestCrashReporter::reportsAndDiesOfTheSameSignal_data()
{
    QTest::addColumn<Crash>("how");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");

    QTest::newRow("raised SIGSEGV") << Crash::Raise << SIGSEGV << u"SIGSEGV"_s;
    QTest::newRow("abort()") << Crash::Abort << SIGABRT << u"SIGABRT"_s;
    QTest::newRow("null-pointer write") << Crash::NullWrite << SIGSEGV << u"SIGSEGV"_s;
    QTest::newRow("stack overflow") << Crash::StackOverflow << SIGSEGV << u"SIGSEGV"_s;
    QTest::newRow("raised SIGBUS") << Crash::Raise << SIGBUS << u"SIGBUS"_s;
    QTest::newRow("raised SIGFPE") << Crash::Raise << SIGFPE << u"SIGFPE"_s;
    QTest::newRow("raised SIGILL") << Crash::Raise << SIGILL << u"SIGILL"_s;
}

void TestCrashReporter::reportsAndDiesOfTheSameSignal()
{
    QFETCH(Crash, how);
    QFETCH(int, signal);
    QFETCH(QString, name);

    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // Not created yet: start() has to make it.
    const QString directory = parent.filePath(u"reports/crashes"_s);

    const qint64 before = std::time(nullptr);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    // The child must not return from here: it would run the parent's checks and remove the
    // parent's temporary folder. crashInChild() is noreturn for that reason.
    if (child == 0)
        crashInChild(directory, how, signal);

    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const qint64 after = std::time(nullptr);
    QCOMPARE(waited, child);
    // The reporter may not swallow the crash: the child has to be killed by the signal, not exit
    // after writing its report.
    QVERIFY2(WIFSIGNALED(status), qPrintable(u"child exited with status %1"_s.arg(WEXITSTATUS(status))));
    QCOMPARE(WTERMSIG(status), signal);

    // Hidden and system entries are listed too, so a leftover dot file would break the count of
    // one.
    const QStringList files = QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(files.size(), 1);
    const QRegularExpressionMatch fileName =
        QRegularExpression(u"^crash-(\\d+)-(\\d+)\\.txt$"_s).match(files.first());
    QVERIFY2(fileName.hasMatch(), qPrintable(files.first()));
    const qint64 epoch = fileName.captured(1).toLongLong();
    // Both clocks count whole seconds, so the bounds are inclusive: with before 100 and after 101,
    // a name carrying 100 or 101 passes.
    QVERIFY(epoch >= before && epoch <= after);
    QCOMPARE(fileName.captured(2), QString::number(child));

    QFile file(QDir(directory).filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());

    QCOMPARE(lineValue(report, u"signal"_s), QString::number(signal) + u' ' + name);
    QCOMPARE(lineValue(report, u"version"_s), u"9.9.9"_s);
    QCOMPARE(lineValue(report, u"pid"_s), QString::number(child));
    QCOMPARE(lineValue(report, u"epoch"_s), QString::number(epoch));
    QCOMPARE(lineValue(report, u"time"_s),
             QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).toString(Qt::ISODate));

    const QString start = u"\nbacktrace:\n"_s;
    const QString end = u"end of report\n"_s;
    const qsizetype section = report.indexOf(start);
    QVERIFY2(section >= 0 && report.endsWith(end), qPrintable(report));
    // Cuts out what lies between the two markers, 12 and 14 characters long. In a report of 100
    // characters with the section at 60, that is 100 - 14 - 60 - 12 = 14 characters from position
    // 72.
    const QString frames =
        report.sliced(section + start.size(), report.size() - end.size() - section - start.size());
    QVERIFY2(!frames.trimmed().isEmpty(), qPrintable(report));
    // The child's home holds the test binary: its frames name it from ~, not from the home's
    // own path (which has the user's name in it). The frames name the binary as it was started,
    // which is by its full path under CTest.
    if (QDir::isAbsolutePath(QCoreApplication::arguments().constFirst())) {
        QVERIFY2(frames.contains(u"~/bin/"_s), qPrintable(frames));
        QVERIFY2(!frames.contains(homeOfChild() + u'/'), qPrintable(frames));
    }
}

void TestCrashReporter::refusesDirectoryItCannotCreate_data()
{
    QTest::addColumn<QString>("directory");

    QVERIFY(m_scratch.isValid());
    const QString file = m_scratch.filePath(u"not-a-directory"_s);
    QFile blocker(file);
    // Opening for writing creates the file. No directory can be made at or below a regular file,
    // not even by root, which a test by permissions could not promise.
    QVERIFY(blocker.open(QIODevice::WriteOnly));

    QTest::newRow("empty path") << QString();
    QTest::newRow("a regular file") << file;
    QTest::newRow("below a regular file") << file + u"/crashes"_s;
}

void TestCrashReporter::refusesDirectoryItCannotCreate()
{
    QFETCH(QString, directory);

    struct sigaction before[3] = {};
    const int watched[3] = {SIGSEGV, SIGABRT, SIGILL};
    // A null new action only reads the current one. The comparison is with this snapshot and not
    // with SIG_DFL, since the test framework may have handlers of its own.
    for (int i = 0; i < 3; ++i)
        sigaction(watched[i], nullptr, &before[i]);

    QVERIFY(!CrashReporter::start(directory, u"9.9.9"_s));

    for (int i = 0; i < 3; ++i) {
        struct sigaction now = {};
        sigaction(watched[i], nullptr, &now);
        QVERIFY2(now.sa_sigaction == before[i].sa_sigaction, "a handler was installed anyway");
    }
}

void TestCrashReporter::defaultDirectoryFollowsXdgDataHome()
{
    QVERIFY(m_scratch.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_scratch.path()));
    QCOMPARE(CrashReporter::defaultDirectory(), m_scratch.path() + u"/Quelvora/crashes"_s);
}

QTEST_GUILESS_MAIN(TestCrashReporter)
#include "tst_crashreporter.moc"

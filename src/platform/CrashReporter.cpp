#include "CrashReporter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Room for "/crash-<20 digits>-<10 digits>.txt" after the directory.
constexpr std::size_t kFileNameRoom = 48;
constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kVersionCapacity = 128;
constexpr std::size_t kMaxFrames = 128;
constexpr std::size_t kMinAltStackSize = 64 * 1024;

// Everything the handler reads is prepared here by start(): once a signal has
// arrived, the heap, locks and Qt are off limits.
char g_directory[kPathCapacity];
char g_version[kVersionCapacity];
// The person's home folder: a frame's binary under it is written as ~/…, so a report shows no
// user name. Empty when the home is "/" or unknown.
char g_home[kPathCapacity];
std::size_t g_homeLength = 0;
// Each frame is symbolised into this pipe and read back one line at a time, so its path can be
// rewritten before it reaches the report; -1 when there is no pipe (the frames go out as they are).
int g_symbols[2] = {-1, -1};
char g_line[kPathCapacity + 512];
void *g_frames[kMaxFrames];
char *g_altStack = nullptr;
std::size_t g_altStackSize = 0;

// The thread writing a report, so a second crashing thread waits for it
// instead of killing the process halfway through the file.
std::atomic<pid_t> g_reportingThread{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the handler needs a lock-free flag");

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "unknown";
    }
}

bool isFault(int sig)
{
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

// A fixed-size text buffer with just the formatting the report needs, since
// snprintf is not safe to call from a signal handler. It truncates rather than
// overflows.
template<std::size_t Capacity>
class Text
{
public:
    Text &add(const char *s)
    {
        while (*s && m_size + 1 < Capacity)
            m_data[m_size++] = *s++;
        m_data[m_size] = '\0';
        return *this;
    }

    Text &add(std::uint64_t value, int minDigits = 1)
    {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count < minDigits && count < 20)
            digits[count++] = '0';
        return addReversed(digits, count);
    }

    Text &addSigned(std::int64_t value)
    {
        if (value < 0) {
            add("-");
            return add(static_cast<std::uint64_t>(-(value + 1)) + 1);
        }
        return add(static_cast<std::uint64_t>(value));
    }

    Text &addHex(std::uintptr_t value)
    {
        char digits[2 * sizeof value];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        add("0x");
        return addReversed(digits, count);
    }

    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    Text &addReversed(const char *digits, int count)
    {
        while (count > 0 && m_size + 1 < Capacity)
            m_data[m_size++] = digits[--count];
        m_data[m_size] = '\0';
        return *this;
    }

    char m_data[Capacity] = {};
    std::size_t m_size = 0;
};

void writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

struct UtcTime
{
    std::int64_t year;
    unsigned month, day, hour, minute, second;
};

// gmtime_r may take the time-zone lock, so the civil date is derived from the
// day count directly: shift the epoch to 0000-03-01 so that leap days fall at
// the end of each year, then split into 400-year eras of 146097 days.
UtcTime utcFromEpoch(std::int64_t epoch)
{
    std::int64_t days = epoch / 86400;
    std::int64_t seconds = epoch % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned marchMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
    const unsigned month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    const auto secs = static_cast<unsigned>(seconds);
    return {year, month, day, secs / 3600, secs / 60 % 60, secs % 60};
}

[[noreturn]] void dieOf(int sig)
{
    struct sigaction deflt = {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    for (const int fatal : kFatalSignals)
        sigaction(fatal, &deflt, nullptr);
    // Still blocked while the handler runs, so the signal is delivered the
    // moment it is unblocked below, now with the default action.
    raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // A signal that cannot be delivered to us (it never happens for these
    // five) must still not let the crashed code run on.
    _exit(128 + sig);
}

// One line per frame, a home-folder path written as ~/….
void writeFrames(int frames, int out)
{
    if (g_symbols[0] < 0 || g_homeLength == 0) {
        backtrace_symbols_fd(g_frames, frames, out);
        return;
    }
    for (int frame = 0; frame < frames; ++frame) {
        backtrace_symbols_fd(&g_frames[frame], 1, g_symbols[1]);
        std::size_t length = 0;
        // A line longer than the buffer goes out in pieces; only its start is looked at.
        bool first = true;
        for (;;) {
            const ssize_t got = ::read(g_symbols[0], g_line + length, sizeof g_line - length);
            if (got < 0 && errno == EINTR)
                continue;
            if (got > 0)
                length += static_cast<std::size_t>(got);
            const bool ended = length > 0 && g_line[length - 1] == '\n';
            if (got <= 0 || ended || length == sizeof g_line) {
                const char *data = g_line;
                std::size_t size = length;
                if (first && size > g_homeLength && std::equal(g_home, g_home + g_homeLength, data)
                    && data[g_homeLength] == '/') {
                    writeAll(out, "~", 1);
                    data += g_homeLength;
                    size -= g_homeLength;
                }
                writeAll(out, data, size);
                first = false;
                length = 0;
                if (got <= 0 || ended)
                    break;
            }
        }
    }
}

void writeReport(int sig, const siginfo_t *info)
{
    const std::int64_t epoch = static_cast<std::int64_t>(time(nullptr));
    const pid_t pid = getpid();

    Text<kPathCapacity + kFileNameRoom> path;
    path.add(g_directory)
        .add("/crash-")
        .addSigned(epoch)
        .add("-")
        .add(static_cast<std::uint64_t>(pid))
        .add(".txt");

    const UtcTime utc = utcFromEpoch(epoch);
    Text<1024> header;
    header.add("Quelvora crash report\n");
    header.add("signal: ").add(static_cast<std::uint64_t>(sig)).add(" ").add(signalName(sig)).add("\n");
    // Only a signal the kernel raised for a fault carries a meaningful address.
    if (info && info->si_code > 0 && isFault(sig))
        header.add("fault address: ").addHex(reinterpret_cast<std::uintptr_t>(info->si_addr)).add("\n");
    header.add("version: ").add(g_version).add("\n");
    header.add("time: ").addSigned(utc.year).add("-").add(utc.month, 2).add("-").add(utc.day, 2);
    header.add("T").add(utc.hour, 2).add(":").add(utc.minute, 2).add(":").add(utc.second, 2).add("Z\n");
    header.add("epoch: ").addSigned(epoch).add("\n");
    header.add("pid: ").add(static_cast<std::uint64_t>(pid)).add("\n");
    header.add("thread: ").add(static_cast<std::uint64_t>(gettid())).add("\n");
    header.add("backtrace:\n");

    // O_EXCL and O_NOFOLLOW: never write through something planted at the name.
    const int fd = ::open(path.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Without a file the report is still worth having on stderr.
    const int out = fd >= 0 ? fd : STDERR_FILENO;

    // The header goes out first: if symbolising the frames crashes too, what
    // is already written survives.
    writeAll(out, header.data(), header.size());
    const int frames = backtrace(g_frames, static_cast<int>(kMaxFrames));
    writeFrames(frames, out);
    // Tells whoever reads the file that nothing was cut off.
    const char end[] = "end of report\n";
    writeAll(out, end, sizeof end - 1);

    if (fd >= 0) {
        ::close(fd);
        Text<kPathCapacity + kFileNameRoom + 64> note;
        note.add("Quelvora: fatal ")
            .add(signalName(sig))
            .add(", crash report written to ")
            .add(path.data())
            .add("\n");
        writeAll(STDERR_FILENO, note.data(), note.size());
    }
}

void onFatalSignal(int sig, siginfo_t *info, void *)
{
    const pid_t self = gettid();
    pid_t idle = 0;
    if (!g_reportingThread.compare_exchange_strong(idle, self)) {
        if (idle != self) {
            // Another thread is writing its report and will end the process
            // when done; give it up to ten seconds before dying anyway.
            for (int i = 0; i < 100; ++i) {
                timespec pause = {0, 100'000'000};
                nanosleep(&pause, nullptr);
            }
        }
        // Otherwise the report itself crashed: stop here.
        dieOf(sig);
    }
    writeReport(sig, info);
    dieOf(sig);
}

} // namespace

bool CrashReporter::start(const QString &directory, const QString &version)
{
    if (directory.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir(directory).absolutePath());
    if (!QDir().mkpath(absolute) || !QFileInfo(absolute).isWritable())
        return false;
    const QByteArray encodedDirectory = QFile::encodeName(absolute);
    if (static_cast<std::size_t>(encodedDirectory.size()) >= kPathCapacity)
        return false;

    std::copy_n(encodedDirectory.constData(), encodedDirectory.size() + 1, g_directory);

    // One line per field in the report: control characters would break that.
    const QByteArray encodedVersion = version.toUtf8().left(static_cast<qsizetype>(kVersionCapacity) - 1);
    std::size_t length = 0;
    for (const char c : encodedVersion)
        g_version[length++] = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    g_version[length] = '\0';

    const QByteArray home = QFile::encodeName(QDir::cleanPath(QDir::homePath()));
    g_homeLength = home.size() > 1 && static_cast<std::size_t>(home.size()) < kPathCapacity
                       ? static_cast<std::size_t>(home.size())
                       : 0;
    std::copy_n(home.constData(), g_homeLength, g_home);
    // Made now: nothing in the handler should have to.
    if (g_symbols[0] < 0 && ::pipe2(g_symbols, O_CLOEXEC) == 0)
        ::fcntl(g_symbols[0], F_SETFL, ::fcntl(g_symbols[0], F_GETFL) | O_NONBLOCK);

    // The first backtrace() loads libgcc's unwinder, which means dlopen and
    // malloc: get that done now rather than inside the handler.
    backtrace(g_frames, 2);

    // A stack overflow leaves no stack to run the handler on, so give it one.
    // Kept for the life of the process, and reused if start() runs again.
    if (!g_altStack) {
        const long wanted = sysconf(_SC_SIGSTKSZ);
        g_altStackSize = std::max(kMinAltStackSize, wanted > 0 ? static_cast<std::size_t>(wanted) : 0);
        g_altStack = new char[g_altStackSize];
    }
    stack_t altStack = {};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = g_altStackSize;
    altStack.ss_flags = 0;
    sigaltstack(&altStack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
    return true;
}

QString CrashReporter::defaultDirectory()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return data + u"/Quelvora/crashes"_s;
}

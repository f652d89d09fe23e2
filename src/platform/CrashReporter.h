#pragma once

#include <QString>

// When the app dies on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL)
// this writes a plain-text report into a local directory and then lets the
// process die of that same signal, so the exit status and any core dump stay
// what they would have been. Nothing is sent anywhere: the reports stay on the
// device until someone chooses to share one.
//
// Call start() once, early in main() and from the main thread: the alternate
// signal stack that lets a stack overflow still be reported belongs to the
// thread that installs it.
class CrashReporter
{
public:
    CrashReporter() = delete;

    // Creates the directory if needed; returns false (and installs nothing) when
    // it cannot be created or written to.
    static bool start(const QString &directory, const QString &version);

    // $XDG_DATA_HOME/Quelvora/crashes, or an empty string when the platform
    // reports no writable data location (start() then refuses it).
    static QString defaultDirectory();
};

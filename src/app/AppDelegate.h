#pragma once

#include <QObject>

// The work done once per start, before the first screen shows.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Sets up the progress overlay, writes the first-launch values of the preference keys and
    // starts the crash reporter. Always true.
    bool didFinishLaunching();

    // The application's state changes need nothing from us: all state is in the preference
    // store the moment it changes.
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}

    // The launch step on its own, for a store of the caller's choice: for each catalog key that
    // holds nothing at all yet, the empty text under it and under its id and name keys.
    static void writeFirstLaunchDefaults(class PreferenceStore &store);
};

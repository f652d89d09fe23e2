#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class AppWindow;
class QQmlApplicationEngine;
class QQuickWindow;

// The QML side of the app: an engine whose images come through the caching network manager,
// loading the main window over an AppWindow.
class QmlShell
{
public:
    QmlShell();
    ~QmlShell();

    // Chooses the style and, with no display, the software renderer. Before the application
    // object exists.
    static void prepareEnvironment();
    // What the web engine behind the in-app browser needs from the start, without loading it:
    // it is brought up when the browser first opens.
    static void prepareWebEngine();

    // False, with the engine's messages in errors(), when the main window could not be made.
    bool load(AppWindow *window);
    QQuickWindow *quickWindow() const;
    QQmlApplicationEngine &engine() const { return *m_engine; }
    QStringList errors() const { return m_errors; }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QStringList m_errors;
};

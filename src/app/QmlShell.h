#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class AppWindow;
class QQmlApplicationEngine;
class QQuickWindow;

// The QML side of the app: an engine whose images come through the caching network manager,
// loading the main window over an AppWindow. The window shows its root screen first and makes
// the rest of itself (modal screens, alerts, the style) right after its first frame: ready()
// or failed() tell how that went.
class QmlShell : public QObject
{
    Q_OBJECT

public:
    QmlShell();
    ~QmlShell() override;

    // Chooses the style and, with no display, the software renderer. Before the application
    // object exists.
    static void prepareEnvironment();
    // What the web engine behind the in-app browser needs from the start, without loading it:
    // it is brought up when the browser first opens.
    static void prepareWebEngine();

    // False, with the engine's messages in errors(), when the main window could not be made.
    bool load(AppWindow *window);
    QQuickWindow *quickWindow() const;
    // The whole window is there, past its first frame.
    bool isReady() const;
    QQmlApplicationEngine &engine() const { return *m_engine; }
    QStringList errors() const { return m_errors; }

signals:
    void ready();
    // The rest of the window could not be made; errors() says why.
    void failed();

private slots:
    void shellStatusChanged();

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QStringList m_errors;
};

#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppWindow;
class QQmlApplicationEngine;
class QQuickWindow;

// How the making of the window's layers went, said by the window itself.
class ShellStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell hands its status to the window")

public:
    using QObject::QObject;

    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // The layers are drawn.
    Q_INVOKABLE void markReady();
    // They could not be made, and why.
    Q_INVOKABLE void markFailed(const QString &why);

signals:
    void ready();
    void failed();

private:
    bool m_ready = false;
    QString m_error;
};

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

    // Makes the main window and shows it, sized to its screen; false, with the engine's messages
    // in errors(), when it could not be made.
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

private:
    // Outlives the engine, whose window holds it.
    ShellStatus m_status;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QStringList m_errors;
};

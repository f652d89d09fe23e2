#include "QmlShell.h"

#include "platform/NetworkAccess.h"
#include "ui/AppWindow.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <unistd.h>

namespace {

CachingNetworkAccessManagerFactory &networkFactory()
{
    static CachingNetworkAccessManagerFactory factory;
    return factory;
}

} // namespace

QmlShell::QmlShell() : QObject(), m_engine(std::make_unique<QQmlApplicationEngine>())
{
    m_engine->setNetworkAccessManagerFactory(&networkFactory());
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(m_engine.get(), &QQmlApplicationEngine::warnings, m_engine.get(),
                     [this](const QList<QQmlError> &warnings) {
                         for (const QQmlError &warning : warnings)
                             m_errors.append(warning.toString());
                     });
}

QmlShell::~QmlShell() = default;

void QmlShell::prepareEnvironment()
{
    // Said through the environment rather than QQuickStyle, so Qt Quick Controls loads only with
    // the first page that uses it, after the first frame.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    // Light or dark as the system is, unless the user picked one for Material apps.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_MATERIAL_THEME"))
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "System");
    // Without a display there is no GPU context to be had; the software renderer draws the
    // same scene and can still be grabbed for screenshots.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void QmlShell::prepareWebEngine()
{
    // The engine shares its GL context with the scene graph; that has to be settled before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium's sandbox refuses to run as root. Root runs here only in CI containers; a user's
    // start keeps the sandbox.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool QmlShell::load(AppWindow *window)
{
    m_engine->setInitialProperties({{QStringLiteral("appWindow"), QVariant::fromValue(window)}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Quelvora/Main.qml")));
    QQuickWindow *view = quickWindow();
    if (!view)
        return false;
    // The window offers the engine an incubation controller, and with one a list makes the rows
    // beyond its view piecemeal between frames; a table reload in between then cancels rows
    // that are gone (Qt warns of each). Everything is made at once instead; what the window
    // builds in the background is only compiled there, off this thread.
    m_engine->setIncubationController(nullptr);
    const QMetaObject *type = view->metaObject();
    const QMetaProperty readyProperty = type->property(type->indexOfProperty("shellReady"));
    const QMetaProperty failedProperty = type->property(type->indexOfProperty("shellFailed"));
    const QMetaMethod statusChanged =
        metaObject()->method(metaObject()->indexOfMethod("shellStatusChanged()"));
    if (!readyProperty.hasNotifySignal() || !failedProperty.hasNotifySignal() || !statusChanged.isValid()) {
        m_errors.append(QStringLiteral("the main window does not say when it is complete"));
        return false;
    }
    connect(view, readyProperty.notifySignal(), this, statusChanged);
    connect(view, failedProperty.notifySignal(), this, statusChanged);
    return true;
}

bool QmlShell::isReady() const
{
    QQuickWindow *view = quickWindow();
    return view && view->property("shellReady").toBool();
}

void QmlShell::shellStatusChanged()
{
    QQuickWindow *view = quickWindow();
    if (!view)
        return;
    if (view->property("shellFailed").toBool()) {
        m_errors.append(view->property("shellError").toString());
        emit failed();
    } else if (view->property("shellReady").toBool()) {
        emit ready();
    }
}

QQuickWindow *QmlShell::quickWindow() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

#include "QmlShell.h"

#include "platform/NetworkAccess.h"
#include "ui/AppWindow.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <unistd.h>

namespace {

CachingNetworkAccessManagerFactory &networkFactory()
{
    static CachingNetworkAccessManagerFactory factory;
    return factory;
}

} // namespace

QmlShell::QmlShell() : m_engine(std::make_unique<QQmlApplicationEngine>())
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
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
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
    return quickWindow() != nullptr;
}

QQuickWindow *QmlShell::quickWindow() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

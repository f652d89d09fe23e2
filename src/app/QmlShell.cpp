#include "QmlShell.h"

#include "platform/NetworkAccess.h"
#include "ui/AppWindow.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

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

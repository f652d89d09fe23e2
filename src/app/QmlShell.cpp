#include "QmlShell.h"

#include "TextScale.h"
#include "helpers/PreferenceKeys.h"
#include "platform/NetworkAccess.h"
#include "platform/PreferenceStore.h"
#include "ui/AccessibleItem.h"
#include "ui/AppWindow.h"
#include "ui/ScreenFit.h"
#include "ui/TintedIconProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QUrl>

#include <unistd.h>

namespace {

CachingNetworkAccessManagerFactory &networkFactory()
{
    static CachingNetworkAccessManagerFactory factory;
    return factory;
}

// What an image element says when its picture could not be had: "QML QQuickImage*: Connection
// refused". A picture of the app's own that is missing says where it looked (qrc:, file:), and
// that is a fault worth hearing of.
bool isMissingWebPicture(const QQmlError &warning)
{
    static const QRegularExpression imageElement(QStringLiteral("^QML QQuick\\w*Image\\*?: "));
    const QString text = warning.description();
    return imageElement.match(text).hasMatch() && !text.contains(QLatin1String("qrc:"))
           && !text.contains(QLatin1String("file:"));
}

// Qt 6.4's HTTP reply reports its error a second time when a failed picture request is given up
// (the row that asked for it went), and says so on the log: nothing has gone wrong for the app.
QtMessageHandler g_nextHandler = nullptr;
void dropSecondReplyError(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && message
               == QLatin1String("QNetworkReplyImplPrivate::error: Internal problem, this method must only be "
                                "called once."))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

// As the engine itself would have said it.
void log(const QQmlError &warning)
{
    const QString text = warning.toString();
    switch (warning.messageType()) {
    case QtDebugMsg:
        qDebug().noquote() << text;
        break;
    case QtInfoMsg:
        qInfo().noquote() << text;
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        qCritical().noquote() << text;
        break;
    case QtWarningMsg:
        qWarning().noquote() << text;
        break;
    }
}

// The window's size as the last run left it ("WIDTHxHEIGHT"), if the preference holds one the
// window can take; the screen fits it from there.
QSize savedWindowSize()
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$"));
    const QString stored =
        PreferenceStore::standard().stringForKey(PreferenceKeys::windowSize).value_or(QString()).trimmed();
    const QRegularExpressionMatch match = pattern.match(stored);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

void saveWindowSize(const QWindow *window)
{
    // A maximised or full-screen window's size is the screen's: the next start opens at the size
    // the person last gave it.
    if (!window || !window->isVisible() || window->windowStates() != Qt::WindowNoState)
        return;
    const QString size = QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
    PreferenceStore &store = PreferenceStore::standard();
    if (store.stringForKey(PreferenceKeys::windowSize) == size)
        return;
    store.setObject(size, PreferenceKeys::windowSize);
    store.synchronize();
}

// Keeps the size when the window closes (its close button, Ctrl+Q), while it still shows.
class SizeKeeper : public QObject
{
public:
    explicit SizeKeeper(QWindow *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            saveWindowSize(qobject_cast<QWindow *>(watched));
        return false;
    }
};

} // namespace

QmlShell::QmlShell() : QObject(), m_engine(std::make_unique<QQmlApplicationEngine>())
{
    connect(&m_status, &ShellStatus::ready, this, &QmlShell::ready);
    connect(&m_status, &ShellStatus::failed, this, [this] {
        m_errors.append(m_status.error());
        emit failed();
    });
    m_engine->setNetworkAccessManagerFactory(&networkFactory());
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
    // The engine's warnings pass through here on their way to the log, but for one ordinary
    // state: a picture on the web that could not be fetched. Its frame shows the placeholder,
    // and a host that is down would otherwise print a warning for every row.
    m_engine->setOutputWarningsToStandardError(false);
    static const bool filtering = [] {
        g_nextHandler = qInstallMessageHandler(dropSecondReplyError);
        return true;
    }();
    Q_UNUSED(filtering)
    QObject::connect(m_engine.get(), &QQmlApplicationEngine::warnings, m_engine.get(),
                     [this](const QList<QQmlError> &warnings) {
                         for (const QQmlError &warning : warnings) {
                             if (isMissingWebPicture(warning))
                                 continue;
                             m_errors.append(warning.toString());
                             log(warning);
                         }
                     });
}

QmlShell::~QmlShell()
{
    // An end that closed no window (the session ending, a test) keeps the size as well.
    saveWindowSize(quickWindow());
}

void QmlShell::prepareEnvironment()
{
    // Said through the environment rather than QQuickStyle, so Qt Quick Controls loads only with
    // the first page that uses it, after the first frame.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    // Light or dark is left unset here: the window follows the desktop (DesktopAppearance),
    // unless the person picked a Material theme, which the style then reads itself.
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
    // On Linux Qt WebEngine 6.4 builds no accessibility for its pages unless this is set when
    // the engine starts (QTBUG-59922): a screen reader would find the browser's header and
    // nothing of the page under it. Chromium then builds a page's tree only once an assistive
    // technology listens. A value the user set is left as it is (Qt 6.4 asks only whether it
    // is set; later versions take 0 as off).
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

void ShellStatus::markReady()
{
    if (m_ready || !m_error.isEmpty())
        return;
    m_ready = true;
    emit ready();
}

void ShellStatus::markFailed(const QString &why)
{
    if (m_ready || !m_error.isEmpty())
        return;
    m_error = why.isEmpty() ? QStringLiteral("the window's layers could not be made") : why;
    emit failed();
}

bool QmlShell::load(AppWindow *window)
{
    m_engine->setInitialProperties({{QStringLiteral("appWindow"), QVariant::fromValue(window)},
                                    {QStringLiteral("shellStatus"), QVariant::fromValue(&m_status)}});
    // The text size of this start, before the first page draws any text.
    TextScale::reload();
    m_engine->load(QUrl(QStringLiteral("qrc:/Quelvora/Main.qml")));
    AccessibleItem::install();
    QQuickWindow *made = quickWindow();
    if (!made)
        return false;
    if (const QSize saved = savedWindowSize(); saved.isValid())
        made->resize(saved.expandedTo(made->minimumSize()));
    new SizeKeeper(made);
    TextScale::shared().followWheel(made);
    ScreenFit::showFitted(made);
    return true;
}

bool QmlShell::isReady() const
{
    return m_status.isReady();
}

QQuickWindow *QmlShell::quickWindow() const
{
    const auto roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

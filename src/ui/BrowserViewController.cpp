#include "BrowserViewController.h"

#include "LinkSharing.h"
#include "helpers/Localization.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace {

bool webEngineStartEnabled = true;

// The browser's page imports Qt WebEngine's QML module, and the QML engine loads imports on a
// thread of its own, where Qt WebEngine refuses to start ("must be called from the Qt gui
// thread") and aborts the app. So the engine is started here, on the GUI thread, when a browser
// is first made for a window on screen; it stays out of the process until then (start-up cost,
// memory).
void startWebEngineOnGuiThread()
{
    static bool tried = false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const bool quickWindow = std::any_of(windows.cbegin(), windows.cend(), [](QWindow *window) {
        return qobject_cast<QQuickWindow *>(window) != nullptr;
    });
    if (!webEngineStartEnabled || !quickWindow || std::exchange(tried, true))
        return;
    QLibrary library(QStringLiteral("Qt6WebEngineQuick"), 6);
    if (!library.load())
        return; // no Qt WebEngine here: the page's import fails and it shows nothing
    // QtWebEngineQuick::initialize(), which the QML module calls again (from its thread) as a
    // no-op once the engine is up.
    using Initialize = void (*)();
    if (auto initialize = reinterpret_cast<Initialize>(library.resolve("_ZN15QtWebEngineCore10initializeEv")))
        initialize();
}

} // namespace

void BrowserViewController::setWebEngineStartEnabled(bool enabled)
{
    webEngineStartEnabled = enabled;
}

std::optional<QUrl> BrowserViewController::webUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return std::nullopt;
    return url;
}

BrowserViewController::BrowserViewController(const QUrl &url, QObject *parent)
    : ViewController(QStringLiteral("BrowserPage"), parent),
      m_url(url)
{
    startWebEngineOnGuiThread();
    setTitle(url.host());
}

QString BrowserViewController::closeTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Cerrar"));
}

QString BrowserViewController::openExternallyTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Abrir en el navegador"));
}

QString BrowserViewController::cannotShowText() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Este documento no se puede mostrar aquí."));
}

QString BrowserViewController::openInViewerTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Abrir en el visor del sistema"));
}

void BrowserViewController::close()
{
    dismissViewController(true);
}

void BrowserViewController::openExternally()
{
    LinkSharing::shared().open(m_url);
}

void BrowserViewController::copyLink()
{
    LinkSharing::shared().copy(m_url);
}

bool BrowserViewController::allowsNavigation(const QUrl &url) const
{
    return webUrl(url.toString()).has_value();
}

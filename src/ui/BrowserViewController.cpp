#include "BrowserViewController.h"

#include "helpers/Localization.h"

#include <QDesktopServices>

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
    // The desktop opens whatever it is handed, local files and programs' own schemes included.
    if (allowsNavigation(m_url))
        QDesktopServices::openUrl(m_url);
}

bool BrowserViewController::allowsNavigation(const QUrl &url) const
{
    return webUrl(url.toString()).has_value();
}

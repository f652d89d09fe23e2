#pragma once

#include "ViewController.h"

#include <QUrl>

#include <optional>

// The in-app browser: a web page over everything, with its host, a close button, a way out
// to the system browser and a copy of the address to pass on. Closing it dismisses it, so the screen below
// appears again.
class BrowserViewController : public ViewController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens open the browser on a URL")
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
    Q_PROPERTY(QString openExternallyTitle READ openExternallyTitle CONSTANT)
    Q_PROPERTY(QString cannotShowText READ cannotShowText CONSTANT)
    Q_PROPERTY(QString openInViewerTitle READ openInViewerTitle CONSTANT)

public:
    // Only absolute http and https URLs with a host open; anything else (javascript:, file:,
    // data:, a text that is not a URL) opens nothing.
    static std::optional<QUrl> webUrl(const QString &text);

    explicit BrowserViewController(const QUrl &url, QObject *parent = nullptr);

    // A test that stands in for the web content keeps the web engine out of its process.
    static void setWebEngineStartEnabled(bool enabled);

    QUrl url() const { return m_url; }
    QString host() const { return m_url.host(); }
    QString closeTitle() const;
    QString openExternallyTitle() const;
    // What the page offers when the web view cannot show the document (a file it would only
    // download), so the user never faces a blank page.
    QString cannotShowText() const;
    QString openInViewerTitle() const;

    Q_INVOKABLE void close();
    Q_INVOKABLE void openExternally();
    // The address on the clipboard, said for a moment by the window's notice.
    Q_INVOKABLE void copyLink();
    // Links followed inside the page may only lead to the web, too.
    Q_INVOKABLE bool allowsNavigation(const QUrl &url) const;

private:
    QUrl m_url;
};

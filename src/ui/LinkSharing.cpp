/*
 * Copies or opens a link once shareable() has reduced it to a web address without user info; when
 * that gives nothing, both return false. One shared object serves C++ and QML, so a copy made
 * anywhere sets the same notice.
 */
#include "LinkSharing.h"

#include "BrowserViewController.h"
#include "helpers/Localization.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>

LinkSharing::LinkSharing()
{
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kNoticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] { setNotice(QString()); });
}

LinkSharing &LinkSharing::shared()
{
    static LinkSharing sharing;
    return sharing;
}

LinkSharing *LinkSharing::create(QQmlEngine *, QJSEngine *)
{
    LinkSharing *sharing = &shared();
    // The object is a static, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(sharing, QJSEngine::CppOwnership);
    return sharing;
}

QString LinkSharing::copyTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Copiar enlace"));
}

QString LinkSharing::openTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Abrir en el navegador"));
}

QString LinkSharing::moreTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Más opciones"));
}

std::optional<QUrl> LinkSharing::shareable(const QUrl &url)
{
    auto web = BrowserViewController::webUrl(url.toString());
    if (web)
        web->setUserInfo(QString());
    return web;
}

bool LinkSharing::copy(const QUrl &url)
{
    const auto link = shareable(url);
    // A process without a GUI has no clipboard to hand it to.
    if (!link || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Fully encoded, a space in the path goes out as %20, so the pasted link stays in one piece.
    QGuiApplication::clipboard()->setText(link->toString(QUrl::FullyEncoded));
    // A second copy starts the notice over rather than adding another.
    setNotice(localized(QT_TRANSLATE_NOOP("Quelvora", "Enlace copiado")));
    // Starting a running timer begins its interval again: with 3000 ms, a second copy at 2000
    // keeps the notice until 5000.
    m_noticeTimer.start();
    return true;
}

bool LinkSharing::open(const QUrl &url)
{
    // The desktop opens whatever it is handed, local files and programs' own schemes included.
    const auto link = shareable(url);
    return link && QDesktopServices::openUrl(*link);
}

void LinkSharing::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

/*
 * Runs the viewer's one page cell and its dismissal. The cell is made when the view loads, and
 * made anew if a factory is registered later. An animated dismissal with a page attached only
 * raises the dismissing flag; finishDismissal(), called by the page or by the last detachPage(),
 * then closes the viewer.
 */
#include "PhotoViewerController.h"

#include "helpers/Localization.h"

void PhotoPageCell::setPhoto(const QUrl &url, const QColor &placeholderColor)
{
    m_photoUrl = url;
    m_placeholderColor = placeholderColor;
    emit photoChanged();
}

PhotoViewerController::PhotoViewerController(ImageView *referencedView, const QUrl &photoUrl,
                                             const QColor &placeholderColor, const QString &pageName,
                                             QObject *parent)
    : ViewController(pageName, parent),
      m_referencedView(referencedView),
      m_photoUrl(photoUrl),
      m_placeholderColor(placeholderColor)
{}

void PhotoViewerController::registerPageCellClass(PageCellFactory factory)
{
    m_pageCellFactory = std::move(factory);
    if (isViewLoaded())
        makePageCell();
}

void PhotoViewerController::viewDidLoad()
{
    ViewController::viewDidLoad();
    makePageCell();
}

void PhotoViewerController::makePageCell()
{
    PhotoPageCell *cell = m_pageCellFactory ? m_pageCellFactory(this) : new PhotoPageCell(this);
    cell->setPhoto(m_photoUrl, m_placeholderColor);
    // The new cell is announced before the old one is deleted, so bindings can move to it first.
    PhotoPageCell *previous = m_pageCell;
    m_pageCell = cell;
    emit pageCellChanged();
    if (previous)
        previous->deleteLater();
}

void PhotoViewerController::dismiss(bool animated)
{
    // Once a dismissal is under way further calls do nothing, so dismiss(false) does not cut a
    // closing animation short.
    if (m_dismissing || m_dismissed)
        return;
    if (!animated || m_attachedPages == 0) {
        m_dismissed = true;
        dismissViewController(false);
        return;
    }
    m_dismissing = true;
    emit dismissingChanged();
}

void PhotoViewerController::attachPage()
{
    ++m_attachedPages;
}

void PhotoViewerController::detachPage()
{
    // An unmatched detach stops at zero; from -1 the next attach would give 0 and read as no page.
    m_attachedPages = qMax(0, m_attachedPages - 1);
    // A page that goes mid-animation cannot report its end.
    if (m_dismissing && m_attachedPages == 0)
        finishDismissal();
}

void PhotoViewerController::finishDismissal()
{
    // The page stays as the animation left it until the window takes it away.
    if (!m_dismissing || m_dismissed)
        return;
    m_dismissed = true;
    dismissViewController(false);
}

QString PhotoViewerController::closeTitle() const
{
    return localized(QT_TRANSLATE_NOOP("Quelvora", "Cerrar"));
}

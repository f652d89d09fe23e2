/*
 * Keeps the loads out in a table of tickets, and derives from it whether the box is shown and for
 * which screens. show() adds a ticket, hide() takes it back, and shownChanged() goes out only when
 * the table stops or starts being empty.
 */
#include "ProgressOverlay.h"

#include "ViewController.h"

#include <QJSEngine>

ProgressOverlay &ProgressOverlay::shared()
{
    static ProgressOverlay overlay;
    return overlay;
}

ProgressOverlay *ProgressOverlay::create(QQmlEngine *, QJSEngine *)
{
    ProgressOverlay *overlay = &shared();
    // The QML engine would otherwise own what create() returns and could delete a static object.
    QJSEngine::setObjectOwnership(overlay, QJSEngine::CppOwnership);
    return overlay;
}

void ProgressOverlay::configure(const Settings &settings)
{
    m_settings = settings;
    if (m_loads.isEmpty())
        m_text = settings.text;
    emit settingsChanged();
}

ProgressOverlay::Ticket ProgressOverlay::show(const QString &text, ViewController *screen)
{
    if (m_loads.isEmpty())
        m_text = text;
    const bool wasShown = isShown();
    // Asked before the insert, or the screen would be found by its own new ticket.
    const bool newScreen = !isShownFor(screen);
    const Ticket ticket = ++m_lastTicket;
    m_loads.insert(ticket, screen);
    if (newScreen && screen)
        screen->setShowsProgress(true);
    if (!wasShown)
        emit shownChanged();
    return ticket;
}

void ProgressOverlay::setCancel(Ticket ticket, std::function<void()> cancel)
{
    if (m_loads.contains(ticket))
        m_cancels.insert(ticket, std::move(cancel));
}

void ProgressOverlay::cancel(ViewController *screen)
{
    // A cancel may end its load at once, and the load then hands its ticket back meanwhile.
    QList<std::function<void()>> cancels;
    for (auto load = m_loads.cbegin(); load != m_loads.cend(); ++load) {
        if (screen && load.value() == screen && m_cancels.contains(load.key()))
            cancels.append(m_cancels.value(load.key()));
    }
    for (const auto &cancel : std::as_const(cancels)) {
        if (cancel)
            cancel();
    }
}

void ProgressOverlay::hide(Ticket ticket)
{
    const auto load = m_loads.constFind(ticket);
    if (load == m_loads.cend())
        return;
    const QPointer<ViewController> screen = *load;
    m_loads.erase(load);
    m_cancels.remove(ticket);
    // With two loads of one screen out, the first hide leaves its progress on and the second turns
    // it off.
    if (screen && !isShownFor(screen))
        screen->setShowsProgress(false);
    if (m_loads.isEmpty())
        emit shownChanged();
}

void ProgressOverlay::hide()
{
    if (m_loads.isEmpty())
        return;
    // The table is emptied before the screens are told, so isShown() is already false for whatever
    // that sets off; tickets handed back later find nothing and are ignored.
    const auto loads = std::exchange(m_loads, {});
    m_cancels.clear();
    for (const QPointer<ViewController> &screen : loads) {
        if (screen)
            screen->setShowsProgress(false);
    }
    emit shownChanged();
}

bool ProgressOverlay::isShownFor(const ViewController *screen) const
{
    for (const QPointer<ViewController> &loading : m_loads) {
        if (loading == screen)
            return true;
    }
    return false;
}

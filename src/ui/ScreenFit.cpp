#include "ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The window's frame, in its own units. The decoration's margins come rounded from the screen's
// pixels: on a scaled screen each pair of edges may be up to a pixel more than they say, and that
// pixel is counted so the frame surely fits.
QRect frameOf(const QWindow *window)
{
    const QMargins margins = window->frameMargins();
    const int rounding = window->devicePixelRatio() > 1 ? 1 : 0;
    const int across = margins.left() + margins.right();
    const int down = margins.top() + margins.bottom();
    return {window->framePosition(),
            window->size() + QSize(across > 0 ? across + rounding : 0, down > 0 ? down + rounding : 0)};
}

// Asks for the size (and, with `move`, the place) that fits the window's screen; false when it
// fits already. `asked` is the size asked for.
bool fit(QWindow *window, bool move, QSize *asked = nullptr)
{
    QScreen *screen = window->screen();
    if (!screen)
        return false;
    const ScreenFit::Placement placement =
        ScreenFit::place(window->size(), window->minimumSize(), frameOf(window), screen->availableGeometry());
    if (asked)
        *asked = placement.size;
    if (placement.minimumSize != window->minimumSize())
        window->setMinimumSize(placement.minimumSize);
    bool changed = false;
    if (placement.size != window->size()) {
        window->resize(placement.size);
        changed = true;
    }
    if (move && placement.framePosition != window->framePosition()) {
        window->setFramePosition(placement.framePosition);
        changed = true;
    }
    return changed;
}

// Fits the window again the moment its frame is known, which on X11 is once the window manager
// has reparented it, before its first exposure, so the first frame is mostly drawn at the final
// size already. Until the window shows, the frame may be half made, and a window manager still
// taking the window on may drop the request (openbox does, now and then): the fit is made again
// at each word from the window manager while the window keeps the size it opened at (or the one
// asked for), a few times at most, until the window shows and fits. Whoever else sizes the
// window in the meantime (the window manager, the person) has the last word.
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(QWindow *window) : QObject(window), m_window(window), m_opened(window->size())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The window manager's configure, the first exposure, and its activation once it has taken
        // the window on (which is when a dropped request shows).
        if (watched != m_window
            || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose
                && type != QEvent::WindowActivate))
            return false;
        const QSize size = m_window->size();
        bool done = size != m_opened && size != m_asked;
        if (!done && !m_window->frameMargins().isNull()) {
            const bool asked = fit(m_window, true, &m_asked);
            done = (asked && ++m_attempts > 4) || (!asked && m_window->isExposed());
        } else if (type == QEvent::Expose && m_window->isExposed()) {
            done = true;
        }
        if (done) {
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWindow *m_window;
    const QSize m_opened;
    // What the last fit asked for.
    QSize m_asked;
    int m_attempts = 0;
};

} // namespace

ScreenFit::Placement ScreenFit::place(const QSize &size, const QSize &minimumSize, const QRect &frame,
                                      const QRect &room)
{
    if (room.isEmpty())
        return {size, minimumSize, frame.topLeft()};
    const QSize decoration = frame.size() - size;
    const QSize fitted = size.boundedTo(room.size() - decoration).expandedTo(QSize(1, 1));
    const QPoint last = room.bottomRight() + QPoint(1, 1) - QPoint(fitted.width(), fitted.height())
                        - QPoint(decoration.width(), decoration.height());
    const QPoint position(qBound(room.left(), frame.left(), qMax(room.left(), last.x())),
                          qBound(room.top(), frame.top(), qMax(room.top(), last.y())));
    return {fitted, minimumSize.boundedTo(fitted), position};
}

void ScreenFit::showFitted(QWindow *window)
{
    // Where the window goes is the window manager's to choose; only its size is settled here.
    // A frame the platform draws itself is known once the window exists; a window manager's
    // comes after the window is shown.
    window->create();
    fit(window, false);
    if (window->frameMargins().isNull())
        new FrameWatch(window);
    window->show();
}

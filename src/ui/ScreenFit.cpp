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

void fit(QWindow *window, bool move)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const ScreenFit::Placement placement =
        ScreenFit::place(window->size(), window->minimumSize(), frameOf(window), screen->availableGeometry());
    if (placement.minimumSize != window->minimumSize())
        window->setMinimumSize(placement.minimumSize);
    if (placement.size != window->size())
        window->resize(placement.size);
    if (move && placement.framePosition != window->framePosition())
        window->setFramePosition(placement.framePosition);
}

// Fits the window again the moment its frame is known, which on X11 is once the window manager
// has reparented it, before its first exposure: the first frame is drawn at the final size
// already. By the first exposure the window is framed, if it ever is. Whoever sizes the window
// in the meantime (the window manager, the person) has the last word.
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(QWindow *window) : QObject(window), m_window(window), m_size(window->size())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != m_window || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose))
            return false;
        const bool resizedElsewhere = m_window->size() != m_size;
        const bool framed = !m_window->frameMargins().isNull();
        if (framed && !resizedElsewhere)
            fit(m_window, true);
        if (framed || resizedElsewhere || (type == QEvent::Expose && m_window->isExposed())) {
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWindow *m_window;
    const QSize m_size;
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

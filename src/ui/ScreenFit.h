#pragma once

#include <QRect>
#include <QSize>

class QWindow;

// The first size of a window: its own where the screen's free area (the screen less the
// desktop's panels) holds it, smaller where not, so no part of it opens off the screen, whatever
// the screen's scale. Sizes are in the window's own units, as QScreen::availableGeometry gives
// the free area.
namespace ScreenFit {

struct Placement
{
    // The window's content.
    QSize size;
    QSize minimumSize;
    // Where its frame's top left corner goes.
    QPoint framePosition;
};

// A window of content `size`, no smaller than `minimumSize`, whose frame (the content with the
// window manager's decoration round it, none before the window is framed) is `frame`, placed in
// `room`: the content shrinks until the frame fits, the minimum with it where even the minimum
// does not, and the frame moves in from the edges it crosses.
Placement place(const QSize &size, const QSize &minimumSize, const QRect &frame, const QRect &room);

// Sizes `window` to its screen's free area and shows it. A window manager's frame is known only
// once it has framed the window, by its first exposure; should the frame then stick out, the
// window shrinks and moves so that it does not.
void showFitted(QWindow *window);

} // namespace ScreenFit

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

// Puts windows wholly on the screen. A window takes its place and size from the game's
// layout or from the settings; placed through here it opens on the available area of the
// screen it falls on (the desktop less its panels) and no larger than that area, while
// the values it was given stay as they are.
//
// A place is the top-left corner of the window's frame. The window system tells the frame
// only once the window shows, so a window is placed by its content, the frame around it
// expected from a window already shown, and placed once more, at the corner it was asked
// for, when the window system tells its own frame: the corner asked for and the corner
// the frame stands at are the same.
class OnScreen {
public:
    // A frame with this top-left corner and size, moved the least way and made smaller
    // only where it is larger than the area, so that it lies within the area. Any corner
    // is taken, however far off.
    static QRect held(const QPoint& corner, const QSize& size, const QRect& area);

    // Places a window before it shows, or again once it has grown: the top-left corner of
    // its frame at `topLeft` when given, else where it already stands (when shown or
    // moved) or centred over its parent window or the screen; its content at `size` when
    // given, else its own size; both held to the screen.
    static void place(QWidget* window, std::optional<QPoint> topLeft = {},
                      std::optional<QSize> size = {});

    // The same with a corner and a size that depend on frames, such as a place beside
    // another window: they are worked out again when the window system tells the frames.
    static void place(QWidget* window, const std::function<QPoint()>& topLeft, const std::function<QSize()>& size);

    // Where place() would put the window, without moving it: the top-left corner of its
    // frame and the size of its content.
    static QRect placeFor(const QWidget* window, std::optional<QPoint> topLeft = {},
                          std::optional<QSize> size = {});

    // The top-left corner of the window's frame, the frame expected while the window system
    // has not told it yet.
    static QPoint frameCorner(const QWidget* window);

    // Whether the window's frame, with this top-left corner around content of this size,
    // is as large as the whole available area of the screen it falls on, as a maximised
    // window's frame is, wherever it stands (Qt may see a maximised size at the place
    // before it). The frame is the window's own once told, also one told around it while
    // it stands across the area; until then the frame expected, another window's (none
    // before any window is framed).
    static bool fillsTheArea(const QWidget* window, const QRect& placed);

    // For tests: from now on every window counts as framed by `frame` once it is exposed,
    // as under a window manager with that title bar and those borders that frames a window
    // as it maps it; none is the window system's own frame again.
    static void assumeFrame(std::optional<QMargins> frame);
};

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Puts windows wholly on the screen. A window takes its place and size from the game's
// layout or from the settings; placed through here it opens on the available area of the
// screen it falls on (the desktop less its panels) and no larger than that area, while
// the values it was given stay as they are.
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

    // Where place() would put the window, without moving it: the top-left corner of its
    // frame and the size of its content.
    static QRect placeFor(const QWidget* window, std::optional<QPoint> topLeft = {},
                          std::optional<QSize> size = {});
};

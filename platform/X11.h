#pragma once

#include <QMargins>
#include <QSize>

#include <xcb/xcb.h>

#include <functional>
#include <optional>

// Qt's own connection to the X server, for what a window manager tells on it that Qt
// reads late or guesses: none when the program does not run on X11.
namespace X11 {

xcb_connection_t* connection();

// The atoms the program uses.
enum class Atom { NetWmState, NetWmStateMaximizedVert, NetWmStateMaximizedHorz, NetFrameExtents, Count };

// The atom on the connection, XCB_ATOM_NONE when it cannot be had. The server is asked once
// per connection, for every atom of the program at once: one round trip.
xcb_atom_t atom(xcb_connection_t* connection, Atom atom);

// Whether a window's _NET_WM_STATE, as the server answered for it, holds either maximised
// state.
bool maximisedIn(xcb_connection_t* connection, xcb_get_property_reply_t* state);

// A window as the server holds it at one moment, in the server's pixels.
struct WindowNow {
    // Whether the window manager holds the window maximised, either way.
    bool maximised = false;
    // The size of the window's content, and the frame told around it (_NET_FRAME_EXTENTS),
    // none while none is.
    QSize content;
    std::optional<QMargins> frame;

    // Whether the window stands at a size of its own under a frame of its own, neither
    // maximised nor stretched across the available area (`area`, in the server's pixels):
    // openbox takes a maximise back by changing the window's state first, then its frame
    // and last its size, so for a moment the state says the window is back while its
    // frame (without borders) and size are still the maximised ones. A window that
    // cannot be resized is never stretched; one with no frame told has none of its own.
    bool standsAtItsOwn(QSize area, bool resizable) const;
};

// The window as the server holds it now, asked in one round trip; none when the server
// does not answer for it. `meanwhile` runs once the requests are sent, before their
// answers are read: a request it makes and waits for shares their round trip.
std::optional<WindowNow> windowNow(xcb_connection_t* connection, xcb_window_t window,
                                   const std::function<void()>& meanwhile);

} // namespace X11

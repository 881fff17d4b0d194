#pragma once

#include <QMargins>

#include <xcb/xcb.h>

#include <optional>

class QWindow;

// Qt's own connection to the X server, for what a window manager tells on it that Qt
// reads late or guesses: none when the program does not run on X11.
namespace X11 {

xcb_connection_t* connection();

// The atom of that name on the connection, XCB_ATOM_NONE when it cannot be had.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

// The frame that the window manager has put around the window, as it tells it (the EWMH
// _NET_FRAME_EXTENTS): empty margins while it has told none; nothing when the program
// does not run on X11.
std::optional<QMargins> frameExtents(const QWindow* window);

} // namespace X11

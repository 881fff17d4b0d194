#pragma once

#include <xcb/xcb.h>

// Qt's own connection to the X server, for what a window manager tells on it that Qt
// reads late or guesses: none when the program does not run on X11.
namespace X11 {

xcb_connection_t* connection();

// The atoms the program uses.
enum class Atom { NetWmState, NetWmStateMaximizedVert, NetWmStateMaximizedHorz, NetFrameExtents, Count };

// The atom on the connection, XCB_ATOM_NONE when it cannot be had. The server is asked once
// per connection, for every atom of the program at once: one round trip.
xcb_atom_t atom(xcb_connection_t* connection, Atom atom);

} // namespace X11

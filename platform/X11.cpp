/*
 * Reads what the window manager keeps about a window, on Qt's own X connection. The program's
 * atoms are interned in one batch per connection and cached. A _NET_WM_STATE reply is tested for
 * either maximised atom. A window's state, frame extents and geometry are read in one round trip:
 * all three requests are sent before any reply is read. Each XCB reply is freed before the
 * function returns.
 */
#include "platform/X11.h"

#include "platform/RunValue.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Ordered as X11::Atom, so an enumerator indexes both this array and the cached atoms.
constexpr std::array<const char*, size_t(X11::Atom::Count)> names = {
    "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_FRAME_EXTENTS"};

// The atoms asked on the one connection they belong to.
struct KnownAtoms {
    // Null until the first call, so the first call always interns the atoms.
    xcb_connection_t* connection = nullptr;
    std::array<xcb_atom_t, names.size()> atoms{};
};

} // namespace

xcb_connection_t* X11::connection()
{
    // Null without an application object, or when Qt runs on another platform.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool X11::maximisedIn(xcb_connection_t* connection, xcb_get_property_reply_t* state)
{
    if (!state)
        return false;
    const xcb_atom_t vertical = atom(connection, Atom::NetWmStateMaximizedVert);
    const xcb_atom_t horizontal = atom(connection, Atom::NetWmStateMaximizedHorz);
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(state));
    // The value length is in bytes, so dividing by the atom's size gives the number of atoms.
    const int count = xcb_get_property_value_length(state) / int(sizeof(xcb_atom_t));
    return std::any_of(states, states + count, [&](xcb_atom_t one) { return one == vertical || one == horizontal; });
}

bool X11::WindowNow::standsAtItsOwn(QSize area, bool resizable) const
{
    if (!frame)
        return false;
    const QSize framed = content.grownBy(*frame);
    // A resizable window whose framed size reaches either side of the area counts as stretched.
    // With area 1920x1080, content 1900x1050 and frame left 10, top 30, right 10, bottom 10, the
    // framed size is 1920x1090, so the window is stretched.
    const bool stretched = resizable && (framed.width() >= area.width() || framed.height() >= area.height());
    return !maximised && !stretched;
}

std::optional<X11::WindowNow> X11::windowNow(xcb_connection_t* connection, xcb_window_t window,
                                             const std::function<void()>& meanwhile)
{
    const auto stateAsked
        = xcb_get_property(connection, 0, window, atom(connection, Atom::NetWmState), XCB_ATOM_ATOM, 0, 32);
    const auto frameAsked
        = xcb_get_property(connection, 0, window, atom(connection, Atom::NetFrameExtents), XCB_ATOM_CARDINAL, 0, 4);
    const auto geometryAsked = xcb_get_geometry(connection, window);
    meanwhile();
    xcb_get_property_reply_t* state = xcb_get_property_reply(connection, stateAsked, nullptr);
    xcb_get_property_reply_t* frame = xcb_get_property_reply(connection, frameAsked, nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
    std::optional<WindowNow> now;
    // Without a geometry reply, none is returned, even when the other replies came.
    if (geometry) {
        now.emplace();
        now->maximised = maximisedIn(connection, state);
        now->content = QSize(geometry->width, geometry->height);
        // A frame value of any length other than four cardinals leaves the frame unset.
        if (frame && xcb_get_property_value_length(frame) == 4 * int(sizeof(uint32_t))) {
            // Left, right, top, bottom.
            const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(frame));
            // QMargins takes left, top, right, bottom, so the property's order is rearranged:
            // sides[2] is the top, sides[1] the right.
            now->frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
        }
    }
    // std::free does nothing on a null pointer, so a failed reply needs no check.
    std::free(state);
    std::free(frame);
    std::free(geometry);
    return now;
}

xcb_atom_t X11::atom(xcb_connection_t* connection, Atom atom)
{
    static RunValue<KnownAtoms> known;
    // A different connection makes the atoms be asked anew, replacing the cache, which holds the
    // atoms of one connection at a time.
    if (known->connection != connection) {
        std::array<xcb_intern_atom_cookie_t, names.size()> asked{};
        // All intern requests go out before any reply is awaited, so the batch costs one round
        // trip.
        for (size_t i = 0; i < names.size(); ++i)
            asked[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        for (size_t i = 0; i < names.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked[i], nullptr);
            known->atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        known->connection = connection;
    }
    return known->atoms[size_t(atom)];
}

#include "platform/X11.h"

#include "platform/RunValue.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::array<const char*, size_t(X11::Atom::Count)> names = {
    "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_FRAME_EXTENTS"};

// The atoms asked on the one connection they belong to.
struct KnownAtoms {
    xcb_connection_t* connection = nullptr;
    std::array<xcb_atom_t, names.size()> atoms{};
};

} // namespace

xcb_connection_t* X11::connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11::atom(xcb_connection_t* connection, Atom atom)
{
    static RunValue<KnownAtoms> known;
    if (known->connection != connection) {
        std::array<xcb_intern_atom_cookie_t, names.size()> asked{};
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

#include "platform/WindowBoxes.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QRect>
#include <QWidget>

#include "platform/OnScreen.h"
#include "platform/WindowRecord.h"
#include "platform/X11.h"

#include <cstdlib>
#include <optional>

namespace {

// A window's maximised state as the window manager keeps it (the EWMH _NET_WM_STATE),
// read and changed on the X11 connection itself. Qt reads that state again only when it
// has changed from what Qt last read, and the read comes after the change: a maximise
// and a return that follow each other faster than Qt reads are lost to it, and a window
// maximised again before Qt read its return stays maximised with nothing left to tell.
class NetWmState {
public:
    explicit NetWmState(xcb_connection_t* connection)
        : connection(connection), state(X11::atom(connection, X11::Atom::NetWmState)),
          vertical(X11::atom(connection, X11::Atom::NetWmStateMaximizedVert)),
          horizontal(X11::atom(connection, X11::Atom::NetWmStateMaximizedHorz))
    {
    }

    // Whether the event tells that a window's state has changed.
    bool tellsAChange(const xcb_generic_event_t* event, xcb_window_t window) const
    {
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return change->window == window && change->atom == state;
    }

    // Whether the event tells that the window has been mapped.
    static bool tellsAMap(const xcb_generic_event_t* event, xcb_window_t window)
    {
        return (event->response_type & ~0x80) == XCB_MAP_NOTIFY
               && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window;
    }

    bool maximised(xcb_window_t window) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 32), nullptr);
        const bool found = X11::maximisedIn(connection, reply);
        std::free(reply);
        return found;
    }

    // Asks the window manager to take both maximised states off the window.
    void unmaximise(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry)
            return;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = state;
        request.data.data32[0] = 0; // remove
        request.data.data32[1] = vertical;
        request.data.data32[2] = horizontal;
        request.data.data32[3] = 1; // asked by the application
        xcb_send_event(connection, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection);
        std::free(geometry);
    }

private:
    xcb_connection_t* connection;
    xcb_atom_t state;
    xcb_atom_t vertical;
    xcb_atom_t horizontal;
};

class BoxHolder : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BoxHolder(QWidget* window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        if (xcb_connection_t* connection = X11::connection()) {
            x11.emplace(connection);
            WindowRecord::of(window).maximised = false;
            qApp->installNativeEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window)
            return false;
        // The window system's request comes as a spontaneous event; closing by code does not.
        if (event->type() == QEvent::Close && event->spontaneous() && !has(Qt::WindowCloseButtonHint)) {
            event->ignore();
            return true;
        }
        if (!x11 && event->type() == QEvent::WindowStateChange && maximisedWithoutABox())
            QMetaObject::invokeMethod(this, &BoxHolder::goBack, Qt::QueuedConnection);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            keepOrRestoreItsOwnPlace();
        return false;
    }

    // Under X11 every change of the window's state is read again as it comes, so the last
    // read is the state the window manager leaves the window in; a maximised window
    // without a box is asked back each time, until a read finds it back. The state the
    // window manager gives a window as it takes it in, before it first maps it, is not
    // read: no player has touched the window yet, and the read would be a round trip to
    // the server at each opening.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const xcb_window_t id = ownId();
        if (eventType != "xcb_generic_event_t" || !id)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        mapped = mapped || NetWmState::tellsAMap(event, id);
        if (!mapped || !x11->tellsAChange(event, id))
            return false;
        const bool maximised = x11->maximised(id);
        WindowRecord::of(window).maximised = maximised;
        if (maximised && !has(Qt::WindowMaximizeButtonHint))
            x11->unmaximise(id);
        if (!maximised)
            keepOrRestoreItsOwnPlace();
        return false;
    }

private:
    bool has(Qt::WindowType box) const { return window->windowFlags().testFlag(box); }

    bool maximisedWithoutABox() const { return window->isMaximized() && !has(Qt::WindowMaximizeButtonHint); }

    // Asked once the window system's change has been taken in, as a change of its own.
    void goBack()
    {
        if (maximisedWithoutABox())
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    }

    // Whether the window, which has no maximise box, stands at the size of the whole
    // available area although the window manager no longer holds it maximised.
    bool leftAtAMaximisedSize() const
    {
        const WindowRecord* record = WindowRecord::find(window);
        const bool toldMaximised = record && record->maximised ? *record->maximised : window->isMaximized();
        return !toldMaximised && WindowBoxes::maximised(window);
    }

    // A window without a maximise box keeps the place and size it last had of its own. A
    // window manager's return may leave it at the maximised size when maximising and
    // returning cross (openbox does under load); it is put back at its own once the
    // change has been taken in.
    void keepOrRestoreItsOwnPlace()
    {
        if (has(Qt::WindowMaximizeButtonHint) || !window->isVisible())
            return;
        if (!WindowBoxes::maximised(window))
            own = window->geometry();
        else if (own && leftAtAMaximisedSize())
            QMetaObject::invokeMethod(this, &BoxHolder::restoreItsOwnPlace, Qt::QueuedConnection);
    }

    // The window manager is asked to take the maximised states off the window too, in
    // case it still holds them though it no longer tells them: openbox then refuses the
    // window's own size.
    void restoreItsOwnPlace()
    {
        if (!own || !leftAtAMaximisedSize())
            return;
        if (x11 && ownId())
            x11->unmaximise(ownId());
        window->setGeometry(*own);
    }

    // The window's X11 window, or none while it has none.
    xcb_window_t ownId() const
    {
        return window->testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window->internalWinId()) : 0;
    }

    QWidget* window;
    std::optional<NetWmState> x11;
    bool mapped = false;
    // The window's place and size (its content) when it last stood at its own.
    std::optional<QRect> own;
};

} // namespace

void WindowBoxes::hold(QWidget* window)
{
    new BoxHolder(window);
}

bool WindowBoxes::maximised(const QWidget* window)
{
    const WindowRecord* record = WindowRecord::find(window);
    const bool toldSo = record && record->maximised ? *record->maximised : window->isMaximized();
    const bool sizedSo = !window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)
                         && OnScreen::fillsTheArea(window, QRect(OnScreen::frameCorner(window), window->size()));
    return toldSo || sizedSo;
}

#include "tools/XSession.h"

#include <QFile>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "tools/Children.h"
#include "tools/Patience.h"

namespace testenv {

enum Atom { ClientList, NetWmName, Utf8String, FrameExtents, WmState, MaximizedVert, MaximizedHorz, ActiveWindow,
            SupportingWmCheck, RequestFrameExtents, AtomCount };

struct XSession::Names {
    std::array<xcb_atom_t, AtomCount> atoms{};
    std::map<xcb_keysym_t, xcb_keycode_t> keycodes;
};

namespace {

constexpr std::array<const char*, AtomCount> atomNames = {
    "_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
    "_NET_REQUEST_FRAME_EXTENTS",
};

const std::map<QString, xcb_keysym_t> namedKeys = {
    {QStringLiteral("ctrl"), 0xffe3}, {QStringLiteral("shift"), 0xffe1}, {QStringLiteral("alt"), 0xffe9},
    {QStringLiteral("Return"), 0xff0d}, {QStringLiteral("Escape"), 0xff1b}, {QStringLiteral("Tab"), 0xff09},
};

// The time between two key events of one typing: no fingers press two keys at the same
// moment.
constexpr int keyGapMs = 6;

// Openbox sleeps once Xlib has no event left for it, although events it read into a queue
// of its own (while a timer of its looked ahead) may still wait there: the next event to
// come wakes it to handle them. A wait that hears nothing for this long sends openbox a
// request that changes nothing, as a player's hand moving would wake it.
constexpr auto nudgeAfter = std::chrono::milliseconds(250);

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The server's answer to a request, or none when it answered with an error (a window
// gone meanwhile, say), which is dropped rather than left among the events.
template <class Reply, class Cookie>
Owned<Reply> answer(Reply* (*take)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* x, Cookie cookie)
{
    xcb_generic_error_t* error = nullptr;
    Owned<Reply> reply(take(x, cookie, &error), &std::free);
    std::free(error);
    return reply;
}

// The 32-bit values of a window's property, none when it has none.
std::vector<std::uint32_t> values(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = answer(xcb_get_property_reply, x, xcb_get_property(x, 0, window, property, type, 0, 1024));
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

::testing::AssertionResult serverGone()
{
    return ::testing::AssertionFailure() << "the X server is gone";
}

void end(QProcess& process, int signal = SIGTERM)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(process.processId()), signal);
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
        process.waitForFinished(patienceMs);
    }
}

} // namespace

XSession::XSession(QSize screen)
{
    if (!startServer(screen))
        return;
    if (!connect()) {
        problem = QStringLiteral("no connection with XTest to the X server on ") + display + serverSaid();
        return;
    }
    windowManager.setChildProcessModifier(diesWithTheTest(SIGTERM));
    windowManager.setProcessEnvironment(environmentFor(QProcessEnvironment::systemEnvironment()));
    windowManager.start(QStringLiteral("openbox"), {});
    if (!windowManager.waitForStarted(msUntil(deadline()))) {
        problem = QStringLiteral("openbox does not start (scripts/install-deps.sh installs it)");
        return;
    }
    const auto managing = waitFor("openbox manages the screen", [this] {
        return !values(x, root, names->atoms[SupportingWmCheck], XCB_ATOM_WINDOW).empty();
    });
    if (!managing)
        problem = QString::fromStdString(managing.message()) + QStringLiteral(" on ") + display + QStringLiteral(": ")
                  + QString::fromUtf8(windowManager.readAllStandardError());
    windowManagerRuns = bool(managing);
}

bool XSession::startServer(QSize screen)
{
    // -displayfd 1: the server writes the display it took to its standard output once it
    // accepts connections.
    // -noreset: the server stays as it is when its last client goes, as the window manager
    // does at the end, rather than starting over (and compiling its keymap again) just
    // before it is told to end.
    // SIGTERM, on which both end as they end with the session, the server's lock file and
    // socket removed.
    server.setChildProcessModifier(diesWithTheTest(SIGTERM));
    const QStringList arguments = {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                   QStringLiteral("-screen"), QStringLiteral("0"),
                                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-extension"),
                                   QStringLiteral("GLX")};
    // On a loaded machine Xvfb now and then fails to compile its keymap and ends before it
    // names a display; the next start goes through.
    for (int start = 0; start < 2; ++start) {
        server.start(QStringLiteral("Xvfb"), arguments);
        const auto started = deadline();
        if (!server.waitForStarted(msUntil(started))) {
            problem = QStringLiteral("Xvfb does not start (scripts/install-deps.sh installs it)");
            return false;
        }
        while (!server.canReadLine() && server.waitForReadyRead(msUntil(started))) { }
        const QString number = QString::fromLatin1(server.readLine()).trimmed();
        if (!number.isEmpty()) {
            display = QStringLiteral(":") + number;
            return true;
        }
        if (server.state() != QProcess::NotRunning) {
            problem = QStringLiteral("Xvfb named no display ") + QString::fromStdString(limitReached(started))
                      + serverSaid();
            return false;
        }
    }
    problem = QStringLiteral("Xvfb ended with status %1 before it named a display, at both its starts")
                  .arg(server.exitCode())
              + serverSaid();
    return false;
}

QString XSession::serverSaid()
{
    return QStringLiteral("; its standard error: ") + QString::fromLocal8Bit(server.readAllStandardError()).trimmed();
}

XSession::~XSession()
{
    if (folderChanges >= 0)
        ::close(folderChanges);
    disconnect();
    end(windowManager);
    end(server);
}

bool XSession::connect()
{
    x = xcb_connect(display.toLatin1().constData(), nullptr);
    const xcb_query_extension_reply_t* xtest = xcb_connection_has_error(x) ? nullptr : xcb_get_extension_data(x, &xcb_test_id);
    if (!xtest || !xtest->present) {
        disconnect();
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(x);
    root = xcb_setup_roots_iterator(setup).data->root;
    names = std::make_unique<Names>();
    std::array<xcb_intern_atom_cookie_t, AtomCount> asked{};
    for (int atom = 0; atom < AtomCount; ++atom)
        asked[atom] = xcb_intern_atom(x, 0, std::strlen(atomNames[atom]), atomNames[atom]);
    for (int atom = 0; atom < AtomCount; ++atom) {
        const auto reply = answer(xcb_intern_atom_reply, x, asked[atom]);
        names->atoms[atom] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto keyboard = answer(xcb_get_keyboard_mapping_reply, x, xcb_get_keyboard_mapping(x, setup->min_keycode, count));
    if (keyboard) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
        for (int code = 0; code < count; ++code)
            for (int column = 0; column < keyboard->keysyms_per_keycode; ++column)
                names->keycodes.emplace(keysyms[code * keyboard->keysyms_per_keycode + column],
                                        xcb_keycode_t(setup->min_keycode + code));
    }
    // Openbox's frames are the root's children: their maps, moves and resizes, and the
    // root's properties (the managed windows, the active one).
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
    // A window never shown, whose frame the window manager is asked to tell.
    probe = xcb_generate_id(x);
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &propertyChanges);
    return bool(serverTook());
}

void XSession::disconnect()
{
    if (x)
        xcb_disconnect(x);
    x = nullptr;
}

QProcessEnvironment XSession::environmentFor(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The session has no message bus. Left unnamed, the bus would be looked for through
    // the display, and the D-Bus library would try to start one (dbus-launch) for every
    // program started on it.
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return base;
}

std::vector<qint64> XSession::processes() const
{
    return {server.processId(), windowManager.processId()};
}

void XSession::listen(Window window)
{
    if (!heard.insert(window).second)
        return;
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &events);
}

std::optional<QString> XSession::titleOf(Window window)
{
    const auto utf8 = answer(xcb_get_property_reply, x,
                             xcb_get_property(x, 0, window, names->atoms[NetWmName], names->atoms[Utf8String], 0, 1024));
    const auto plain = utf8 && xcb_get_property_value_length(utf8.get()) > 0
                           ? Owned<xcb_get_property_reply_t>(nullptr, &std::free)
                           : answer(xcb_get_property_reply, x,
                                    xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024));
    const xcb_get_property_reply_t* title = plain ? plain.get() : utf8.get();
    if (!title || title->format != 8)
        return std::nullopt;
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title)),
                             xcb_get_property_value_length(title));
}

std::optional<XSession::Window> XSession::windowTitled(const QString& title)
{
    if (!x)
        return std::nullopt;
    const auto clients = values(x, root, names->atoms[ClientList], XCB_ATOM_WINDOW);
    for (auto client = clients.rbegin(); client != clients.rend(); ++client) {
        listen(*client);
        const auto attributes = answer(xcb_get_window_attributes_reply, x, xcb_get_window_attributes(x, *client));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && titleOf(*client) == title)
            return *client;
    }
    return std::nullopt;
}

std::optional<XSession::Framed> XSession::framed(Window window)
{
    if (!x)
        return std::nullopt;
    listen(window);
    const auto attributesAsked = xcb_get_window_attributes(x, window);
    const auto geometryAsked = xcb_get_geometry(x, window);
    const auto placeAsked = xcb_translate_coordinates(x, window, root, 0, 0);
    const auto extents = values(x, window, names->atoms[FrameExtents], XCB_ATOM_CARDINAL);
    const auto attributes = answer(xcb_get_window_attributes_reply, x, attributesAsked);
    const auto geometry = answer(xcb_get_geometry_reply, x, geometryAsked);
    const auto place = answer(xcb_translate_coordinates_reply, x, placeAsked);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !geometry || !place || extents.size() != 4)
        return std::nullopt;
    const QRect content(place->dst_x, place->dst_y, geometry->width, geometry->height);
    const int left = int(extents[0]);
    const int right = int(extents[1]);
    const int top = int(extents[2]);
    const int bottom = int(extents[3]);
    return Framed{content, content.adjusted(-left, -top, right, bottom)};
}

bool XSession::maximised(Window window)
{
    if (!x)
        return false;
    listen(window);
    for (const std::uint32_t state : values(x, window, names->atoms[WmState], XCB_ATOM_ATOM))
        if (state == names->atoms[MaximizedVert] || state == names->atoms[MaximizedHorz])
            return true;
    return false;
}

void XSession::watch(const QString& folder)
{
    if (folderChanges < 0)
        folderChanges = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(folderChanges, QFile::encodeName(folder).constData(),
                        IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB);
}

::testing::AssertionResult XSession::waitFor(const std::string& what, const std::function<bool()>& happened)
{
    const auto end = deadline();
    const bool connected = x != nullptr;
    for (;;) {
        if (connected && !x)
            return ::testing::AssertionFailure() << what << ": not, the X server is gone";
        if (happened())
            return ::testing::AssertionSuccess();
        if (!awaitChange(end))
            return ::testing::AssertionFailure() << what << ": not " << limitReached(end);
    }
}

// Blocks until an X event comes or a watched file changes; false at the deadline.
bool XSession::awaitChange(Clock::time_point end)
{
    for (;;) {
        bool changed = false;
        if (x) {
            xcb_flush(x);
            // Errors come here too: those of requests that expect no answer, as a window
            // listened to that is gone by then. They change nothing.
            while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
                changed = changed || event->response_type != 0;
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                // Openbox answers with four properties of the probe; the frame extents
                // come once for each request.
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && property->window == probe
                    && property->atom == names->atoms[FrameExtents] && property->state == XCB_PROPERTY_NEW_VALUE)
                    ++answered;
                // A window's id is given again once its program has ended: a window made
                // has not been withdrawn yet.
                const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
                if (event->response_type == (XCB_UNMAP_NOTIFY | 0x80) && unmap->event == root)
                    withdrawnWindows.insert(unmap->window);
                if (event->response_type == XCB_CREATE_NOTIFY)
                    withdrawnWindows.erase(reinterpret_cast<const xcb_create_notify_event_t*>(event)->window);
                std::free(event);
            }
            // The server gone is a change too: what a wait waits for may never come now.
            if (xcb_connection_has_error(x)) {
                disconnect();
                return true;
            }
        }
        if (changed)
            return true;
        std::array<pollfd, 2> sources{};
        nfds_t count = 0;
        if (x)
            sources[count++] = {xcb_get_file_descriptor(x), POLLIN, 0};
        if (folderChanges >= 0)
            sources[count++] = {folderChanges, POLLIN, 0};
        if (Clock::now() >= end)
            return false;
        const auto wake = x && windowManagerRuns ? std::min(end, Clock::now() + nudgeAfter) : end;
        const int ready = ::poll(sources.data(), count, msUntil(wake));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0 && wake < end && x)
            askTheWindowManager();
        if (folderChanges >= 0 && (sources[count - 1].revents & POLLIN) != 0) {
            std::array<char, 4096> read{};
            while (::read(folderChanges, read.data(), read.size()) > 0) { }
            return true;
        }
    }
}

::testing::AssertionResult XSession::framedWindow(const QString& title, Window& window)
{
    return waitFor("the window \"" + title.toStdString() + "\" is shown and framed", [&] {
        const auto shown = windowTitled(title);
        window = shown.value_or(0);
        return shown && framed(*shown);
    });
}

::testing::AssertionResult XSession::noWindowTitled(const QString& title)
{
    auto gone = waitFor("no window \"" + title.toStdString() + "\" is left shown", [&] { return !windowTitled(title); });
    if (!gone)
        gone << " (the keys go to " << keysGoTo() << ")";
    return gone;
}

::testing::AssertionResult XSession::withdrawn(Window window)
{
    return waitFor("its program withdraws the window", [&] { return withdrawnWindows.count(window) != 0; });
}

std::string XSession::keysGoTo()
{
    if (!x)
        return "no window: the X server is gone";
    const auto focus = answer(xcb_get_input_focus_reply, x, xcb_get_input_focus(x));
    if (!focus || focus->focus == XCB_NONE)
        return "no window";
    if (focus->focus == root || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return "the screen";
    const auto title = titleOf(focus->focus);
    return title ? QStringLiteral("\"%1\"").arg(*title).toStdString() : "a window without a title";
}

::testing::AssertionResult XSession::activate(Window window)
{
    if (!x)
        return serverGone();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = names->atoms[ActiveWindow];
    // Asked by a pager (2), which a window manager never refuses as stealing focus.
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    return waitFor("the window manager makes the window active", [&] {
        const auto active = values(x, root, names->atoms[ActiveWindow], XCB_ATOM_WINDOW);
        return active.size() == 1 && active[0] == window;
    });
}

void XSession::fakeInput(std::uint8_t type, std::uint8_t detail, int pauseMs, QPoint where)
{
    // XTest makes the server hold back the step for that long, so that the player's
    // rhythm (a double click, a drag) is the server's own.
    xcb_test_fake_input(x, type, detail, std::uint32_t(pauseMs), root, std::int16_t(where.x()), std::int16_t(where.y()),
                        XCB_NONE);
}

::testing::AssertionResult XSession::input(std::uint8_t type, std::uint8_t detail, int pauseMs, QPoint where)
{
    if (!x)
        return serverGone();
    fakeInput(type, detail, pauseMs, where);
    return windowManagerTook();
}

// Once the server answers a request sent after the input, it has taken the input.
::testing::AssertionResult XSession::serverTook()
{
    if (x && answer(xcb_get_input_focus_reply, x, xcb_get_input_focus(x)))
        return ::testing::AssertionSuccess();
    return serverGone();
}

// The window manager handles what comes to it in turn: once it answers a request sent
// after the input (the probe's frame extents), it has handled the input too, and what it
// does on it (a maximised window, a frame moved) shows.
::testing::AssertionResult XSession::windowManagerTook()
{
    if (auto took = serverTook(); !took)
        return took;
    askTheWindowManager();
    return waitFor("the window manager answers", [this] { return answered >= askedOfTheWindowManager; });
}

// A request that changes nothing: the frame extents openbox would give the probe, which
// it sets on the probe as it answers.
void XSession::askTheWindowManager()
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = names->atoms[RequestFrameExtents];
    xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
    ++askedOfTheWindowManager;
}

::testing::AssertionResult XSession::type(const QString& keys, int pauseMs)
{
    if (!x)
        return serverGone();
    std::vector<xcb_keycode_t> codes;
    for (const QString& key : keys.split(u'+')) {
        const auto named = namedKeys.find(key);
        const xcb_keysym_t keysym = named != namedKeys.end() ? named->second : key.size() == 1 ? key[0].unicode() : 0;
        const auto code = names->keycodes.find(keysym);
        if (code == names->keycodes.end())
            return ::testing::AssertionFailure() << "no key of the server's keyboard gives " << key.toStdString();
        codes.push_back(code->second);
    }
    for (std::size_t i = 0; i < codes.size(); ++i)
        fakeInput(XCB_KEY_PRESS, codes[i], i == 0 ? pauseMs : keyGapMs);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        fakeInput(XCB_KEY_RELEASE, *code, keyGapMs);
    return windowManagerTook();
}

::testing::AssertionResult XSession::pointAt(QPoint where, int pauseMs)
{
    return input(XCB_MOTION_NOTIFY, 0, pauseMs, where);
}

::testing::AssertionResult XSession::moveBy(QPoint distance, int pauseMs)
{
    return input(XCB_MOTION_NOTIFY, 1, pauseMs, distance);
}

::testing::AssertionResult XSession::press(int button, int pauseMs)
{
    return input(XCB_BUTTON_PRESS, std::uint8_t(button), pauseMs);
}

::testing::AssertionResult XSession::release(int button, int pauseMs)
{
    return input(XCB_BUTTON_RELEASE, std::uint8_t(button), pauseMs);
}

::testing::AssertionResult XSession::click(int button, int pauseMs)
{
    if (auto pressed = press(button, pauseMs); !pressed)
        return pressed;
    return release(button);
}

::testing::AssertionResult XSession::dragByTitleBar(Window window, QPoint distance, int pauseMs)
{
    const auto shown = framed(window);
    if (!shown)
        return ::testing::AssertionFailure() << "the window to drag is not framed";
    auto done = pointAt({shown->content.center().x(), (shown->frame.top() + shown->content.top()) / 2});
    if (done)
        done = press();
    if (done)
        done = moveBy(distance, pauseMs);
    if (done)
        done = release(1, pauseMs);
    return done;
}

::testing::AssertionResult XSession::killClient(Window window)
{
    if (!x)
        return serverGone();
    xcb_kill_client(x, window);
    return serverTook();
}

::testing::AssertionResult XSession::destroyWindow(Window window)
{
    if (!x)
        return serverGone();
    xcb_destroy_window(x, window);
    return serverTook();
}

::testing::AssertionResult XSession::askToPlace(Window window, QRect content)
{
    if (!x)
        return serverGone();
    const std::uint32_t values[] = {std::uint32_t(content.x()), std::uint32_t(content.y()),
                                    std::uint32_t(content.width()), std::uint32_t(content.height())};
    xcb_configure_window(x, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    return windowManagerTook();
}

void XSession::stopServer(int signal)
{
    disconnect();
    end(server, signal);
}

void XSession::stopWindowManager()
{
    end(windowManager);
    windowManagerRuns = false;
}

} // namespace testenv

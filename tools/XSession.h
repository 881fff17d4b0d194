#pragma once

// An X server of the program's own (a test's, or the session-end stress tool's) with a
// window manager on it, for the cases where the window system matters: Xvfb on a display
// it picks itself (-displayfd, no number guessed), started once more when it ends before
// it names one, and openbox, which frames each window with a title bar and borders as a
// player's desktop does. Both die with the program, however it ends.
//
// The program reads and drives the server over a connection of its own (xcb): it looks at
// the windows openbox manages, types and clicks through the XTest extension as a player
// would, and waits for the X events that change what it waits for (a window mapped,
// moved, resized or given a property, the active window changing, the server gone) or for
// a change of the files in a watched folder; all it sends at an interval is a request
// that wakes the window manager, which may sleep on events it read ahead. Every wait
// ends at a deadline (tools/Patience.h), or once the server is gone, and fails with what
// it waited for and which of the two ended it.
//
// A game on the display: environmentFor() gives the environment to start it in; insert
// more there (QT_SCALE_FACTOR, say) before starting it.

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace testenv {

class XSession {
public:
    // An X window, as openbox manages it.
    using Window = std::uint32_t;

    // Starts the server with a screen of that size and the window manager, and waits until
    // it manages the screen; ready() tells whether it does, why() why not, quoting what
    // the failing program wrote to its standard error.
    explicit XSession(QSize screen = {1920, 1080});
    // Ends the window manager and the server, whichever is still running.
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ready() const { return problem.isEmpty(); }
    QString why() const { return problem; }

    // The environment of a program that runs on this display: Qt's X11 plugin, DISPLAY.
    QProcessEnvironment environmentFor(QProcessEnvironment base) const;
    // The server's and the window manager's process ids.
    std::vector<qint64> processes() const;

    // What the server holds now.
    // The newest visible window of that title that the window manager manages.
    std::optional<Window> windowTitled(const QString& title);
    // The window's content and the frame that the window manager put around it (left,
    // right, top and bottom of _NET_FRAME_EXTENTS), while it is shown and framed.
    struct Framed {
        QRect content;
        QRect frame;
    };
    std::optional<Framed> framed(Window window);
    // Whether the window manager holds the window maximised (either way).
    bool maximised(Window window);

    // Waiting. Waits also wake when a file in the folder changes.
    void watch(const QString& folder);
    // Waits until `happened` holds, asking again at each change; fails at the deadline,
    // or as soon as the server is gone, saying that `what` did not happen and why.
    ::testing::AssertionResult waitFor(const std::string& what, const std::function<bool()>& happened);
    // Waits until a window of that title is shown and framed, and sets `window` to it.
    ::testing::AssertionResult framedWindow(const QString& title, Window& window);
    // Waits until no visible window has that title.
    ::testing::AssertionResult noWindowTitled(const QString& title);
    // Waits until the window's own program withdraws it, as a program does when it hides
    // a window (the UnmapNotify it sends to the screen, ICCCM 4.1.4), even once the window
    // itself is gone.
    ::testing::AssertionResult withdrawn(Window window);

    // A player's input, each step given `pauseMs` after the one before it by the server's
    // own clock; each returns once the window manager has handled it, and fails saying
    // whether the server is gone or which wait ran out.
    // Makes the window the active one (as a taskbar does) and waits until it is.
    ::testing::AssertionResult activate(Window window);
    // Presses keys together, as "ctrl+w" (modifiers ctrl, shift, alt; a character or
    // Return, Escape, Tab), and lets them go in the opposite order.
    ::testing::AssertionResult type(const QString& keys, int pauseMs = 0);
    ::testing::AssertionResult pointAt(QPoint where, int pauseMs = 0);
    ::testing::AssertionResult moveBy(QPoint distance, int pauseMs = 0);
    ::testing::AssertionResult press(int button = 1, int pauseMs = 0);
    ::testing::AssertionResult release(int button = 1, int pauseMs = 0);
    ::testing::AssertionResult click(int button = 1, int pauseMs = 0);
    // Takes the window by the middle of its title bar and drags it by that distance.
    ::testing::AssertionResult dragByTitleBar(Window window, QPoint distance, int pauseMs = 0);
    // Asks the window manager to put the window's content there, as the window's own
    // program would; returns once the window manager has handled the request.
    ::testing::AssertionResult askToPlace(Window window, QRect content);
    // Kills the client that made the window (XKillClient), as xkill and a window
    // manager's Kill do; returns once the server has taken the request.
    ::testing::AssertionResult killClient(Window window);
    // Destroys the window (XDestroyWindow), as another program may: `xdotool windowclose`
    // does. Returns once the server has destroyed it.
    ::testing::AssertionResult destroyWindow(Window window);

    // Stops the X server under whatever runs on it: by SIGTERM, as a session's end does,
    // or by another signal (SIGKILL, as a crash of the server).
    void stopServer(int signal = SIGTERM);
    // Stops the window manager alone, as a session's end may do first.
    void stopWindowManager();

private:
    // Starts Xvfb, once more when it ends before it names a display; false, with the
    // problem and the server's standard error, when it gives none.
    bool startServer(QSize screen);
    // "; its standard error: " and what the server wrote there.
    QString serverSaid();
    bool connect();
    void disconnect();
    void fakeInput(std::uint8_t type, std::uint8_t detail, int pauseMs, QPoint where = {});
    ::testing::AssertionResult input(std::uint8_t type, std::uint8_t detail, int pauseMs, QPoint where = {});
    ::testing::AssertionResult serverTook();
    ::testing::AssertionResult windowManagerTook();
    void askTheWindowManager();
    void listen(Window window);
    std::optional<QString> titleOf(Window window);
    // The title of the window that has the keyboard's focus, or what has it instead.
    std::string keysGoTo();
    bool awaitChange(std::chrono::steady_clock::time_point end);

    QProcess server;
    QProcess windowManager;
    QString display;
    QString problem;
    xcb_connection_t* x = nullptr;
    Window root = 0;
    // The atoms and key codes the session uses, asked once per connection.
    struct Names;
    std::unique_ptr<Names> names;
    std::set<Window> heard;
    std::set<Window> withdrawnWindows;
    Window probe = 0;
    bool windowManagerRuns = false;
    unsigned long askedOfTheWindowManager = 0;
    unsigned long answered = 0;
    int folderChanges = -1;
};

} // namespace testenv

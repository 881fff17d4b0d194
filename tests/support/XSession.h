#pragma once

// An X server of the test's own with a window manager on it, for the cases where the
// window system matters: Xvfb on a display it picks itself (-displayfd, no number
// guessed), and openbox, which frames each window with a title bar and borders as a
// player's desktop does. The X tools (xdotool, xprop, xwininfo) run on its display as
// processes of their own. Every wait has a deadline.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace testenv {

class XSession {
public:
    // Starts the server and the window manager and waits until it manages the screen;
    // ready() tells whether it does, why() why not.
    XSession();
    // Ends the window manager and the server, whichever is still running.
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ready() const { return problem.isEmpty(); }
    QString why() const { return problem; }

    // The environment of a program that runs on this display: Qt's X11 plugin, DISPLAY.
    QProcessEnvironment environmentFor(QProcessEnvironment base) const;

    // Runs an X tool on the display; its standard output, or nothing when it failed or
    // outlived the deadline.
    std::optional<QString> run(const QString& program, const QStringList& arguments) const;

    // The visible top-level window of that title, once there is one.
    std::optional<QString> windowTitled(const QString& title) const;
    // Whether no visible window has that title any more.
    bool noWindowTitled(const QString& title) const;
    // The window's content and the frame that the window manager put around it (left,
    // right, top and bottom of _NET_FRAME_EXTENTS), once it has one.
    struct Framed {
        QRect content;
        QRect frame;
    };
    std::optional<Framed> framed(const QString& window) const;
    // Whether the window manager holds the window maximised.
    bool maximised(const QString& window) const;

    // Waits until `happened` holds, asking again until the deadline; false at the deadline.
    static bool waitFor(const std::function<bool()>& happened);

    // Stops the X server under whatever runs on it.
    void stopServer();

private:
    QProcess server;
    QProcess windowManager;
    QString display;
    QString problem;
};

} // namespace testenv

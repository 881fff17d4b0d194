/*
 * Starts a private Xvfb server and an openbox window manager as child processes, then answers
 * questions about windows by running xprop, xdotool and xwininfo as short-lived processes on that
 * display. The constructor works in a fixed order: start the server, read the display number it
 * writes, start openbox with that display in its environment, and poll until openbox marks the
 * root window. Any failed step stores its reason in problem and returns early, so later steps
 * never run and ready() turns false. Every start, finish, read and poll is bounded by the same
 * 60-second patience.
 */
#include "tests/support/XSession.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace testenv {

namespace {

// One deadline serves every wait: starting a process, its finishing, reading the display number
// and each waitFor poll.
constexpr int patienceMs = 60000;
// How often a wait asks again whether what it waits for has happened.
constexpr int pollMs = 20;

int numberAfter(const QString& text, const QString& label)
{
    // Matches the label, an optional colon, spaces and a signed integer, so "Absolute upper-left
    // X:  -5" with label "Absolute upper-left X" gives -5; the first match wins and no match gives
    // 0.
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":?\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void end(QProcess& process)
{
    // Returning at once for a stopped process lets stopServer and then the destructor end the
    // server twice without harm.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
        process.waitForFinished(patienceMs);
    }
}

} // namespace

XSession::XSession()
{
    // -displayfd 1: the server writes the display it took to its standard output once it
    // accepts connections.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted(patienceMs)) {
        problem = QStringLiteral("Xvfb does not start (scripts/install-deps.sh installs it)");
        return;
    }
    const QDeadlineTimer deadline(patienceMs);
    // Waits until a whole line is buffered; remainingTime shrinks on each pass, so all reads share
    // one 60-second budget. On timeout readLine yields nothing and the empty check below reports
    // it.
    while (!server.canReadLine() && server.waitForReadyRead(int(deadline.remainingTime()))) { }
    const QString number = QString::fromLatin1(server.readLine()).trimmed();
    if (number.isEmpty()) {
        problem = QStringLiteral("Xvfb told no display");
        return;
    }
    // Xvfb writes just the number, so "1" becomes ":1".
    display = QStringLiteral(":") + number;
    // display must be set before this line, or openbox would get an empty DISPLAY.
    windowManager.setProcessEnvironment(environmentFor(QProcessEnvironment::systemEnvironment()));
    windowManager.start(QStringLiteral("openbox"), {});
    if (!windowManager.waitForStarted(patienceMs)) {
        problem = QStringLiteral("openbox does not start (scripts/install-deps.sh installs it)");
        return;
    }
    // openbox sets _NET_SUPPORTING_WM_CHECK on the root once it manages the screen; until then
    // xprop prints no "window id".
    const bool managing = waitFor([this] {
        const auto check = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return check && check->contains(QStringLiteral("window id"));
    });
    if (!managing)
        problem = QStringLiteral("openbox does not manage the screen of ") + display + QStringLiteral(": ")
                  + QString::fromUtf8(windowManager.readAllStandardError());
}

XSession::~XSession()
{
    // The window manager goes first, while its server still runs.
    end(windowManager);
    end(server);
}

QProcessEnvironment XSession::environmentFor(QProcessEnvironment base) const
{
    // insert replaces any DISPLAY already in base.
    base.insert(QStringLiteral("DISPLAY"), display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return base;
}

std::optional<QString> XSession::run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environmentFor(QProcessEnvironment::systemEnvironment()));
    tool.start(program, arguments);
    // A tool past the deadline is killed and reaped before giving up, so no process is left
    // behind.
    if (!tool.waitForFinished(patienceMs)) {
        tool.kill();
        tool.waitForFinished(patienceMs);
        return std::nullopt;
    }
    // A crash or a nonzero exit gives nothing; standard error is discarded.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

std::optional<QString> XSession::windowTitled(const QString& title) const
{
    const auto found = run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--name"), QStringLiteral("^") + title + u'$'});
    // xdotool fails or prints nothing when no window matches; both give nothing.
    if (!found || found->trimmed().isEmpty())
        return std::nullopt;
    // With several matches the last id printed is taken.
    return found->split(u'\n', Qt::SkipEmptyParts).constLast();
}

bool XSession::noWindowTitled(const QString& title) const
{
    return !windowTitled(title);
}

std::optional<XSession::Framed> XSession::framed(const QString& window) const
{
    const auto info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto extents = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    // _NET_FRAME_EXTENTS lists left, right, top, bottom.
    const QRegularExpression four(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch margins = extents ? four.match(*extents) : QRegularExpressionMatch();
    // Needs both tools to succeed, the extents to be set, and the window mapped and viewable.
    if (!info || !margins.hasMatch() || !info->contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const QRect content(numberAfter(*info, QStringLiteral("Absolute upper-left X")),
                        numberAfter(*info, QStringLiteral("Absolute upper-left Y")),
                        numberAfter(*info, QStringLiteral("Width")), numberAfter(*info, QStringLiteral("Height")));
    const int left = margins.captured(1).toInt();
    const int right = margins.captured(2).toInt();
    const int top = margins.captured(3).toInt();
    const int bottom = margins.captured(4).toInt();
    // Content (100,50) 640×480 with extents 1,1,20,1 gives a frame at (99,30) of 642×501.
    return Framed{content, content.adjusted(-left, -top, right, bottom)};
}

bool XSession::maximised(const QString& window) const
{
    const auto state = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")});
    // Either the vertical or the horizontal maximised state is enough.
    return state && state->contains(QStringLiteral("MAXIMIZED"));
}

// Static, so it needs no session. The condition is checked before each sleep, so one that already
// holds returns at once, and a false one is asked again every 20 ms.
bool XSession::waitFor(const std::function<bool()>& happened)
{
    const QDeadlineTimer deadline(patienceMs);
    while (!happened()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(pollMs);
    }
    return true;
}

void XSession::stopServer()
{
    end(server);
}

} // namespace testenv

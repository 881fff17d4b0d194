// The X server and the window manager of a test's session end with the test however it
// ends: killed, as ctest kills a program at its limit, it leaves neither running under
// init.

#include <QCoreApplication>
#include <QProcess>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "tools/Children.h"
#include "tools/Patience.h"

namespace {

TEST(AnXSession, EndsWithTheTestThatHoldsIt)
{
    // The probe holds a session as a test does (tests/support/x-session-probe.cpp).
    QProcess test;
    test.setChildProcessModifier(testenv::diesWithTheTest());
    test.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zandrel_x_session_probe"));
    const auto end = testenv::deadline();
    QList<pid_t> session;
    while (session.size() < 2 && (test.canReadLine() || test.waitForReadyRead(testenv::msUntil(end))))
        while (test.canReadLine())
            session.append(pid_t(test.readLine().trimmed().toLongLong()));
    ASSERT_EQ(session.size(), 2) << test.readAllStandardError().toStdString();
    QList<int> ends;
    for (const pid_t process : session) {
        ends.append(int(::syscall(SYS_pidfd_open, process, 0)));
        ASSERT_GE(ends.constLast(), 0) << "the session's process " << process << " is not running";
    }
    ::kill(pid_t(test.processId()), SIGKILL);
    ASSERT_TRUE(test.waitForFinished(testenv::msUntil(end)));
    for (int i = 0; i < session.size(); ++i) {
        pollfd ended{ends[i], POLLIN, 0};
        EXPECT_EQ(::poll(&ended, 1, testenv::msUntil(end)), 1)
            << (i == 0 ? "the X server " : "the window manager ") << session[i] << " lives on after its test was killed";
        ::syscall(SYS_pidfd_send_signal, ends[i], SIGKILL, nullptr, 0);
        ::close(ends[i]);
    }
}

} // namespace

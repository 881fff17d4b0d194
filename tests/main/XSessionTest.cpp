// The X server and the window manager of a test's session end with the test however it
// ends: killed, as ctest kills a program at its limit, it leaves neither running under
// init. A server that ends before it names a display is started once more, and one that
// never starts is told with what it wrote to its standard error. A failed input says
// whether the server is gone or which wait ran out.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tools/Children.h"
#include "tools/Patience.h"
#include "tools/XSession.h"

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

// Xvfb as a loaded machine now and then runs it: the first `failures` starts end at once,
// before they name a display, with the server's fatal error on their standard error; the
// starts after them are the real server's. While this lives its folder stands first on
// PATH, where the session looks for Xvfb.
class FailingXvfb {
public:
    explicit FailingXvfb(int failures)
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        testenv::writeBytes(folder.filePath("Xvfb"), QStringLiteral(R"sh(#!/bin/sh
echo >> "$0.starts"
if [ "$(wc -l < "$0.starts")" -le %1 ]; then
    printf '(EE) \n(EE) Fatal server error:\n(EE) Failed to activate virtual core keyboard: 2(EE) \n' >&2
    exit 1
fi
exec '%2' "$@"
)sh").arg(failures).arg(real).toUtf8());
        QFile::setPermissions(folder.filePath("Xvfb"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    }
    ~FailingXvfb() { qputenv("PATH", path); }
    FailingXvfb(const FailingXvfb&) = delete;
    FailingXvfb& operator=(const FailingXvfb&) = delete;

    qsizetype starts() const { return testenv::readBytes(folder.filePath("Xvfb.starts")).count('\n'); }

private:
    QTemporaryDir folder;
    QByteArray path = qgetenv("PATH");
};

TEST(AnXSession, StartsItsServerOnceMoreWhenItEndsBeforeNamingADisplay)
{
    const FailingXvfb xvfb(1);
    testenv::XSession session;
    ASSERT_TRUE(session.ready()) << session.why().toStdString();
    EXPECT_EQ(xvfb.starts(), 2);
    EXPECT_TRUE(session.pointAt({10, 10}));
}

TEST(AnXSession, WhoseServerNeverStartsQuotesWhatTheServerSaid)
{
    const FailingXvfb xvfb(2);
    const testenv::XSession session;
    EXPECT_FALSE(session.ready());
    EXPECT_EQ(xvfb.starts(), 2);
    EXPECT_TRUE(session.why().contains("Fatal server error:\n(EE) Failed to activate virtual core keyboard"))
        << session.why().toStdString();
}

// The wait that runs out here is for the window manager's answer, which never comes once
// it is stopped; the server killed, the input and a wait say so at once.
TEST(AnXSession, ItsInputSaysWhetherTheServerIsGoneOrWhichWaitRanOut)
{
    {
        testenv::XSession session;
        ASSERT_TRUE(session.ready()) << session.why().toStdString();
        session.stopWindowManager();
        const testenv::CaseBound bound(std::chrono::seconds(1));
        EXPECT_EQ(session.pointAt({10, 10}).message(),
                  std::string("the window manager answers: not before the case's bound of 1 s ran out"));
    }
    testenv::XSession session;
    ASSERT_TRUE(session.ready()) << session.why().toStdString();
    const int server = int(::syscall(SYS_pidfd_open, pid_t(session.processes().front()), 0));
    ASSERT_GE(server, 0);
    ::syscall(SYS_pidfd_send_signal, server, SIGKILL, nullptr, 0);
    pollfd ended{server, POLLIN, 0};
    EXPECT_EQ(::poll(&ended, 1, testenv::patienceMs), 1);
    ::close(server);
    EXPECT_EQ(session.type("ctrl+w").message(), std::string("the X server is gone"));
    EXPECT_EQ(session.waitFor("a window", [] { return false; }).message(),
              std::string("a window: not, the X server is gone"));
}

} // namespace

#pragma once

// The processes a test starts end with it, however it ends: killed at ctest's limit or
// by hand, it leaves no X server, window manager or copy of the game running under init.
// The X session of the session-end stress tool ends with the tool so too.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testenv {

// For QProcess::setChildProcessModifier, run in the child between its fork and its exec,
// which keeps the setting: the kernel sends the child `signal` when the test's thread that
// started it ends. A test that ended before the setting shows in the child's parent.
inline std::function<void()> diesWithTheTest(int signal = SIGKILL)
{
    const pid_t test = ::getpid();
    return [test, signal] {
        ::prctl(PR_SET_PDEATHSIG, signal);
        if (::getppid() != test)
            ::_exit(127);
    };
}

} // namespace testenv

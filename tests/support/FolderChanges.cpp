#include "tests/support/FolderChanges.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace testenv {

namespace {

#if !defined(__x86_64__)
#error "FolderChanges reads the system call from the x86-64 registers"
#endif

bool syncs(long call)
{
    return call == SYS_fsync || call == SYS_fdatasync;
}

bool changesFolder(long call)
{
    switch (call) {
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_link:
    case SYS_linkat:
    case SYS_unlink:
    case SYS_unlinkat:
        return true;
    default:
        return false;
    }
}

pid_t startTraced(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    return child;
}

// Lets the child run to its next system-call stop, handing on any signal it receives.
// False once it has ended.
bool nextCallStop(pid_t child)
{
    int signal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal)));
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return false;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80))
            return true;
        signal = WSTOPSIG(status);
    }
}

void failCall(pid_t child, int error)
{
    user_regs_struct regs{};
    ptrace(PTRACE_GETREGS, child, nullptr, &regs);
    regs.orig_rax = static_cast<unsigned long long>(-1); // no such call: the kernel skips it
    ptrace(PTRACE_SETREGS, child, nullptr, &regs);
    if (!nextCallStop(child))
        return;
    ptrace(PTRACE_GETREGS, child, nullptr, &regs);
    regs.rax = static_cast<unsigned long long>(-error);
    ptrace(PTRACE_SETREGS, child, nullptr, &regs);
}

} // namespace

ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error, Calls calls)
{
    const pid_t child = startTraced(work);
    ChildRun run;
    bool entering = true;
    while (nextCallStop(child)) {
        const bool entry = entering;
        entering = !entering;
        if (!entry)
            continue;
        user_regs_struct regs{};
        ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        const long call = long(regs.orig_rax);
        if (!(calls == Calls::Syncs ? syncs(call) : changesFolder(call)) || ++run.changes != change)
            continue;
        run.stopped = true;
        if (how == Stop::Kill) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return run;
        }
        failCall(child, error);
        entering = true;
    }
    return run;
}

int countFolderChanges(const std::function<void()>& work, Calls calls)
{
    return runStoppedAt(work, 0, Stop::Kill, ENOSPC, calls).changes;
}

} // namespace testenv

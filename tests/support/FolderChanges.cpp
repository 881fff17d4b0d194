#include "tests/support/FolderChanges.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <sys/user.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace testenv {

namespace {

using Clock = std::chrono::steady_clock;

// Each step of a save takes microseconds; a child that has neither stopped nor ended in
// this long is stuck, and its run fails rather than wait on.
constexpr auto patience = std::chrono::seconds(60);

[[noreturn]] void fail(const std::string& what, int error = errno)
{
    throw std::runtime_error("tracing a save: " + what + ": " + std::strerror(error));
}

void trace(enum __ptrace_request request, pid_t child, void* address, void* data, const char* what)
{
    if (ptrace(request, child, address, data) == -1)
        fail(what);
}

bool hasEnded(int status)
{
    return WIFEXITED(status) || WIFSIGNALED(status);
}

// The child's next change of state (a stop or its end), polled until deadline.
int waitForChange(pid_t child, Clock::time_point deadline)
{
    auto pause = std::chrono::microseconds(0);
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(child, &status, WNOHANG);
        if (got == child)
            return status;
        if (got == -1 && errno != EINTR)
            fail("waitpid");
        if (Clock::now() > deadline)
            throw std::runtime_error("tracing a save: the child neither stopped nor ended within "
                                     + std::to_string(patience.count()) + " s");
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2 + std::chrono::microseconds(1), std::chrono::microseconds(1000));
    }
}

// Refused when the tests run under a tracer of their own (strace -f traces every child
// it sees forked) or the system's settings forbid it (kernel.yama.ptrace_scope 3).
std::string tracingRefused()
{
    const pid_t child = fork();
    if (child < 0)
        return std::string("fork failed: ") + std::strerror(errno);
    if (child == 0)
        _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1 ? errno : 0);
    const int status = waitForChange(child, Clock::now() + patience);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return std::string("tracing is refused here (PTRACE_TRACEME: ")
           + (WIFEXITED(status) ? std::strerror(WEXITSTATUS(status)) : "the probe was ended by a signal")
           + "), as under strace -f or with kernel.yama.ptrace_scope 3";
}

// A child that runs work under this process's trace, stopped before work begins. One
// that still runs when this goes is killed and reaped.
class TracedChild {
public:
    explicit TracedChild(const std::function<void()>& work) : deadline(Clock::now() + patience)
    {
        child = fork();
        if (child < 0)
            fail("fork");
        if (child == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1)
                _exit(126);
            raise(SIGSTOP);
            try {
                work();
            } catch (...) {
                _exit(125);
            }
            _exit(0);
        }
        try {
            ended = hasEnded(waitForChange(child, deadline));
            if (ended)
                throw std::runtime_error("tracing a save: the child could not be traced");
            trace(PTRACE_SETOPTIONS, child, nullptr,
                  reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)), "PTRACE_SETOPTIONS");
        } catch (const std::runtime_error&) {
            killAndReap();
            throw;
        }
    }

    ~TracedChild() { killAndReap(); }

    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    pid_t pid() const { return child; }

    // Lets the child run to its next system-call stop, handing on any signal it receives.
    // False once it has ended.
    bool nextCallStop()
    {
        int signal = 0;
        while (!ended) {
            trace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal)), "PTRACE_SYSCALL");
            const int status = waitForChange(child, deadline);
            ended = hasEnded(status);
            if (ended)
                break;
            if (WSTOPSIG(status) == (SIGTRAP | 0x80))
                return true;
            signal = WSTOPSIG(status);
        }
        return false;
    }

    void kill()
    {
        if (::kill(child, SIGKILL) != 0)
            fail("kill");
        while (!ended)
            ended = hasEnded(waitForChange(child, deadline));
    }

private:
    void killAndReap() noexcept
    {
        if (ended || ::kill(child, SIGKILL) != 0)
            return;
        try {
            while (!hasEnded(waitForChange(child, Clock::now() + patience))) {
            }
        } catch (const std::runtime_error&) {
            // Sent SIGKILL, it ends all the same; only its reaping is left undone.
        }
        ended = true;
    }

    pid_t child = -1;
    bool ended = false;
    Clock::time_point deadline;
};

#if defined(__x86_64__)

constexpr const char* noRegisterReader = "";

bool reads(long call)
{
    return call == SYS_read || call == SYS_pread64 || call == SYS_readv;
}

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

user_regs_struct registersOf(pid_t child)
{
    user_regs_struct regs{};
    trace(PTRACE_GETREGS, child, nullptr, &regs, "PTRACE_GETREGS");
    return regs;
}

void setRegisters(pid_t child, user_regs_struct regs)
{
    trace(PTRACE_SETREGS, child, nullptr, &regs, "PTRACE_SETREGS");
}

// At a call's entry: the call it enters.
long enteredCall(pid_t child)
{
    return long(registersOf(child).orig_rax);
}

// At a call's entry: no such call, so the kernel skips it.
void skipEnteredCall(pid_t child)
{
    user_regs_struct regs = registersOf(child);
    regs.orig_rax = static_cast<unsigned long long>(-1);
    setRegisters(child, regs);
}

// At a call's exit: what it returns.
void setCallResult(pid_t child, long result)
{
    user_regs_struct regs = registersOf(child);
    regs.rax = static_cast<unsigned long long>(result);
    setRegisters(child, regs);
}

#else

constexpr const char* noRegisterReader = "the save tracer reads system calls from x86-64 registers only";

bool reads(long)
{
    throw std::runtime_error(noRegisterReader);
}

bool syncs(long)
{
    throw std::runtime_error(noRegisterReader);
}

bool changesFolder(long)
{
    throw std::runtime_error(noRegisterReader);
}

long enteredCall(pid_t)
{
    throw std::runtime_error(noRegisterReader);
}

void skipEnteredCall(pid_t)
{
    throw std::runtime_error(noRegisterReader);
}

void setCallResult(pid_t, long)
{
    throw std::runtime_error(noRegisterReader);
}

#endif

bool counted(long call, Calls calls)
{
    switch (calls) {
    case Calls::Reads:
        return reads(call);
    case Calls::Syncs:
        return syncs(call);
    case Calls::FolderChanges:
        break;
    }
    return changesFolder(call);
}

void failCall(TracedChild& child, int error)
{
    skipEnteredCall(child.pid());
    if (child.nextCallStop())
        setCallResult(child.pid(), -error);
}

} // namespace

std::string whyNoTracing()
{
    static const std::string why = *noRegisterReader ? std::string(noRegisterReader) : tracingRefused();
    return why;
}

ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error, Calls calls)
{
    if (const std::string why = whyNoTracing(); !why.empty())
        throw std::runtime_error(why);
    TracedChild child(work);
    ChildRun run;
    bool entering = true;
    while (child.nextCallStop()) {
        const bool entry = entering;
        entering = !entering;
        if (!entry)
            continue;
        const long call = enteredCall(child.pid());
        if (!counted(call, calls) || ++run.changes != change)
            continue;
        run.stopped = true;
        if (how == Stop::Kill) {
            child.kill();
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

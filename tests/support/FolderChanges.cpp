#include "tests/support/FolderChanges.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <sys/user.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tools/Patience.h"

namespace testenv {

namespace {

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

// The child's next change of state (a stop or its end), waited for as the kernel tells
// it. Each step of a save takes microseconds; a child still running at the patience of
// the tests is stuck, and its own alarm (boundedChild) ends it, which fails the run
// rather than wait on.
int waitForChange(pid_t child)
{
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(child, &status, 0);
        if (got == -1 && errno == EINTR)
            continue;
        if (got != child)
            fail("waitpid");
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
            throw std::runtime_error("tracing a save: the child neither stopped nor ended within "
                                     + std::to_string(patience.count()) + " s");
        return status;
    }
}

// Forks a child that ends by SIGALRM once it has run for the patience of the tests.
pid_t boundedChild()
{
    const pid_t child = fork();
    if (child == 0)
        alarm(unsigned(patience.count()));
    return child;
}

// Refused when the tests run under a tracer of their own (strace -f traces every child
// it sees forked) or the system's settings forbid it (kernel.yama.ptrace_scope 3).
std::string tracingRefused()
{
    const pid_t child = boundedChild();
    if (child < 0)
        return std::string("fork failed: ") + std::strerror(errno);
    if (child == 0)
        _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1 ? errno : 0);
    const int status = waitForChange(child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return std::string("tracing is refused here (PTRACE_TRACEME: ")
           + (WIFEXITED(status) ? std::strerror(WEXITSTATUS(status)) : "the probe was ended by a signal")
           + "), as under strace -f or with kernel.yama.ptrace_scope 3";
}

#if defined(__x86_64__)

constexpr const char* noRegisterReader = "";

// The calls of each kind that a run counts.
std::vector<long> callsOf(Calls kind)
{
    switch (kind) {
    case Calls::Reads:
        return {SYS_read, SYS_pread64, SYS_readv};
    case Calls::Syncs:
        return {SYS_fsync, SYS_fdatasync};
    case Calls::ModeChanges:
        return {SYS_chmod, SYS_fchmod, SYS_fchmodat};
    case Calls::MaskChanges:
        return {SYS_umask};
    case Calls::Opens:
        return {SYS_open, SYS_openat, SYS_creat};
    case Calls::FolderChanges:
        break;
    }
    return {SYS_rename, SYS_renameat, SYS_renameat2, SYS_link, SYS_linkat, SYS_unlink, SYS_unlinkat};
}

// A filter under which the process stops for its tracer as it enters one of these calls
// (SECCOMP_RET_TRACE) and makes every other call untraced: a stop at each call of a save
// cost more than the save.
std::vector<sock_filter> stopsAt(const std::vector<long>& calls)
{
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return filter;
}

std::string callName(long call)
{
    switch (call) {
    case SYS_rename: return "rename";
    case SYS_renameat: return "renameat";
    case SYS_renameat2: return "renameat2";
    case SYS_link: return "link";
    case SYS_linkat: return "linkat";
    case SYS_unlink: return "unlink";
    case SYS_unlinkat: return "unlinkat";
    case SYS_fsync: return "fsync";
    case SYS_fdatasync: return "fdatasync";
    default: return std::to_string(call);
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

// The text at address in the child, up to its NUL.
std::string childText(pid_t child, unsigned long long address)
{
    std::string text;
    for (;;) {
        errno = 0;
        const long word = ptrace(PTRACE_PEEKDATA, child, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0)
            fail("PTRACE_PEEKDATA");
        const char* bytes = reinterpret_cast<const char*>(&word);
        for (std::size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == '\0')
                return text;
            text += bytes[i];
        }
    }
}

// The path the system gives for the child's open file fd.
std::string openFilePath(pid_t child, unsigned long long fd)
{
    const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd);
    char path[4096];
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length < 0 ? std::string() : std::string(path, std::size_t(length));
}

// At a call's entry: the paths the call names.
std::vector<std::string> namedPaths(pid_t child, long call)
{
    const user_regs_struct regs = registersOf(child);
    switch (call) {
    case SYS_rename:
    case SYS_link:
        return {childText(child, regs.rdi), childText(child, regs.rsi)};
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat:
        return {childText(child, regs.rsi), childText(child, regs.r10)};
    case SYS_unlink:
    case SYS_chmod:
    case SYS_open:
    case SYS_creat:
        return {childText(child, regs.rdi)};
    case SYS_unlinkat:
    case SYS_fchmodat:
    case SYS_openat:
        return {childText(child, regs.rsi)};
    case SYS_fchmod:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_read:
    case SYS_pread64:
    case SYS_readv:
        return {openFilePath(child, regs.rdi)};
    default:
        return {};
    }
}

#else

constexpr const char* noRegisterReader = "the save tracer reads system calls from x86-64 registers only";

std::vector<long> callsOf(Calls)
{
    throw std::runtime_error(noRegisterReader);
}

std::vector<sock_filter> stopsAt(const std::vector<long>&)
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

std::vector<std::string> namedPaths(pid_t, long)
{
    throw std::runtime_error(noRegisterReader);
}

std::string callName(long)
{
    throw std::runtime_error(noRegisterReader);
}

#endif

// A child that runs work under this process's trace, stopped before work begins, and
// stops for it only as it enters the calls that filter (stopsAt) traces. One that still
// runs when this goes is killed and reaped.
class TracedChild {
public:
    TracedChild(const std::function<void()>& work, const std::vector<sock_filter>& filter)
    {
        const sock_fprog stops{static_cast<unsigned short>(filter.size()), const_cast<sock_filter*>(filter.data())};
        child = boundedChild();
        if (child < 0)
            fail("fork");
        if (child == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == -1)
                _exit(126);
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &stops) != 0)
                _exit(noFilter);
            raise(SIGSTOP);
            try {
                work();
            } catch (...) {
                _exit(125);
            }
            _exit(0);
        }
        try {
            const int status = waitForChange(child);
            ended = hasEnded(status);
            if (ended)
                throw std::runtime_error(WIFEXITED(status) && WEXITSTATUS(status) == noFilter
                                             ? "tracing a save: the system refuses the child a seccomp filter"
                                             : "tracing a save: the child could not be traced");
            trace(PTRACE_SETOPTIONS, child, nullptr,
                  reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL)),
                  "PTRACE_SETOPTIONS");
        } catch (const std::runtime_error&) {
            killAndReap();
            throw;
        }
    }

    ~TracedChild() { killAndReap(); }

    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    pid_t pid() const { return child; }

    // Lets the child run to its entry into the next traced call, handing on any signal it
    // receives. False once it has ended.
    bool nextTracedCall() { return resumeUntil(PTRACE_CONT, SIGTRAP | (PTRACE_EVENT_SECCOMP << 8)); }

    // At a call's entry: lets the child run to the call's exit. False once it has ended.
    bool toCallExit() { return resumeUntil(PTRACE_SYSCALL, SIGTRAP | 0x80); }

    void kill()
    {
        if (::kill(child, SIGKILL) != 0)
            fail("kill");
        while (!ended)
            ended = hasEnded(waitForChange(child));
    }

private:
    bool resumeUntil(enum __ptrace_request how, int stop)
    {
        int signal = 0;
        while (!ended) {
            trace(how, child, nullptr, reinterpret_cast<void*>(long(signal)), "resuming the child");
            const int status = waitForChange(child);
            ended = hasEnded(status);
            if (ended)
                break;
            if (status >> 8 == stop)
                return true;
            // A signal the child received goes on to it; the stops of the trace carry none.
            const bool traceStop = status >> 16 != 0 || WSTOPSIG(status) == (SIGTRAP | 0x80);
            signal = traceStop ? 0 : WSTOPSIG(status);
        }
        return false;
    }

    void killAndReap() noexcept
    {
        if (ended || ::kill(child, SIGKILL) != 0)
            return;
        try {
            while (!hasEnded(waitForChange(child))) {
            }
        } catch (const std::runtime_error&) {
            // Sent SIGKILL, it ends all the same; only its reaping is left undone.
        }
        ended = true;
    }

    // The end status of a child that could not take its filter.
    static constexpr int noFilter = 124;

    pid_t child = -1;
    bool ended = false;
};

void failCall(TracedChild& child, int error)
{
    skipEnteredCall(child.pid());
    if (child.toCallExit())
        setCallResult(child.pid(), -error);
}

// What to do with a counted call the child enters: let it go on, fail it, or kill the
// child there.
enum class Act { Go, Fail, Kill };

// Runs work in a traced child to its end, or until act kills it, and asks act at the
// entry of each counted call what to do with it; a call failed fails with error.
void traceCalls(const std::function<void()>& work, const std::vector<Calls>& calls, int error,
                const std::function<Act(pid_t child, long call)>& act)
{
    if (const std::string why = whyNoTracing(); !why.empty())
        throw std::runtime_error(why);
    std::vector<long> traced;
    for (const Calls kind : calls) {
        const std::vector<long> ofKind = callsOf(kind);
        traced.insert(traced.end(), ofKind.begin(), ofKind.end());
    }
    TracedChild child(work, stopsAt(traced));
    while (child.nextTracedCall()) {
        switch (act(child.pid(), enteredCall(child.pid()))) {
        case Act::Go:
            break;
        case Act::Kill:
            child.kill();
            return;
        case Act::Fail:
            failCall(child, error);
            break;
        }
    }
}

} // namespace

std::string whyNoTracing()
{
    static const std::string why = *noRegisterReader ? std::string(noRegisterReader) : tracingRefused();
    return why;
}

ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error, Calls calls)
{
    ChildRun run;
    traceCalls(work, {calls}, error, [&](pid_t, long) {
        if (++run.changes != change)
            return Act::Go;
        run.stopped = true;
        return how == Stop::Kill ? Act::Kill : Act::Fail;
    });
    return run;
}

int runRefused(const std::function<void()>& work, Calls calls, int error,
               const std::function<bool(const std::string& path)>& refuse)
{
    int refused = 0;
    traceCalls(work, {calls}, error, [&](pid_t child, long call) {
        if (refuse) {
            const std::vector<std::string> paths = namedPaths(child, call);
            if (std::none_of(paths.begin(), paths.end(), refuse))
                return Act::Go;
        }
        ++refused;
        return Act::Fail;
    });
    return refused;
}

std::vector<CallMade> callsMade(const std::function<void()>& work, const std::vector<Calls>& calls)
{
    std::vector<CallMade> made;
    traceCalls(work, calls, 0, [&](pid_t child, long call) {
        made.push_back({callName(call), namedPaths(child, call)});
        return Act::Go;
    });
    return made;
}

int countFolderChanges(const std::function<void()>& work, Calls calls)
{
    return runStoppedAt(work, 0, Stop::Kill, ENOSPC, calls).changes;
}

} // namespace testenv

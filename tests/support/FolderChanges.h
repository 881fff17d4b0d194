#pragma once

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace testenv {

// A save becomes visible on disk at the calls that change a folder's entries (rename,
// link, unlink): between two of them the data files read the same. These run work in a
// forked child and stop it as it enters such a call: killed there with SIGKILL, as a
// crash or a power cut ends a program, or the call fails with an error, as the kernel
// fails it for a full disk, and the child goes on. The child is traced with ptrace and
// stops only at the calls counted (a seccomp filter hands those to the tracer), and it
// ends with _exit once work returns, so nothing of the test's own process runs in it.
//
// Every trace call is checked and every wait for the child is bounded: a run that goes
// wrong throws std::runtime_error with the reason, the child killed, rather than hang.
enum class Stop { Kill, Fail };

struct ChildRun {
    int changes = 0;      // folder changes the child started, the stopped one included
    bool stopped = false; // it reached the change it was to stop at
};

// The calls a run counts and stops at: the folder changes, the reads of open files
// (read, pread64, readv), the syncs of a file or a folder to the disk (fsync,
// fdatasync; a failing disk fails these and the reads with EIO), the changes of a
// file's permissions (chmod, fchmod, fchmodat) or of the process's umask, and the opens
// of a file by its path (open, openat, creat), which make the file where it is missing.
enum class Calls { FolderChanges, Reads, Syncs, ModeChanges, MaskChanges, Opens };

// Stops the child at its change-th counted call (from 1).
ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error = ENOSPC,
                      Calls calls = Calls::FolderChanges);

// Runs work to its end in a child and counts its folder changes, its reads or its syncs.
int countFolderChanges(const std::function<void()>& work, Calls calls = Calls::FolderChanges);

// Runs work to its end in a child in which each counted call that names a path for which
// refuse is true, or every counted call when refuse is empty, fails with error: a file
// system that does not support the call, or that refuses it for that file. A call on an
// open file names the path the system gives for it; a rename names both of its paths.
// Returns how many calls failed.
int runRefused(const std::function<void()>& work, Calls calls, int error,
               const std::function<bool(const std::string& path)>& refuse = {});

// A counted call that a child entered: its name ("rename", "unlink", "fsync" ...) and the
// paths it names, as runRefused gives them.
struct CallMade {
    std::string name;
    std::vector<std::string> paths;
};

// Runs work to its end in a child and gives each call it entered of the kinds in calls,
// in the order they were made.
std::vector<CallMade> callsMade(const std::function<void()>& work, const std::vector<Calls>& calls);

// Why a child cannot be traced here, empty when it can: tracing refused (the tests run
// under a tracer of their own, such as strace -f, or the system forbids it), or a machine
// whose registers this reader does not know. A test that stops saves skips with it.
std::string whyNoTracing();

} // namespace testenv

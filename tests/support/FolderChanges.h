#pragma once

#include <cerrno>
#include <functional>

namespace testenv {

// A save becomes visible on disk at the calls that change a folder's entries (rename,
// link, unlink): between two of them the data files read the same. These run work in a
// forked child and stop it as it enters such a call: killed there with SIGKILL, as a
// crash or a power cut ends a program, or the call fails with an error, as the kernel
// fails it for a full disk, and the child goes on. The child is traced with ptrace, and
// ends with _exit once work returns, so nothing of the test's own process runs in it.
enum class Stop { Kill, Fail };

// The calls counted: those that change a folder's entries, or those that sync a file or a
// folder to the disk (fsync, fdatasync), which a failing disk fails with EIO.
enum class Calls { folderChanges, syncs };

struct ChildRun {
    int changes = 0;      // counted calls the child started, the stopped one included
    bool stopped = false; // it reached the call it was to stop at
};

// Stops the child at its change-th folder change, or its change-th sync (counted from 1).
ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error = ENOSPC,
                      Calls calls = Calls::folderChanges);

// Runs work to its end in a child and counts its folder changes.
int countFolderChanges(const std::function<void()>& work);

} // namespace testenv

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

struct ChildRun {
    int changes = 0;      // folder changes the child started, the stopped one included
    bool stopped = false; // it reached the change it was to stop at
};

// The calls a run counts and stops at: the folder changes, or the syncs of a file or a
// folder to the disk (fsync, fdatasync), which a failing disk fails with EIO.
enum class Calls { FolderChanges, Syncs };

// Stops the child at its change-th counted call (from 1).
ChildRun runStoppedAt(const std::function<void()>& work, int change, Stop how, int error = ENOSPC,
                      Calls calls = Calls::FolderChanges);

// Runs work to its end in a child and counts its folder changes, or its syncs.
int countFolderChanges(const std::function<void()>& work, Calls calls = Calls::FolderChanges);

} // namespace testenv

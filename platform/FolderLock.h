#pragma once

#include <QString>

// A lock of the system (flock) on a folder itself, for one process at a time. It needs no
// file and no room on the disk, whatever lies in the folder, and the system drops it when
// the process ends, however it ends, so no lock outlives the copy that held it. Taking it
// never waits.
class FolderLock {
public:
    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,   // no lock can be had on it: it cannot be opened, or its file
                       // system keeps no such locks
    };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

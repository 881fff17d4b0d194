#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testenv {

// A full disk, as the kernel gives it: while this lives, no file of the process may
// grow past bytes, and a write past it fails with EFBIG instead of ending the process.
// Files that are already longer are left as they are. Everything is restored after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    struct sigaction savedAction_{};
};

} // namespace testenv

/*
 * Lowers the soft file-size limit while the object lives and ignores SIGXFSZ meanwhile; the
 * destructor restores the saved limit and handler.
 */
#include "tests/support/FileSizeLimit.h"

#include <stdexcept>

namespace testenv {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &savedAction_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    // Only the soft limit changes, so setrlimit fails and throws when bytes exceeds the hard
    // limit.
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &savedAction_, nullptr);
}

} // namespace testenv

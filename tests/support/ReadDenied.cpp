/*
 * Lowers the two file-permission overrides in the effective set and changes the file's bits while
 * a PermissionsDenied lives, saving both beforehand so the destructor can restore them.
 */
#include "tests/support/ReadDenied.h"

#include <QFile>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace testenv {

namespace {

__user_cap_header_struct capHeader()
{
    // Version 3 with pid 0 addresses the calling thread's two 32-bit words of capabilities.
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

PermissionsDenied::PermissionsDenied(const QString& path, QFileDevice::Permissions allowed)
    : path_(path), savedBits_(QFile::permissions(path))
{
    auto header = capHeader();
    if (syscall(SYS_capget, &header, savedCaps_) != 0)
        throw std::runtime_error("cannot read the process's capabilities");
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(savedCaps_), std::end(savedCaps_), lowered);
    // Both capabilities are numbered below 32, so clearing bits in word 0 is enough.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (syscall(SYS_capset, &header, lowered) != 0)
        throw std::runtime_error("cannot lower the process's capabilities");
    // The bits change only after both system calls succeed, so a throw leaves the file as it was.
    QFile::setPermissions(path_, allowed);
}

PermissionsDenied::~PermissionsDenied()
{
    auto header = capHeader();
    syscall(SYS_capset, &header, savedCaps_);
    QFile::setPermissions(path_, savedBits_);
}

} // namespace testenv

#pragma once

#include <QFileDevice>
#include <QString>

#include <linux/capability.h>

namespace testenv {

// A file whose permission bits allow only `allowed` while this lives. A test may run
// as root, who reads and writes any file whatever its bits, so the process also sets
// aside its power to override file permissions (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH
// leave its effective set; they stay permitted); an ordinary user has no such power to
// set aside. The folder still lets the owner replace the file, as a real file's folder
// would. The bits and the powers are restored after.
class PermissionsDenied {
public:
    PermissionsDenied(const QString& path, QFileDevice::Permissions allowed);
    ~PermissionsDenied();
    PermissionsDenied(const PermissionsDenied&) = delete;
    PermissionsDenied& operator=(const PermissionsDenied&) = delete;

private:
    QString path_;
    QFileDevice::Permissions savedBits_;
    __user_cap_data_struct savedCaps_[_LINUX_CAPABILITY_U32S_3]{};
};

// A file that exists but cannot be read.
class ReadDenied : public PermissionsDenied {
public:
    explicit ReadDenied(const QString& path) : PermissionsDenied(path, {}) {}
};

// A file that can be read but not written.
class WriteDenied : public PermissionsDenied {
public:
    explicit WriteDenied(const QString& path)
        : PermissionsDenied(path, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup
                                      | QFileDevice::ReadOther)
    {
    }
};

} // namespace testenv

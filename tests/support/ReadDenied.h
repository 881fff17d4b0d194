#pragma once

#include <QFileDevice>
#include <QString>

#include <linux/capability.h>

namespace testenv {

// A file that exists but cannot be read: its permission bits allow nothing while this
// lives. Tests run as root, which reads any file whatever its bits, so the process also
// sets aside its power to override file permissions (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH leave its effective set; they stay permitted). The folder still
// lets the owner replace the file, as a real unreadable file's folder would. The bits
// and the powers are restored after.
class ReadDenied {
public:
    explicit ReadDenied(const QString& path);
    ~ReadDenied();
    ReadDenied(const ReadDenied&) = delete;
    ReadDenied& operator=(const ReadDenied&) = delete;

private:
    QString path_;
    QFileDevice::Permissions savedBits_;
    __user_cap_data_struct savedCaps_[_LINUX_CAPABILITY_U32S_3]{};
};

} // namespace testenv

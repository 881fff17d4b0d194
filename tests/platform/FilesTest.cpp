#include "platform/Files.h"

#include "tests/support/Fifo.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// The kind of what lies at path itself, a link not followed.
mode_t kindAt(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// A Unix socket bound at path; its file stays when the socket is closed.
std::shared_ptr<testenv::Fifo> socketAt(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    return nullptr;
}

// A device for a link to name: the system's own /dev/zero for a process that may not
// write in /dev, since no save of his can replace it there; for one that may (root), a
// twin of it at twinPath, so that a save that wrongly went through the link would
// replace the twin, never the system's. Only root may make a device, and only he needs to.
QString aDeviceNoSaveCanReplace(const QString& twinPath)
{
    if (::faccessat(AT_FDCWD, "/dev", W_OK, AT_EACCESS) != 0)
        return QStringLiteral("/dev/zero");
    EXPECT_EQ(::mknod(QFile::encodeName(twinPath).constData(), S_IFCHR | 0600, makedev(1, 5)), 0)
        << std::strerror(errno);
    return twinPath;
}

} // namespace

// Opening a FIFO waits for a writer, and a socket or a device holds no data file: what is
// not a regular file is unreadable at once, and a save never replaces it. A save is
// refused for what the thing is, before it writes anything, so a save that went on and
// failed later (beside the system's /dev/zero, where an ordinary user may not write)
// does not pass for a refusal.
TEST(Files, WhatIsNoRegularFileIsUnreadableAndNeverWrittenOver)
{
    const QString folder = testenv::home() + "/notregular";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    struct Case {
        const char* name;
        const char* reason;
        // Makes the thing at path; a FIFO is handed back to be watched.
        std::function<std::shared_ptr<testenv::Fifo>(const QString& path)> make;
    };
    const Case cases[] = {
        {"fifo", "not a regular file",
         [](const QString& path) { return std::make_shared<testenv::Fifo>(path); }},
        {"link to a fifo", "not a regular file",
         [](const QString& path) {
             auto fifo = std::make_shared<testenv::Fifo>(path + ".target");
             QFile::link(path + ".target", path);
             return fifo;
         }},
        {"socket", "not a regular file", socketAt},
        {"link to a device", "not a regular file",
         [](const QString& path) {
             QFile::link(aDeviceNoSaveCanReplace(path + ".device"), path);
             return nullptr;
         }},
        {"folder", "Is a directory",
         [](const QString& path) {
             QDir().mkpath(path);
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + "/" + c.name + ".xml";
        const std::shared_ptr<testenv::Fifo> fifo = c.make(path);
        const mode_t kind = kindAt(path);
        const QString target = QFileInfo(path).canonicalFilePath();
        const mode_t targetKind = kindAt(target);
        // Why the save was refused; "saved" when it went through.
        const auto refusal = [&path] {
            try {
                Files::writeAtomically(path, "<root/>");
                return std::string("saved");
            } catch (const Files::Failure& failure) {
                return failure.reason().toStdString();
            }
        };
        EXPECT_EQ(refusal(), c.reason) << "before a read";
        try {
            Files::read(path, 1000);
            ADD_FAILURE() << "read";
        } catch (const Files::Failure& failure) {
            EXPECT_EQ(failure.path(), path);
            EXPECT_EQ(failure.reason(), c.reason);
        }
        EXPECT_EQ(refusal(), "it could not be read: " + std::string(c.reason)) << "after the read";
        EXPECT_EQ(kindAt(path), kind);
        EXPECT_EQ(kindAt(target), targetKind);
        if (fifo) {
            EXPECT_FALSE(fifo->released()) << "opened the way that waits for a writer";
        }
    }
}

// A save replaces the file a link names (a player may keep his files elsewhere), keeps
// the permissions the old file had, gives a first file the usual ones, and leaves no
// new file beside it.
TEST(Files, ASaveReplacesTheLinkedFileWithItsPermissions)
{
    const QString folder = testenv::home() + "/saves";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/elsewhere");
    const QString kept = folder + "/elsewhere/kept.xml";
    const QString linked = folder + "/linked.xml";
    testenv::writeBytes(kept, "old");
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    QFile::link(kept, linked);
    Files::writeAtomically(linked, "new");
    EXPECT_EQ(kindAt(linked), S_IFLNK);
    EXPECT_EQ(testenv::readBytes(kept), "new");
    struct stat info {};
    ::stat(QFile::encodeName(kept).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const QString first = folder + "/first.xml";
    const mode_t mask = ::umask(022);
    Files::writeAtomically(first, "first");
    ::umask(mask);
    ::stat(QFile::encodeName(first).constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"first.xml", "linked.xml"}));
    EXPECT_EQ(QDir(folder + "/elsewhere").entryList(QDir::Files), QStringList({"kept.xml"}));
}

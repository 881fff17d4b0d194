#pragma once

// The developer tools run the program in a home folder of their own, so a real player's
// settings, records and logs are never read or touched.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// Points HOME and the XDG folders into a fresh temporary folder for as long as it lives;
// make it before the application object. inMemory puts it in /dev/shm where the system
// has it, for a tool whose saves should not wait for the disk.
class ScratchHome {
public:
    explicit ScratchHome(bool inMemory = false)
        : folder(inMemory && QDir(QStringLiteral("/dev/shm")).exists()
                     ? QStringLiteral("/dev/shm/zandrel-tool-XXXXXX")
                     : QDir::tempPath() + QStringLiteral("/zandrel-tool-XXXXXX"))
    {
        qputenv("HOME", folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
        qputenv("XDG_STATE_HOME", (folder.path() + "/state").toUtf8());
    }

private:
    QTemporaryDir folder;
};

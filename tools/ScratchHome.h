#pragma once

// The tests, the developer tools and the fuzz targets run the program in a home folder
// of their own, so a real player's settings, records and logs are never read or touched.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder, named zandrel-<use>-XXXXXX and removed when this is destroyed,
// that HOME and the XDG folders point into for as long as it lives; make it before the
// application object. Place::memory puts it in /dev/shm where the system offers it, for a
// run whose saves should not wait for the disk.
class ScratchHome {
public:
    enum class Place { disk, memory };

    explicit ScratchHome(const char* use, Place place = Place::disk)
        : folder(parent(place) + QStringLiteral("/zandrel-") + QLatin1String(use) + QStringLiteral("-XXXXXX"))
    {
        pointInto(folder.path());
    }

    QString path() const { return folder.path(); }

    // HOME is home itself, and each XDG folder a folder of its own below it. The runtime
    // folder is made at once, readable by its owner alone, as the system makes its own.
    static void pointInto(const QString& home)
    {
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_STATE_HOME", (home + QStringLiteral("/state")).toUtf8());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
        const QString runtime = home + QStringLiteral("/runtime");
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    static QString parent(Place place)
    {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        return place == Place::memory && memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    }

    QTemporaryDir folder;
};

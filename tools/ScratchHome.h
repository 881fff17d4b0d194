#pragma once

// The tests, the developer tools and the fuzz targets run the program in a home folder
// of their own, so a real player's settings, records and logs are never read or touched.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

// A fresh temporary folder, named zandrel-<use>-XXXXXX and removed when this is destroyed,
// that HOME and the XDG folders point into for as long as it lives; make it before the
// application object. Place::memory puts it in /dev/shm where the system offers it, for a
// run whose saves should not wait for the disk. A program ended from outside while the
// first one lives (endingSignals: Ctrl+C, a closed terminal, a kill) removes it before it
// ends of the signal, after ending the children that write in it (endChildrenOnInterrupt).
class ScratchHome {
public:
    enum class Place { disk, memory };

    explicit ScratchHome(const char* use, Place place = Place::disk)
        : folder(parent(place) + QStringLiteral("/zandrel-") + QLatin1String(use) + QStringLiteral("-XXXXXX"))
    {
        pointInto(folder.path());
        armed = arm(QFile::encodeName(folder.path()));
    }

    ~ScratchHome()
    {
        if (armed)
            disarm();
    }

    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    QString path() const { return folder.path(); }

    // The signals that end a program from outside and so remove its home: Ctrl+C, the
    // hang-up of a closed terminal, and a kill's own. One that the program was started
    // ignoring stays ignored (nohup ignores the hang-up, and a script's background job
    // Ctrl+C). SIGQUIT (Ctrl+\) is left out: it ends the program with a core dump, as it
    // was, for a look at it.
    static constexpr int endingSignals[] = {SIGINT, SIGHUP, SIGTERM};

    // The process group of the children that live in the home, or 0 for none: an
    // interrupted program kills the group and waits for every child of its own to end
    // before it removes the folder. A program whose children's children live there too
    // makes itself their reaper (PR_SET_CHILD_SUBREAPER), so that it waits for them as well.
    static void endChildrenOnInterrupt(pid_t group) { removal.children = group; }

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

    // The folder an interrupted program removes, and the process that made it: a child
    // forked from that process keeps its handlers, and leaves the folder to its parent.
    // What each ending signal did before, put back as the home goes.
    struct Removal {
        char path[4096];
        pid_t owner;
        pid_t children;
        struct sigaction before[std::size(endingSignals)];
    };
    static inline Removal removal{};

    // Whether this folder is the one to remove: the first home made, with a path that fits.
    static bool arm(const QByteArray& path)
    {
        if (removal.owner != 0 || path.size() >= qsizetype(sizeof removal.path))
            return false;
        std::memcpy(removal.path, path.constData(), size_t(path.size()) + 1);
        removal.owner = getpid();
        struct sigaction action{};
        action.sa_handler = interrupted;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
            sigaction(endingSignals[i], nullptr, &removal.before[i]);
            if (removal.before[i].sa_handler != SIG_IGN)
                sigaction(endingSignals[i], &action, nullptr);
        }
        return true;
    }

    static void disarm()
    {
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &removal.before[i], nullptr);
        removal.owner = 0;
    }

    // Runs in the signal handler, so only calls that are safe there: rm removes the folder
    // in a process of its own, then the signal ends the program as it would have.
    static void interrupted(int number)
    {
        if (getpid() == removal.owner) {
            if (removal.children > 0)
                kill(-removal.children, SIGKILL);
            while (removal.children > 0 && (waitpid(-1, nullptr, 0) > 0 || errno == EINTR)) {
            }
            const pid_t remover = _Fork();
            if (remover == 0) {
                char rm[] = "rm", options[] = "-rf", end[] = "--";
                char* const arguments[] = {rm, options, end, removal.path, nullptr};
                execve("/bin/rm", arguments, environ);
                _exit(127);
            }
            while (remover > 0 && waitpid(remover, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        std::signal(number, SIG_DFL);
        raise(number);
    }

    QTemporaryDir folder;
    bool armed = false;
};

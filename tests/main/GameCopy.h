#pragma once

// A copy of the game as a process of its own: the start-up probe
// (tests/support/start-probe.cpp), which runs the program's own start, loop and end.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStringList>

#include <sys/prctl.h>

#include <linux/capability.h>

#include <csignal>
#include <map>
#include <set>

#include "tests/support/FileBytes.h"
#include "tools/Children.h"
#include "tools/Patience.h"

namespace testenv {

// The environment of copies that live in `home`: HOME is there, and the XDG folders
// below it.
inline QProcessEnvironment environmentIn(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// Every file below a folder, by its path there, with its bytes.
inline std::map<QString, QByteArray> filesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readBytes(path);
    }
    return files;
}

// A player's copy runs with none of root's powers (the tests may run as root), so that a
// file of mode 000, another user's file or a read-only folder is as closed to it as to
// any player. Dropped from the bounding set, the powers stay gone across the exec of the
// copy; an ordinary user has none to drop.
inline void asAPlayer()
{
    for (int power = 0; power <= CAP_LAST_CAP; ++power)
        ::prctl(PR_CAPBSET_DROP, power, 0, 0, 0);
}

// The end requests that copies started now ignore, as under nohup; none unless a case
// says so (IgnoringEndRequests).
inline std::set<int>& ignoredEndRequests()
{
    static std::set<int> ignored;
    return ignored;
}

// While this lives, copies start ignoring these end requests.
class IgnoringEndRequests {
public:
    explicit IgnoringEndRequests(std::initializer_list<int> requests) : requests(requests)
    {
        ignoredEndRequests().insert(requests);
    }
    ~IgnoringEndRequests()
    {
        for (const int request : requests)
            ignoredEndRequests().erase(request);
    }
    IgnoringEndRequests(const IgnoringEndRequests&) = delete;
    IgnoringEndRequests& operator=(const IgnoringEndRequests&) = delete;

private:
    std::set<int> requests;
};

// A copy takes the end requests (SIGTERM, SIGHUP, SIGINT) and the SIGQUIT of Ctrl+\ as a
// desktop session gives them to a program it starts, whatever the test program was
// started with (nohup ignores SIGHUP, and a script's background job SIGINT and SIGQUIT),
// but for those a case has it ignore.
inline void endRequestsAsTheCaseSays()
{
    for (const int request : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        ::signal(request, ignoredEndRequests().count(request) != 0 ? SIG_IGN : SIG_DFL);
}

// One copy of the game, with what it has written to its standard output so far. It keeps
// the file-size limit of the test at its start, and so a full disk, and dies with the test.
class Copy {
public:
    explicit Copy(const QProcessEnvironment& environment, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([dies = diesWithTheTest()] {
            dies();
            asAPlayer();
            endRequestsAsTheCaseSays();
        });
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zandrel_start_probe"), arguments);
    }

    ~Copy()
    {
        if (process.state() != QProcess::NotRunning)
            killNow();
    }

    // Whether the copy writes line before it ends, within the patience of the test.
    bool says(const QString& line)
    {
        const auto end = deadline();
        while (!lines().contains(line)) {
            if (msUntil(end) == 0 || !process.waitForReadyRead(msUntil(end)))
                return lines().contains(line);
        }
        return true;
    }

    // Waits for the end; false when the copy is still running at the end of the patience.
    bool ends()
    {
        const bool ended = process.waitForFinished(msUntil(deadline()));
        output += process.readAllStandardOutput();
        return ended;
    }

    // Closing its input is how the probe's player quits.
    bool quits()
    {
        process.closeWriteChannel();
        return ends() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    void killNow()
    {
        process.kill();
        process.waitForFinished(patienceMs);
    }

    QStringList lines()
    {
        output += process.readAllStandardOutput();
        return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    }

    QProcess process;

private:
    QByteArray output;
};

} // namespace testenv

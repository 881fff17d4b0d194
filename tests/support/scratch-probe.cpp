// A program that lives in a scratch home, as every tool does, for the tests of a tool
// interrupted: it makes the home (in memory with the argument "memory"), writes a file
// in a folder of it, prints the home's path and waits for a signal. With a second
// argument "writer" a child of its own, as the crash tool's are, keeps writing files in
// the home until it is killed.

#include <QDir>
#include <QFile>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "tools/ScratchHome.h"

namespace {

void startWriter(const QString& home)
{
    const QByteArray folder = QFile::encodeName(home + QStringLiteral("/config/Zandrel"));
    const pid_t writer = fork();
    if (writer == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            QDir().mkpath(QFile::decodeName(folder));
            QFile file(QFile::decodeName(folder) + QStringLiteral("/Zandrel.xml"));
            if (file.open(QIODevice::WriteOnly))
                file.write("<settings/>");
        }
    }
    setpgid(writer, writer);
    ScratchHome::endChildrenOnInterrupt(writer);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool memory = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    const ScratchHome home("probe", memory ? ScratchHome::Place::memory : ScratchHome::Place::disk);
    QDir().mkpath(home.path() + QStringLiteral("/config/Zandrel"));
    QFile file(home.path() + QStringLiteral("/config/Zandrel/Zandrel.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write("<settings/>") != 11)
        return 2;
    file.close();
    if (argc > 2 && std::strcmp(argv[2], "writer") == 0)
        startWriter(home.path());
    std::printf("%s\n", qPrintable(home.path()));
    std::fflush(stdout);
    for (;;)
        pause();
}

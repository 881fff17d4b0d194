// A program that lives in a scratch home, as every tool does, for the tests of a tool
// interrupted: it makes the home (in memory with the argument "memory"), writes a file
// in a folder of it, prints the home's path and waits for a signal.

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tools/ScratchHome.h"

int main(int argc, char* argv[])
{
    const bool memory = argc > 1 && std::strcmp(argv[1], "memory") == 0;
    const ScratchHome home("probe", memory ? ScratchHome::Place::memory : ScratchHome::Place::disk);
    QDir().mkpath(home.path() + QStringLiteral("/config/Zandrel"));
    QFile file(home.path() + QStringLiteral("/config/Zandrel/Zandrel.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write("<settings/>") != 11)
        return 2;
    file.close();
    std::printf("%s\n", qPrintable(home.path()));
    std::fflush(stdout);
    for (;;)
        pause();
}

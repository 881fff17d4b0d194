// An X session (tools/XSession) held until the standard input ends: it writes the
// process id of its X server and of its window manager, a line each, once the window
// manager manages the screen, or why not to its standard error.

#include <QCoreApplication>

#include <cstdio>

#include "tools/XSession.h"

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const testenv::XSession session;
    if (!session.ready()) {
        std::fprintf(stderr, "%s\n", qPrintable(session.why()));
        return 1;
    }
    for (const qint64 process : session.processes())
        std::printf("%lld\n", static_cast<long long>(process));
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    return 0;
}

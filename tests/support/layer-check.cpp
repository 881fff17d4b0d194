// The layer check that every build runs before it compiles a target: it holds every source
// and header that the build lists (the file CMake writes, named by the argument) to the
// layer table of docs/design.md, writes each place that leaves it, a line each, to its
// standard error, and fails when there is one.

#include <QFile>

#include <cstdio>

#include "tests/support/LayerCheck.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <list of the build's sources>\n", argv[0]);
        return 2;
    }
    const layers::BuildList build = layers::readBuildList(QString::fromLocal8Bit(argv[1]));
    if (build.root.isEmpty() || build.sources.empty()) {
        std::fprintf(stderr, "%s: no sources listed\n", argv[1]);
        return 1;
    }
    QFile design(build.root + "/docs/design.md");
    if (!design.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(design.fileName()), qPrintable(design.errorString()));
        return 1;
    }
    const QStringList problems = layers::problems(build.root, QString::fromUtf8(design.readAll()), build.sources);
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

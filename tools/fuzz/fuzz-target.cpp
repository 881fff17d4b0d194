// Every libFuzzer target in one program: the check that the program's own name gives
// (fuzz-xml runs "xml"), run on each input in a scratch home of its own. A broken
// property aborts, so libFuzzer keeps the input. "zandrel-fuzz --link-targets", which
// the build runs, makes the link fuzz-<target> beside the program for each check, so
// the checks are the one list of targets.

#include "tools/fuzz/FuzzChecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/ScratchHome.h"

namespace {

QString (*check)(const QByteArray&) = nullptr;

// A link named fuzz-<target> to the program, beside it, for each check, and no other such
// link; the exit status.
int linkTargets(const QString& program)
{
    const QFileInfo self(program);
    const QDir folder = self.absoluteDir();
    for (const QFileInfo& old : folder.entryInfoList({QStringLiteral("fuzz-*")}, QDir::Files | QDir::System)) {
        if (old.isSymLink())
            QFile::remove(old.filePath());
    }
    for (const FuzzChecks::Target& target : FuzzChecks::targets()) {
        const QString link = folder.filePath(QStringLiteral("fuzz-") + QLatin1String(target.name));
        if (!QFile::link(self.fileName(), link)) {
            std::fprintf(stderr, "could not make the link %s\n", qPrintable(link));
            return 1;
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (*argc == 2 && std::strcmp((*argv)[1], "--link-targets") == 0)
        std::exit(linkTargets(QString::fromLocal8Bit((*argv)[0])));
    // In memory where the system offers it: each input saves files, and a save waits for
    // the disk.
    static const ScratchHome home("fuzz", ScratchHome::Place::memory);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    FuzzChecks::prepare();
    const QString name = QFileInfo(QString::fromLocal8Bit((*argv)[0])).fileName();
    for (const FuzzChecks::Target& target : FuzzChecks::targets()) {
        if (name == QStringLiteral("fuzz-") + QLatin1String(target.name))
            check = target.check;
    }
    if (!check) {
        std::fprintf(stderr, "%s: run as fuzz-<target>, a link named after one of the checks\n", qPrintable(name));
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString problem = check(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        std::abort();
    }
    return 0;
}

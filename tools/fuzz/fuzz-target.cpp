// Every libFuzzer target in one program: the check that the program's own name gives
// (fuzz-xml runs "xml"), run on each input in a scratch home of its own. A broken
// property aborts, so libFuzzer keeps the input.

#include "tools/fuzz/FuzzChecks.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "tools/ScratchHome.h"

namespace {

QString (*check)(const QByteArray&) = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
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

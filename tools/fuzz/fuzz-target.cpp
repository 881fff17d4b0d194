// Every libFuzzer target in one program: the check that the program's own name gives
// (fuzz-xml runs "xml"), run on each input in a scratch home of its own. A broken
// property aborts, so libFuzzer keeps the input.

#include "tools/fuzz/FuzzChecks.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QString (*check)(const QByteArray&) = nullptr;

void useScratchHome(const QString& home)
{
    for (const char* folder : {"config", "data", "state", "cache", "runtime"})
        QDir(home).mkpath(QLatin1String(folder));
    QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (home + "/state").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// In memory where the system offers it: each input saves files, and a save waits for the
// disk.
QString scratchTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/zandrel-fuzz-XXXXXX");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QTemporaryDir home(scratchTemplate());
    useScratchHome(home.path());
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

// Developer tool: how long the program takes from its start to a shown main window.
// Its options are in `usage`, by main, which --help prints.
//
// Each run starts the program as main() does, with a player already known (so no name
// is asked), until the main window is shown, then takes it all down again. It prints
// the slowest and the average run. --grab saves a picture of the table of the last run.
// --settings starts each run from a copy of the given settings file instead, whatever it
// holds; a name the start then asks for is answered at once by the dialog's close box.
// Run it with QT_QPA_PLATFORM=offscreen, or under a display to see real drawing.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include "app/g.h"
#include "main/Startup.h"
#include "platform/Folders.h"
#include "table/w_main.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"

namespace {

struct Options {
    int runs = 10;
    QString grabPath;
    QString settingsPath;
};

Options readOptions(const QStringList& args)
{
    Options options;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            options.runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--grab"))
            options.grabPath = args[++i];
        else if (args[i] == QLatin1String("--settings"))
            options.settingsPath = args[++i];
    }
    return options;
}

// The settings of the run: the given file in place of the game's, or a known player.
void prepareSettings(const QString& settingsPath)
{
    if (settingsPath.isEmpty()) {
        g::playerProfile = QStringLiteral("Benchmark");
        g::showProgress = false;
        return;
    }
    const QString path = Folders::dataFilePath(Folders::settingsFile);
    QFile::remove(path);
    QFile::copy(settingsPath, path);
}

// One start, to the shown main window; returns its time in milliseconds.
double timeOneStart(const Options& options, bool last)
{
    prepareSettings(options.settingsPath);
    const QObject run;
    QTimer::singleShot(0, &run, [] {
        if (QWidget* asked = QApplication::activeModalWidget())
            asked->windowHandle()->close();
    });
    QElapsedTimer clock;
    clock.start();
    startProgram();
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    if (last && !options.grabPath.isEmpty())
        w_main::instance()->grab().save(options.grabPath);
    endProgram();
    return elapsed;
}

} // namespace

// What --help prints.
const char usage[] = "usage: startup-time [--runs N] [--grab table.png] [--settings Zandrel.xml]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    const ScratchHome home("startup-time");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    const Options options = readOptions(QApplication::arguments());

    double slowest = 0;
    double total = 0;
    for (int run = 0; run < options.runs; ++run) {
        const double ms = timeOneStart(options, run + 1 == options.runs);
        slowest = std::max(slowest, ms);
        total += ms;
    }
    std::printf("runs %d slowest-ms %.1f average-ms %.1f\n", options.runs, slowest, total / options.runs);
    return 0;
}

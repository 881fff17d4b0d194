// Developer tool: how the play-by-play window copes with a long evening.
// Its options are in `usage`, by main, which --help prints.
//
// Plays N self-played games (1000 by default) with the log window closed, as the
// self-play tool does, and opens the window after 100 games and after N, timing each
// opening from the toggle to a drawn window with the newest row in view. Then it opens a
// window over the first --rows kept lines (10000) and times --adds rows (200) added one
// at a time, each to a drawn window, printing the median and the slowest, in wall time and
// in the processor time of the program's thread. It prints the
// program's resident memory after one game and after N, every tablecloth's picture
// loaded before the first. Run it with
// QT_QPA_PLATFORM=offscreen, or under a display to see real drawing.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/Catalog.h"
#include "app/Preferences.h"
#include "app/g.h"
#include "extras/progressMonitor.h"
#include "extras/scrollingListBox.h"
#include "extras/w_progress.h"
#include "platform/Random.h"
#include "table/SharedObjects.h"
#include "table/w_main.h"
#include "tools/AutoPlayer.h"
#include "tools/Headless.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"

namespace {

struct Options {
    int games = 1000;
    int rows = 10000;
    int adds = 200;
    unsigned seed = 1;
};

Options readOptions(const QStringList& args)
{
    Options options;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--games"))
            options.games = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--rows"))
            options.rows = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--adds"))
            options.adds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--seed"))
            options.seed = args[++i].toUInt();
    }
    return options;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Wall time, and the processor time of the program's thread, which a machine shared with
// other work does not stretch.
struct Stopwatch {
    struct Reading {
        double wallMs;
        double processorMs;
    };

    Stopwatch()
    {
        wall.start();
        processor = threadProcessorMs();
    }
    Reading read() const { return {double(wall.nsecsElapsed()) / 1e6, threadProcessorMs() - processor}; }

    static double threadProcessorMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }

    QElapsedTimer wall;
    double processor;
};

QByteArray shown(Stopwatch::Reading reading)
{
    return QByteArray::number(reading.wallMs, 'f', 3) + " ms (processor " + QByteArray::number(reading.processorMs, 'f', 3)
           + " ms)";
}

bool playGame(AutoPlayer& player)
{
    const int game = g::gameCount;
    for (int actions = 0; g::gameCount == game; ++actions) {
        if (actions > 5000 || !player.act())
            return false;
    }
    headless::closeAnnouncements();
    return true;
}

scrollingListBox* shownList()
{
    return g::progressionControl->iw_progress->lb_gameProgress;
}

// Lets the window do what it left for the event loop, drawing it included, as the player
// would see it next; false unless every kept line is a row and the newest is in view.
bool drawn()
{
    QApplication::processEvents();
    QApplication::processEvents();
    const QAbstractItemView* list = shownList();
    const int rows = list->model()->rowCount();
    if (rows != g::progressionControl->is_progression.size())
        return false;
    return rows == 0 || list->viewport()->rect().contains(list->visualRect(list->model()->index(rows - 1, 0)));
}

QByteArray timeOpening()
{
    const Stopwatch clock;
    g::progressionControl->ToggleProgressWindow();
    const bool ok = drawn();
    const Stopwatch::Reading opening = clock.read();
    if (!ok)
        std::fprintf(stderr, "the window did not show every line with the newest in view\n");
    g::progressionControl->ToggleProgressWindow();
    return shown(opening);
}

void timeAddedRows(const Options& options, QStringList lines)
{
    const QStringList later = lines.mid(options.rows, options.adds);
    lines.resize(std::min<qsizetype>(options.rows, lines.size()));
    g::progressionControl->is_progression = lines;
    std::printf("open at %lld lines: %s\n", qlonglong(lines.size()), timeOpening().constData());

    g::progressionControl->ToggleProgressWindow();
    drawn();
    std::vector<double> wall;
    std::vector<double> processor;
    for (const QString& line : later) {
        const Stopwatch clock;
        g::progressionControl->AddProgression(line);
        const bool ok = drawn();
        const Stopwatch::Reading row = clock.read();
        wall.push_back(row.wallMs);
        processor.push_back(row.processorMs);
        if (!ok)
            std::fprintf(stderr, "an added row is not in view\n");
    }
    g::progressionControl->ToggleProgressWindow();
    if (wall.empty())
        return;
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    const std::size_t middle = wall.size() / 2;
    std::printf("one row at %lld rows, over %zu rows: median %s, slowest %s\n", qlonglong(lines.size()), wall.size(),
                shown({wall[middle], processor[middle]}).constData(), shown({wall.back(), processor.back()}).constData());
}

} // namespace

// What --help prints.
const char usage[] = "usage: log-benchmark [--games N] [--rows N] [--adds N] [--seed X]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    const ScratchHome home("log-benchmark");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    const Options options = readOptions(QApplication::arguments());

    makeSharedObjects(std::make_shared<Random>(options.seed), std::make_shared<headless::Silence>());
    // The window's place, size and text size of a first start.
    g::LoadPreferences();
    g::playerProfile = QStringLiteral("Benchmark");
    g::opponentProfile = g::opponentNames[g::computerAbility];
    w_main table;
    AutoPlayer player(table);
    // The pictures of every tablecloth that the run's achievements may unlock, kept from
    // first use, are loaded before the first game, so that the memory measured is what
    // grows with the evening rather than what a run holds at most once.
    for (int cloth = 0; cloth < int(Catalog::tablecloths.size()); ++cloth)
        table.setBackdrop(cloth);
    table.setBackdrop(g::tableBackdrop);
    table.Reset();

    double afterOne = 0;
    double afterAll = 0;
    for (int game = 1; game <= options.games; ++game) {
        if (!playGame(player)) {
            std::fprintf(stderr, "game %d stuck in state %d\n", game, g::state);
            return 1;
        }
        if (game == 1)
            afterOne = residentMegabytes();
        if (game == options.games)
            afterAll = residentMegabytes();
        if (game == 100 || game == options.games) {
            std::printf("open after %d games (%lld lines): %s\n", game,
                        qlonglong(g::progressionControl->is_progression.size()), timeOpening().constData());
            std::fflush(stdout);
        }
    }
    const double opened = residentMegabytes();
    std::printf("memory after 1 game %.1f MB, after %d games %.1f MB (+%.1f MB), with its window opened once %.1f MB "
                "(+%.1f MB)\n",
                afterOne, options.games, afterAll, afterAll - afterOne, opened, opened - afterOne);
    std::fflush(stdout);
    timeAddedRows(options, g::progressionControl->is_progression);
    return 0;
}

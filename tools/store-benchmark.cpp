// Developer tool: how long each store takes to load and save the game's own files.
// Its options are in `usage`, by main, which --help prints.
//
// It writes one well-used profile the way the game does (settings with a few profiles,
// records of many games, every average, some achievements and their check values), then
// times N rounds of loading and saving each store and prints the median, the 99th
// percentile and the slowest round of each in microseconds. The show round is the
// disk's share of the player's action that ends a hand: the show rewrites the averages
// and their check value five times and syncs their folder once at its end. --home keeps the files in DIR (which must be empty) instead of a scratch
// folder: on the disk under test, with another program writing to it, the figures are
// what a player waits for on a busy disk. Run it with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/HashFile.h"
#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "records/StandingsConnection.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"

namespace {

struct Options {
    int runs = 200;
    QString home;
};

Options readOptions(const QStringList& args)
{
    Options options;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            options.runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--home"))
            options.home = args[++i];
    }
    return options;
}

void writeProfile()
{
    g::playerProfile = QStringLiteral("Benchmark");
    g::playerProfiles = {QStringLiteral("Benchmark"), QStringLiteral("Ann"), QStringLiteral("Bo")};
    g::SavePreferences();
    for (int game = 0; game < 60; ++game) {
        g::computerAbility = game % 3;
        StandingsConnection records;
        records.loadRecords();
        records.writeRecord(game % 4 == 0 ? -1 : game % 7 == 0 ? 2 : 1);
    }
    StandingsConnection averages;
    averages.loadAverages();
    for (const QString& key : StandingsConnection::averageKeys()) {
        averages.average(key) = 1234;
        averages.averageCount(key) = 150;
    }
    averages.writeAverages();
    for (const char* id : {"god", "run7", "score24"}) {
        Achievements achievements;
        achievements.loadAchievements();
        *achievements.flag(QLatin1String(id)) = true;
        achievements.saveAchievements();
    }
}

// The rounds' times in microseconds, fastest first.
std::vector<double> roundTimes(int runs, const std::function<void()>& round)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        round();
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

// What --help prints.
const char usage[] = "usage: store-benchmark [--runs N] [--home DIR]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    const ScratchHome scratch("tool");
    QApplication app(argc, argv);
    const Options options = readOptions(QApplication::arguments());
    if (!options.home.isEmpty())
        ScratchHome::pointInto(options.home);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    MsgBox::automate();
    g::q = std::make_shared<QueuedSound>();
    writeProfile();

    const std::vector<std::pair<const char*, std::function<void()>>> stores = {
        {"settings", [] { g::LoadPreferences(); g::SavePreferences(); }},
        {"check-values", [] { g::SaveHash(QStringLiteral("records"), g::LoadHash(QStringLiteral("records"))); }},
        {"records", [] { StandingsConnection s; s.loadRecords(); s.writeRecord(1); }},
        {"averages", [] { StandingsConnection s; s.loadAverages(); s.writeAverages(); }},
        {"achievements", [] { Achievements a; a.loadAchievements(); a.saveAchievements(); }},
        {"show", [] {
             const Files::GatheredFolderSyncs gathered([](const Files::Failure&) {});
             for (int average = 0; average < 5; ++average) {
                 StandingsConnection s;
                 s.loadAverages();
                 s.writeAverages();
             }
         }},
    };
    for (const auto& [name, round] : stores) {
        const std::vector<double> times = roundTimes(options.runs, round);
        std::printf("%-13s median-us %8.1f  p99-us %8.1f  worst-us %8.1f\n", name, times[times.size() / 2],
                    times[(times.size() - 1) * 99 / 100], times.back());
    }
    return 0;
}

// Developer tool: how long each store takes to load and save the game's own files.
//
//   store-benchmark [--runs N] [--home DIR]
//
// It writes one well-used profile the way the game does (settings with a few profiles,
// records of many games, every average, some achievements and their check values), then
// times N rounds of loading and saving each store and prints the median round of each
// in microseconds. --home keeps the files in DIR (which must be empty) instead of a
// scratch folder. Run it with QT_QPA_PLATFORM=offscreen.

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
#include "platform/MsgBox.h"
#include "records/StandingsConnection.h"
#include "tools/ScratchHome.h"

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

double medianMicroseconds(int runs, const std::function<void()>& round)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        round();
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

} // namespace

int main(int argc, char* argv[])
{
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
    };
    for (const auto& [name, round] : stores)
        std::printf("%-13s median-us %8.1f\n", name, medianMicroseconds(options.runs, round));
    return 0;
}

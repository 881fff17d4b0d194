// Plays whole games headless through the real main window: the player's side chooses
// by the hints, the computer plays at the strength asked. A developer's check that long
// runs neither crash, hang nor break the table's rules, and a measure of the game's speed.

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

#include "app/g.h"
#include "cards/Hand.h"
#include "table/BoardCanvas.h"
#include "table/SharedObjects.h"
#include "table/w_main.h"
#include "tools/AutoPlayer.h"
#include "tools/Headless.h"
#include "tools/ScratchHome.h"
#include "tools/Usage.h"

namespace {

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

// What --help prints.
const char usage[] = "usage: self-play [--games N] [--strength S] [--seed X]\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    // A settings folder of its own, so that a run touches no player's files; in memory
    // where the system offers it, so that the run measures the game rather than the disk.
    const ScratchHome home("self-play", ScratchHome::Place::memory);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel");
    QCommandLineParser options;
    options.addOption({"games", "Games to play.", "N", "100"});
    options.addOption({"strength", "The computer's strength, 0 to 2.", "S", "1"});
    options.addOption({"seed", "Seed of the random generator.", "X", "1"});
    // Parsed rather than processed, so that a wrong option returns from main and the
    // scratch home is removed.
    if (!options.parse(QApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(options.errorText()));
        return 2;
    }
    const int games = options.value("games").toInt();
    const int strength = std::clamp(options.value("strength").toInt(), g::strengthNovice, g::strengthGod);

    // The shared objects, as start-up makes them.
    makeSharedObjects(std::make_shared<Random>(options.value("seed").toUInt()), std::make_shared<headless::Silence>());
    g::playerProfile = "Self-play";
    g::computerAbility = strength;
    g::opponentProfile = g::opponentNames[strength];

    w_main table;
    AutoPlayer player(table);
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    int playerWins = 0;
    int skunks = 0;
    table.Reset();
    for (int n = 0; n < games; ++n) {
        const int game = g::gameCount;
        int lastPlayer = 0;
        int lastComputer = 0;
        for (int actions = 0; g::gameCount == game; ++actions) {
            if (actions > 5000 || !player.act()) {
                std::fprintf(stderr, "game %d stuck in state %d\n", n + 1, g::state);
                return 1;
            }
            const BoardCanvas& board = *table.cribbageBoard;
            const bool newGame = g::gameCount != game;
            // The count as it stands must fit: it may reach the pegging target, never pass it.
            if (!g::board->fits(0)
                || (!newGame && (board.playerScore < lastPlayer || board.opponentScore < lastComputer))) {
                std::fprintf(stderr, "game %d broke the rules in state %d\n", n + 1, g::state);
                return 1;
            }
            lastPlayer = board.playerScore;
            lastComputer = board.opponentScore;
        }
        const int player121 = table.cribbageBoard->playerScore;
        const int computer121 = table.cribbageBoard->opponentScore;
        playerWins += player121 == 121 ? 1 : 0;
        skunks += std::min(player121, computer121) < 91 ? 1 : 0;
        headless::closeAnnouncements();
    }
    std::printf("games %d player-wins %d computer-wins %d skunks %d seconds %.2f\n", games, playerWins,
                games - playerWins, skunks, cpuSeconds() - cpuStart);
    std::fflush(stdout);
    return 0;
}

// Every point passes through the two score hooks: they move the pegs, say whether the
// side has reached 121, keep the running averages of the show and, for the player, make
// the good-hand sounds and fire the score achievements. The game end follows a win.

#include "table/w_main.h"

#include "app/Catalog.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "extras/progressMonitor.h"
#include "app/QueuedSound.h"
#include "platform/Files.h"
#include "records/StandingsConnection.h"
#include "records/StandingsFiles.h"
#include "table/BoardCanvas.h"
#include "platform/StaticText.h"
#include "platform/Text.h"

namespace {

constexpr int gameTotal = 121;
constexpr int skunkLine = 91;

void addToAverage(QChar side, QChar kind, int points)
{
    StandingsConnection store;
    store.loadAverages();
    const QString key = StandingsConnection::averageKey(g::isDefaultGame(), g::computerAbility, side, kind);
    // Long runs of play must not wrap a running sum around.
    store.average(key) = Text::addClamped(store.average(key), points);
    store.averageCount(key) = Text::addClamped(store.averageCount(key), 1);
    store.writeAverages();
}

// A cheated game leaves the records as they were. True when the result is in the file.
bool recordResult(StandingsConnection& store, int result)
{
    if (g::cheated)
        return false;
    store.loadRecords();
    return store.writeRecord(result);
}

QChar showKind(ScoreKind kind)
{
    return kind == ScoreKind::hand ? 'h' : 'c';
}

} // namespace

void w_main::fireAchievement(const QString& id)
{
    Achievements store;
    store.loadAchievements();
    store.triggerAchievement(id);
}

bool w_main::playerScore(int points, ScoreKind kind)
{
    if (points >= 20)
        g::q->Stack(sound_greathand(), 2);
    else if (points >= 13)
        g::q->Stack(sound_goodhand(), 2);
    if (points >= 37)
        fireAchievement("score37");
    if (points == 24)
        fireAchievement("score24");
    if (points == 19)
        fireAchievement("score19");
    if (kind != ScoreKind::pegging) {
        if (g::isDefaultGame() && points >= 28)
            fireAchievement("score28");
        if (!g::cheated)
            addToAverage('p', showKind(kind), points);
    }
    return cribbageBoard->incrementPlayerScore(points) == gameTotal;
}

bool w_main::opponentScore(int points, ScoreKind kind)
{
    if (kind != ScoreKind::pegging && !g::cheated)
        addToAverage('o', showKind(kind), points);
    return cribbageBoard->incrementOpponentScore(points) == gameTotal;
}

void w_main::playerUpdatePeggingAverage()
{
    if (!g::cheated)
        addToAverage('p', 'p', ii_playerPeggingTotal);
}

void w_main::opponentUpdatePeggingAverage()
{
    if (!g::cheated)
        addToAverage('o', 'p', ii_opponentPeggingTotal);
}

void w_main::playerWins()
{
    // The records, their check value and the achievements of the game's end: their folder
    // is synced once, at the end.
    const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
    StandingsConnection store;
    g::q->Stack(sound_tovikwin1(), 2);
    if (g::computerAbility == g::strengthGod)
        fireAchievement("god");
    int result = 1;
    if (cribbageBoard->incrementOpponentScore(0) < skunkLine) {
        g::q->Stack(sound_Duckperfect(), 2);
        st_crib->setText(g::playerProfile + " gets a skunk!\r", g::playerProfile);
        result = 2;
    } else {
        st_crib->setText(g::playerProfile + " wins!\r", g::playerProfile);
    }
    // A streak that the file does not hold was never reached, as far as the next game knows.
    const bool recorded = recordResult(store, result);
    if (recorded && g::computerAbility == g::strengthProfessor && store.ii_expertCurrentStreak == 6)
        fireAchievement("prof6");
    g::progressionControl->AddProgression(st_crib->text());
    Reset();
}

void w_main::opponentWins()
{
    const Files::GatheredFolderSyncs gathered(standings::resultsNotSaved);
    StandingsConnection store;
    int result = -1;
    if (cribbageBoard->incrementPlayerScore(0) < skunkLine) {
        g::q->Stack(sound_Lose(), 2);
        st_crib->setText("You've just been skunked!\r");
        result = -2;
    } else {
        g::q->Stack(sound_Tovikgameover(), 2);
        st_crib->setText("You lose!\r");
    }
    recordResult(store, result);
    g::progressionControl->AddProgression(st_crib->text());
    Reset();
}


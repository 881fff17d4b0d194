// The score hooks with their sounds, achievements and averages, and the game end with
// its skunks, records and win achievements.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "records/StandingsConnection.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/StaticText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QRegularExpression>
#include "table/BoardCanvas.h"
#include "table/w_main.h"

using namespace gametest;

namespace {

class Scoring : public GameTable {
protected:
    // Each helper loads a fresh StandingsConnection, so it reads what the table has written to the
    // profile's files.
    static StandingsConnection averages()
    {
        StandingsConnection store;
        store.loadAverages();
        return store;
    }

    static StandingsConnection records()
    {
        StandingsConnection store;
        store.loadRecords();
        return store;
    }

    // Collects the sounds queued before the first peg sound, skipping the achievement
    // announcement, so that only the sound for the size of the score is left.
    QStringList soundsBeforePegs() const
    {
        QStringList before;
        for (const QString& name : sounds->queued()) {
            if (name == "sound_peg" || name == "sound_lowpeg")
                break;
            if (name != "sound_Tovikhurry")   // an achievement's announcement
                before << name;
        }
        return before;
    }
};

} // namespace

TEST_F(Scoring, ThePlayersHookSoundsAndFiresByThePoints)
{
    struct Case {
        int points;
        ScoreKind kind;
        bool defaultRules;
        QStringList sounds;
        QStringList fired;
    };
    // The sound thresholds: up to 12 points gives no sound, 13 gives sound_goodhand, and 20 and
    // above give sound_greathand. score28 needs a hand or crib, since 28 pegging points fire
    // nothing. With g::pegFlushes on (non-default rules), 29 points fire nothing. A 37-point hand
    // fires both score28 and score37.
    const Case cases[] = {
        {12, ScoreKind::hand, true, {}, {}},
        {13, ScoreKind::pegging, true, {"sound_goodhand"}, {}},
        {19, ScoreKind::pegging, true, {"sound_goodhand"}, {"score19"}},
        {20, ScoreKind::hand, true, {"sound_greathand"}, {}},
        {24, ScoreKind::hand, true, {"sound_greathand"}, {"score24"}},
        {28, ScoreKind::pegging, true, {"sound_greathand"}, {}},
        {28, ScoreKind::crib, true, {"sound_greathand"}, {"score28"}},
        {29, ScoreKind::hand, false, {"sound_greathand"}, {}},
        {37, ScoreKind::hand, true, {"sound_greathand"}, {"score28", "score37"}},
    };
    int profile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Each case uses a profile of its own: Scorer1, Scorer2, and so on.
        g::playerProfile = "Scorer" + QString::number(++profile);
        g::pegFlushes = !c.defaultRules;
        setScores(0, 0);
        // playerScore returns false here because neither total reaches the end from 0.
        EXPECT_FALSE(table->playerScore(c.points, c.kind));
        EXPECT_EQ(soundsBeforePegs(), c.sounds);
        // Every point queues one sound_peg, so the count must equal the points scored.
        EXPECT_EQ(sounds->queued().count("sound_peg"), c.points);
        EXPECT_EQ(achievementsAnnounced(), c.fired);
        closeAchievementWindows();
    }
}

TEST_F(Scoring, TheHooksReportReachingTheEnd)
{
    setScores(115, 119);
    // 115 + 9 would be 124, but the expected total is 121. The computer goes from 119 to 120
    // (false), then to 121 (true), and a further 0 points still reports true.
    EXPECT_TRUE(table->playerScore(9, ScoreKind::pegging));
    EXPECT_EQ(playerTotal(), 121);
    EXPECT_FALSE(table->opponentScore(1, ScoreKind::pegging));
    EXPECT_TRUE(table->opponentScore(1, ScoreKind::pegging));
    EXPECT_TRUE(table->opponentScore(0, ScoreKind::pegging));
    sounds->clear();
    setScores(10, 10);
    table->opponentScore(20, ScoreKind::hand);
    EXPECT_EQ(sounds->queued(), QStringList(20, "sound_lowpeg")) << "the computer's hand makes no sound";
    sounds->clear();
    table->playerScore(0, ScoreKind::hand);
    EXPECT_TRUE(sounds->queued().isEmpty());
}

TEST_F(Scoring, ShowCountsAndPeggingTotalsGoToTheAveragesOfTheRulesAndStrength)
{
    // The 0-point hand still counts toward the hand average, which gives a total of 14 over 2
    // hands. The 5 pegging points are not counted there; the pegging figures come only from the
    // two UpdatePeggingAverage calls.
    table->playerScore(0, ScoreKind::hand);
    table->playerScore(14, ScoreKind::hand);
    table->playerScore(9, ScoreKind::crib);
    table->playerScore(5, ScoreKind::pegging);
    table->opponentScore(7, ScoreKind::crib);
    table->ii_playerPeggingTotal = 6;
    table->ii_opponentPeggingTotal = 0;
    table->playerUpdatePeggingAverage();
    table->opponentUpdatePeggingAverage();
    g::computerAbility = g::strengthGod;
    g::cardSwap = true;
    // With the god strength and card swap turned on, the computer's hand of 11 goes into the cgoh
    // figures.
    table->opponentScore(11, ScoreKind::hand);

    const StandingsConnection a = averages();
    EXPECT_EQ(a.ii_deph, 14);
    EXPECT_EQ(a.ii_dephCount, 2);
    EXPECT_EQ(a.ii_depc, 9);
    EXPECT_EQ(a.ii_depcCount, 1);
    EXPECT_EQ(a.ii_deoc, 7);
    EXPECT_EQ(a.ii_depp, 6);
    EXPECT_EQ(a.ii_deppCount, 1);
    EXPECT_EQ(a.ii_deop, 0);
    EXPECT_EQ(a.ii_deopCount, 1);
    EXPECT_EQ(a.ii_cgoh, 11);
    EXPECT_EQ(a.ii_cgohCount, 1);
}

TEST_F(Scoring, ACheatedGameChangesNoAverageButStillFiresAndPegs)
{
    g::cheated = true;
    table->playerScore(29, ScoreKind::hand);
    table->opponentScore(12, ScoreKind::crib);
    table->ii_playerPeggingTotal = 4;
    table->playerUpdatePeggingAverage();
    const StandingsConnection a = averages();
    // A cheated game adds to none of the counts checked here, yet score28 still fires and all 29
    // points are pegged.
    EXPECT_EQ(a.ii_dephCount + a.ii_deocCount + a.ii_deppCount, 0);
    EXPECT_EQ(achievementsAnnounced(), QStringList{"score28"});
    EXPECT_EQ(playerTotal(), 29);
}

TEST_F(Scoring, TheGameEndSkunksALoserBelowNinetyOne)
{
    struct Case {
        bool playerWins;
        int loser;
        QString line;
        QStringList sounds;
        int code;
    };
    // A loser on 90 is skunked and a loser on 91 is not. The code kept in the last-ten list is 2
    // or 1 for a player win, and -2 or -1 for a loss.
    const Case cases[] = {
        {true, 90, "Tess gets a skunk!\r", {"sound_tovikwin1", "sound_Duckperfect"}, 2},
        {true, 91, "Tess wins!\r", {"sound_tovikwin1"}, 1},
        {false, 90, "You've just been skunked!\r", {"sound_Lose"}, -2},
        {false, 91, "You lose!\r", {"sound_Tovikgameover"}, -1},
    };
    int games = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        if (c.playerWins)
            setScores(121, c.loser);
        else
            setScores(c.loser, 121);
        // This call discards the lines written before the game end, so the next call returns only
        // that end's lines.
        newLines();
        c.playerWins ? table->playerWins() : table->opponentWins();
        EXPECT_EQ(sounds->queued(), c.sounds);
        // g::gameCount is read after the win, so the header carries the number of the new game.
        EXPECT_EQ(newLines(), (QStringList{c.line, "*** GAME " + QString::number(g::gameCount) + " ***"}));
        EXPECT_EQ(table->st_crib->text(), c.line + "Cut for the crib on the new game.");
        EXPECT_EQ(g::state, g::stateCut);
        const StandingsConnection r = records();
        // Every case adds one game to the total.
        EXPECT_EQ(r.ii_defaultExpertTotal, ++games);
        ASSERT_FALSE(r.ii_expertLast10.empty());
        EXPECT_EQ(r.ii_expertLast10.back(), c.code);
    }
    EXPECT_TRUE(achievementsAnnounced().isEmpty());
}

TEST_F(Scoring, WinsAgainstGodAndSixInARowAgainstTheProfessorFire)
{
    g::computerAbility = g::strengthGod;
    g::cheated = true;
    setScores(121, 100);
    table->playerWins();
    EXPECT_EQ(achievementsAnnounced(), QStringList{"god"});
    // The god win fires its achievement even though the game was cheated, but no streak is
    // recorded.
    EXPECT_EQ(records().ii_godlikeCurrentStreak, 0) << "a cheated game records nothing";
    closeAchievementWindows();

    g::computerAbility = g::strengthProfessor;
    for (int win = 1; win <= 7; ++win) {
        SCOPED_TRACE(win);
        if (win == 4) {
            // The table is Reset before and after the cheated game. The sixth real win must still
            // fire prof6, and the seventh fires nothing.
            g::cheat = true;   // a cheated game between two wins neither breaks nor extends
            table->Reset();
            setScores(121, 100);
            table->playerWins();
            EXPECT_TRUE(achievementsAnnounced().isEmpty());
            g::cheat = false;
            table->Reset();
        }
        setScores(121, 100);
        table->playerWins();
        EXPECT_EQ(achievementsAnnounced(), win == 6 ? QStringList{"prof6"} : QStringList{});
        closeAchievementWindows();
    }

    g::computerAbility = g::strengthNovice;
    setScores(121, 10);
    table->playerWins();
    EXPECT_TRUE(achievementsAnnounced().isEmpty());
}

TEST_F(Scoring, AFileThatCannotBeWrittenCostsTheFigureNotTheGame)
{
    // A folder where the file should be: neither file can be written.
    for (const char* file : {"Averages.xml", "Record.xml"})
        ASSERT_TRUE(QDir().mkpath(Folders::profileFilePath(g::playerProfile, file)));
    EXPECT_NO_THROW(table->playerScore(12, ScoreKind::hand));
    setScores(121, 50);
    EXPECT_NO_THROW(table->playerWins());
    EXPECT_EQ(g::state, g::stateCut);
}

TEST_F(Scoring, ResultsThatCannotBeSavedAreToldOnceThenLogged)
{
    // A name from an older settings file, too long for a file name: no result file of
    // the profile can be written.
    g::playerProfile = QString(250, u'x');
    table->playerScore(12, ScoreKind::hand);
    setScores(121, 50);
    table->playerWins();
    EXPECT_EQ(g::state, g::stateCut);
    // The two failed files give a single message box, naming the averages file, and two log lines.
    ASSERT_EQ(MsgBox::shown().size(), 1u);
    EXPECT_EQ(MsgBox::shown()[0].text,
              "Your game results could not be saved in the file "
                  + Folders::profileFilePath(g::playerProfile, "Averages.xml")
                  + " (File name too long).  You can play on, but results are not kept while the file "
                    "cannot be written.");
    EXPECT_EQ(testenv::logMessages()
                  .filter(QRegularExpression("^Not saved: cannot write .*(Averages|Record)\\.xml: File name too long$"))
                  .size(),
              2);
}

TEST_F(Scoring, TheSixthWinFiresOnlyWhenItIsSaved)
{
    g::computerAbility = g::strengthProfessor;
    for (int win = 1; win <= 5; ++win) {
        setScores(121, 100);
        table->playerWins();
    }
    {
        // While the size limit is in scope, the sixth win cannot be saved, so nothing fires and
        // the recorded streak stays at 5. The next saved win fires prof6.
        const testenv::FileSizeLimit full(16);
        setScores(121, 100);
        table->playerWins();
    }
    EXPECT_TRUE(achievementsAnnounced().isEmpty());
    EXPECT_EQ(records().ii_expertCurrentStreak, 5);
    setScores(121, 100);
    table->playerWins();
    EXPECT_EQ(achievementsAnnounced(), QStringList{"prof6"});
}

// Pegging: the player's and the computer's cards, what each kind of score writes and
// sounds, the Go rules, the pauses at the end of a count and the hand-over to the show.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "platform/StaticText.h"
#include "table/BoardCanvas.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"

#include <QPushButton>
#include <QTest>

using namespace gametest;

namespace {

class Pegging : public GameTable {
protected:
    // Only the first card of each hand is left to play; the board holds these cards.
    void oneCardEach(const QStringList& board, const QString& playerCard, const QString& opponentCard)
    {
        startPegging({playerCard, "kh", "kd", "kc"}, {opponentCard, "qh", "qd", "qc"}, "2c", false);
        markPlayed(g::playerHand, {2, 3, 4});
        markPlayed(g::opponentHand, {2, 3, 4});
        fill(g::board, board);
        newLines();
        sounds->clear();
    }

    bool continueShown() const { return !table->pb_continue->isHidden(); }

    // The queued sounds but the announcement of an achievement.
    QStringList playSounds() const
    {
        QStringList queued = sounds->queued();
        queued.removeAll("sound_Tovikhurry");
        return queued;
    }
};

struct ScoringCard {
    const char* what;
    QStringList board;
    const char* card;
    bool pegFlushes;
    int points;
    QStringList lineEnds;        // each line after the side's name
    QStringList playerSounds;    // queued before the peg sounds
    QStringList opponentSounds;
};

const ScoringCard scoringCards[] = {
    {"nothing", {"9h"}, "3s", false, 0, {}, {}, {}},
    {"run", {"3h", "4d"}, "5s", false, 3, {" makes run for 3 points."}, {"sound_run"}, {"Sound_tovik2uhoh"}},
    {"pair", {"7h"}, "7s", false, 2, {" pairs for 2 points."}, {"sound_pair"}, {"sound_Duckfall"}},
    {"three of a kind", {"7h", "7d"}, "7s", false, 6, {" pairs for 6 points."}, {"sound_pair6"}, {"sound_Ducklaugh"}},
    {"four of a kind", {"2h", "2d", "2c"}, "2s", false, 12, {" pairs for 12 points."}, {"sound_pair12"},
     {"Sound_Tovikunderground3"}},
    {"fifteen", {"5h"}, "ks", false, 2, {" scores 2 points for arithmetic."}, {"sound_Duckhit"},
     {"sound_Tovikunderground1"}},
    {"run and fifteen", {"4h", "5d"}, "6s", false, 5,
     {" makes run for 3 points.", " scores 2 points for arithmetic."}, {"sound_run", "sound_Duckhit"},
     {"Sound_tovik2uhoh", "sound_Tovikunderground1"}},
    {"flush without the variant", {"2h", "9h"}, "kh", false, 0, {}, {}, {}},
    {"flush of three", {"2h", "9h"}, "kh", true, 3, {" makes a flush for 3 points."}, {"sound_Tovikstar"},
     {"sound_tovik2uhoh2"}},
    {"run, flush and fifteen", {"4h", "5h"}, "6h", true, 8,
     {" makes run for 3 points.", " makes a flush for 3 points.", " scores 2 points for arithmetic."},
     {"sound_run", "sound_Tovikstar", "sound_Duckhit"},
     {"Sound_tovik2uhoh", "sound_tovik2uhoh2", "sound_Tovikunderground1"}},
};

QStringList named(const QString& name, const QStringList& ends)
{
    QStringList lines;
    for (const QString& end : ends)
        lines << name + end;
    return lines;
}

QStringList firstN(const QStringList& list, qsizetype n)
{
    return list.mid(0, n);
}

} // namespace

TEST_F(Pegging, EachKindOfScoreWritesItsLinesAndSoundsForEitherSide)
{
    for (const ScoringCard& c : scoringCards) {
        SCOPED_TRACE(c.what);
        g::pegFlushes = c.pegFlushes;

        oneCardEach(c.board, c.card, "as");
        markPlayed(g::opponentHand, {1});
        setScores(10, 10);
        table->playerPlay(1);
        const QStringList playerLines = newLines();
        EXPECT_EQ(firstN(playerLines, c.lineEnds.size()), named("Tess", c.lineEnds));
        EXPECT_EQ(firstN(playSounds(), c.playerSounds.size()), c.playerSounds);
        EXPECT_EQ(sounds->playedAtOnce(), QStringList{"Sound_Dealcard"});
        // The last card of the hand also takes the point for a Go.
        EXPECT_EQ(playerLines.last(), "Tess takes a point for a Go.");
        EXPECT_EQ(playerTotal(), 10 + c.points + 1);
        EXPECT_EQ(table->ii_playerPeggingTotal, c.points + 1);

        oneCardEach(c.board, "as", c.card);
        markPlayed(g::playerHand, {1});
        setScores(10, 10);
        g::lastCard = g::playerSide;
        EXPECT_EQ(table->opponentPlay(), w_main::OpponentGoesOn);
        EXPECT_EQ(newLines(), named("The Professor", c.lineEnds));
        EXPECT_EQ(firstN(sounds->queued(), c.opponentSounds.size()), c.opponentSounds);
        EXPECT_TRUE(sounds->playedAtOnce().isEmpty());
        EXPECT_EQ(opponentTotal(), 10 + c.points);
        EXPECT_EQ(table->ii_opponentPeggingTotal, c.points);
        EXPECT_EQ(g::lastCard, g::computerSide);
    }
}

namespace {

// The play-by-play log, noting how many sounds had been asked for as each line came.
class TimedLog : public progressMonitor {
public:
    explicit TimedLog(const SoundRecorder* recorder) : sounds(recorder) {}
    void AddProgression(const QString& line) override
    {
        progressMonitor::AddProgression(line);
        soundsBefore.push_back(sounds->requests.size());
    }
    std::vector<std::size_t> soundsBefore;

private:
    const SoundRecorder* sounds;
};

// A card that scores, played in answer to the player's click: each line and each sound
// of the two cards and the Go point after them, in the order they came (the pegs aside).
struct Heard {
    const char* what;
    QStringList board;
    const char* playerCard;
    const char* opponentCard;
    QStringList inOrder;
};

const Heard heardCases[] = {
    {"the computer's pair: its sound, then its line", {}, "7h", "7s",
     {"Sound_Dealcard", "sound_Duckfall", "The Professor pairs for 2 points.",
      "The Professor takes a point for a Go."}},
    {"the player's pair, then the computer's fifteen", {"7h"}, "7s", "as",
     {"Sound_Dealcard", "Tess pairs for 2 points.", "sound_pair", "sound_Tovikunderground1",
      "The Professor scores 2 points for arithmetic.", "The Professor takes a point for a Go."}},
    {"the computer's run and fifteen: the run's line first", {"4h"}, "5d", "6s",
     {"Sound_Dealcard", "The Professor makes run for 3 points.", "Sound_tovik2uhoh",
      "sound_Tovikunderground1", "The Professor scores 2 points for arithmetic.",
      "The Professor takes a point for a Go."}},
    {"the computer's card on the pegging target", {"kh", "qd"}, "4h", "7s",
     {"Sound_Dealcard", "sound_Tovikunderground2", "The Professor scores 2 points for arithmetic."}},
    {"the player's fifteen", {"5h"}, "ks", "as",
     {"Sound_Dealcard", "Tess scores 2 points for arithmetic.", "sound_Duckhit",
      "The Professor takes a point for a Go."}},
};

} // namespace

TEST_F(Pegging, TheComputersArithmeticAndPairsAreQueuedBeforeTheirLinesEverythingElseAfter)
{
    auto log = std::make_shared<TimedLog>(sounds.operator->());
    g::progressionControl = log;
    for (const Heard& c : heardCases) {
        SCOPED_TRACE(c.what);
        oneCardEach(c.board, c.playerCard, c.opponentCard);
        log->is_progression.clear();
        log->soundsBefore.clear();
        linesSeen = 0;
        QTest::mouseClick(table->ciw_player(0), Qt::LeftButton);

        QStringList inOrder;
        const auto& requests = sounds->requests;
        std::size_t line = 0;
        for (std::size_t r = 0; r <= requests.size(); ++r) {
            for (; line < log->soundsBefore.size() && log->soundsBefore[line] == r; ++line)
                inOrder << log->is_progression[qsizetype(line)];
            if (r < requests.size())
                inOrder << SoundRecorder::nameOf(requests[r].sound);
        }
        inOrder.removeAll("sound_peg");
        inOrder.removeAll("sound_lowpeg");
        EXPECT_EQ(inOrder, c.inOrder);
    }
}

TEST_F(Pegging, ScoringSoundsComeBeforeThePegSounds)
{
    oneCardEach({"4h", "5d"}, "6s", "as");
    markPlayed(g::opponentHand, {1});
    table->playerPlay(1);
    const QStringList queued = sounds->queued();
    ASSERT_GE(queued.size(), 3);
    EXPECT_EQ(queued.mid(0, 2), (QStringList{"sound_run", "sound_Duckhit"}));
    EXPECT_EQ(queued.count("sound_peg"), 5 + 1);
}

TEST_F(Pegging, OnlyThePlayersRunOfSevenAndFourOfAKindFireAchievements)
{
    oneCardEach({"ah", "2h", "3h", "4h", "5h", "6h"}, "7s", "as");
    table->playerPlay(1);
    oneCardEach({"2h", "2d", "2c"}, "2s", "as");
    table->playerPlay(1);
    EXPECT_EQ(achievementsAnnounced(), (QStringList{"peg4", "run7"}));
    closeAchievementWindows();

    g::pegFlushes = true;
    oneCardEach({"ah", "2h", "3h", "4h", "5h", "6h"}, "8h", "as");
    table->playerPlay(1);
    EXPECT_EQ(achievementsAnnounced(), QStringList{"flush7"});
    closeAchievementWindows();

    oneCardEach({"ah", "2h", "3h", "4h", "5h", "6h"}, "as", "7s");
    g::lastCard = g::playerSide;
    table->opponentPlay();
    oneCardEach({"2h", "2d", "2c"}, "as", "2s");
    g::lastCard = g::playerSide;
    table->opponentPlay();
    EXPECT_TRUE(achievementsAnnounced().isEmpty());
}

TEST_F(Pegging, ARefusedCardChangesNothingButSounds)
{
    oneCardEach({"kh", "qh", "jh"}, "2s", "as");
    table->playerPlay(2);   // already played
    table->playerPlay(1);   // would make 32
    EXPECT_EQ(sounds->playedAtOnce(), (QStringList{"sound_click", "sound_toomuch"}));
    EXPECT_EQ(sounds->requests[1].rank, 2);
    EXPECT_EQ(g::board->getSize(), 3);
    EXPECT_FALSE(g::playerHand->getCard(1)->getIsUsed());
    EXPECT_TRUE(newLines().isEmpty());
}

TEST_F(Pegging, ThePlayerReachingThePeggingTargetPausesAndTheComputerLeadsNext)
{
    startPegging({"as", "5h", "6h", "7h"}, {"2c", "3c", "9c", "tc"}, "kd", false);
    fill(g::board, {"kh", "qd", "jc"});
    g::opponentSaysGo = true;
    table->playerPlay(1);
    EXPECT_EQ(newLines(), QStringList{"Tess scores 2 points for arithmetic."});
    EXPECT_TRUE(continueShown());
    EXPECT_TRUE(table->pb_help->isHidden());
    EXPECT_FALSE(g::opponentSaysGo);
    EXPECT_EQ(g::board->getSize(), 4);

    table->pbContinueAction();
    EXPECT_EQ(g::state, g::statePegging);
    EXPECT_EQ(g::board->getSize(), 1) << "the computer led the new count";
    EXPECT_EQ(g::lastCard, g::computerSide);
}

TEST_F(Pegging, TheComputerReachingThePeggingTargetPausesAndThePlayerLeadsNext)
{
    startPegging({"2s", "3s", "4s", "5s"}, {"as", "qh", "qd", "qc"}, "kd", false);
    // Put the count at 30 with only the computer's ace left.
    markPlayed(g::opponentHand, {2, 3, 4});
    markPlayed(g::playerHand, {2, 3, 4});
    fill(g::board, {"kh", "kc", "ks"});
    g::playerSaysGo = true;
    g::lastCard = g::playerSide;
    sounds->clear();
    EXPECT_EQ(table->opponentPlay(), w_main::OpponentReachedTarget);
    EXPECT_FALSE(g::playerSaysGo);
    EXPECT_EQ(sounds->queued().first(), "sound_Tovikunderground2");
}

// Where both targets are one number, the computer's card there is its fifteen: the count
// goes on, the player says Go and the computer takes the point for it too. The player's
// card there pauses at once.
TEST_F(Pegging, WithBothTargetsEqualTheComputersCardThereIsAFifteenAndTheGoPointFollows)
{
    g::sumDesired15 = 20;
    g::sumDesired31 = 20;
    startPegging({"ks", "kh", "kd", "kc"}, {"qs", "qh", "jd", "tc"}, "2c", false);
    QTest::mouseClick(table->ciw_player(0), Qt::LeftButton);
    ASSERT_EQ(g::board->cardValueSum(), 20);
    EXPECT_EQ(newLines(), (QStringList{"The Professor scores 2 points for arithmetic.",
                                       "The Professor takes a point for a Go."}));
    EXPECT_TRUE(sounds->queued().contains("sound_Tovikunderground1"));
    EXPECT_FALSE(sounds->queued().contains("sound_Tovikunderground2"));
    EXPECT_EQ(opponentTotal(), 3);
    EXPECT_EQ(table->ii_opponentPeggingTotal, 3);
    EXPECT_TRUE(continueShown());
    QTest::mouseClick(table->pb_continue, Qt::LeftButton);
    EXPECT_EQ(g::board->getSize(), 0) << "the player leads the next count";

    setScores(0, 0);
    startPegging({"ks", "kh", "kd", "kc"}, {"qs", "qh", "jd", "tc"}, "2c", true);
    ASSERT_EQ(g::board->cardValueSum(), 10) << "the computer led";
    newLines();
    QTest::mouseClick(table->ciw_player(0), Qt::LeftButton);
    EXPECT_EQ(newLines(), QStringList{"Tess scores 2 points for arithmetic."});
    EXPECT_EQ(playerTotal(), 2);
    EXPECT_TRUE(continueShown());
}

TEST_F(Pegging, ThePlayerWhoCannotPlaySaysGoSilentlyAndTheComputerPlaysOnAndTakesThePoint)
{
    startPegging({"ks", "qs", "8s", "9s"}, {"4h", "ah", "qh", "kh"}, "3c", false);
    fill(g::board, {"kc", "kd", "2c"});
    markPlayed(g::playerHand, {3, 4});
    markPlayed(g::opponentHand, {3, 4});
    g::lastCard = g::computerSide;
    newLines();
    sounds->clear();
    table->directPlay(false);
    // The player's tens do not fit at 22: Go, and the computer plays all it can.
    EXPECT_TRUE(g::opponentHand->getCard(1)->getIsUsed() && g::opponentHand->getCard(2)->getIsUsed());
    EXPECT_EQ(g::board->cardValueSum(), 27);
    EXPECT_EQ(newLines().last(), "The Professor takes a point for a Go.");
    EXPECT_FALSE(sounds->queued().contains("sound_Go"));
    EXPECT_FALSE(g::playerSaysGo);
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(table->ii_opponentPeggingTotal, 1);
}

TEST_F(Pegging, TheComputersGoIsHeardOnceACountAndNeverWithoutCards)
{
    startPegging({"as", "2s", "3s", "4s"}, {"kh", "qh", "kd", "ac"}, "9c", false);
    fill(g::board, {"kc", "qc", "7d"});
    markPlayed(g::opponentHand, {4});
    g::lastCard = g::noSide;
    newLines();
    sounds->clear();
    // The player plays at 27: the ace, then the two, while the computer's tens do not fit.
    table->playerPlay(1);
    EXPECT_EQ(sounds->queued().count("sound_Go"), 1);
    EXPECT_TRUE(g::opponentSaysGo);
    table->playerPlay(2);
    EXPECT_EQ(sounds->queued().count("sound_Go"), 1);
    EXPECT_EQ(newLines().last(), "Tess takes a point for a Go.");

    // A computer that has no card left says Go without a sound.
    oneCardEach({"kh"}, "as", "2s");
    markPlayed(g::opponentHand, {1});
    table->playerPlay(1);
    EXPECT_FALSE(sounds->queued().contains("sound_Go"));
}

TEST_F(Pegging, ContinueClearsTheRowAndTheSideAfterTheGoPointLeads)
{
    startPegging({"ks", "qs", "js", "ts"}, {"kh", "qh", "jh", "th"}, "2c", false);
    table->playerPlay(1);   // the computer answers with 20
    table->playerPlay(2);   // 30: the computer says Go, and so does the player's last ten
    ASSERT_EQ(g::board->cardValueSum(), 30);
    EXPECT_TRUE(continueShown());
    EXPECT_EQ(g::lastCard, g::playerSide);
    ASSERT_FALSE(table->ciw_public(1)->isHidden());
    table->pbContinueAction();
    EXPECT_EQ(g::state, g::statePegging);
    EXPECT_TRUE(table->ciw_public(1)->isHidden()) << "the played row is cleared";
    EXPECT_EQ(g::board->getSize(), 1) << "the computer leads after the player's Go point";
}

// Whether either side has a card left is only a question: the count's row stays for the
// step that ends the count to clear.
TEST_F(Pegging, CardsLeftAsksEitherHandAndLeavesTheCount)
{
    struct Case {
        bool playerCard;
        bool opponentCard;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        oneCardEach({"9h", "8d"}, "as", "2s");
        if (!c.playerCard)
            markPlayed(g::playerHand, {1});
        if (!c.opponentCard)
            markPlayed(g::opponentHand, {1});
        EXPECT_EQ(table->cardsLeft(), c.playerCard || c.opponentCard);
        EXPECT_EQ(g::board->cardValueSum(), 17);
    }
}

TEST_F(Pegging, TheLastCountLeadsToTheShowOnContinue)
{
    oneCardEach({}, "5s", "as");
    markPlayed(g::opponentHand, {1});
    table->playerPlay(1);
    EXPECT_TRUE(continueShown());
    table->pbContinueAction();
    EXPECT_EQ(g::state, g::stateShow);
    EXPECT_TRUE(continueShown());
}

TEST_F(Pegging, AWinningCardEndsTheGameAtOnce)
{
    oneCardEach({"5h"}, "ks", "as");
    setScores(119, 50);
    table->playerPlay(1);
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_TRUE(table->st_crib->text().startsWith("Tess gets a skunk!\r"));

    oneCardEach({"5h"}, "as", "ks");
    setScores(100, 119);
    g::lastCard = g::playerSide;
    EXPECT_EQ(table->opponentPlay(), w_main::OpponentWon);

    oneCardEach({"5h"}, "2s", "as");
    markPlayed(g::opponentHand, {1});
    setScores(120, 100);
    table->playerPlay(1);   // the Go point wins
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_TRUE(table->st_crib->text().startsWith("Tess wins!\r"));
}

namespace {

// A computer whose choice names no card although it holds one that fits.
class SilentHand : public Hand {
public:
    int OptimalPeggingCard(Side) const override { return 0; }
};

} // namespace

TEST_F(Pegging, AComputerWhoseChoiceNamesNoCardGoesOnAsIfItCouldNotPlay)
{
    auto silent = std::make_shared<SilentHand>();
    g::opponentHand = silent;
    startPegging({"as", "2s", "3s", "4s"}, {"5h", "6h", "7h", "8h"}, "9c", true);
    EXPECT_EQ(g::board->getSize(), 0) << "no card was read from position 0";
    EXPECT_TRUE(g::opponentSaysGo);
    EXPECT_EQ(sounds->queued(), QStringList{"sound_Go"});
    EXPECT_EQ(g::state, g::statePegging);
    table->playerPlay(1);
    EXPECT_EQ(g::board->getSize(), 1);
}

namespace {

// A computer whose first choice names no card; after that it chooses as usual.
class HesitantHand : public Hand {
public:
    int OptimalPeggingCard(Side who) const override
    {
        return std::exchange(hesitated, true) ? Hand::OptimalPeggingCard(who) : 0;
    }

private:
    mutable bool hesitated = false;
};

} // namespace

TEST_F(Pegging, TheComputersGoEndsWithTheCountItReachesTheTargetIn)
{
    g::opponentHand = std::make_shared<HesitantHand>();
    startPegging({"as", "ks", "qs", "js"}, {"th", "kh", "qh", "jh"}, "9c", false);
    fill(g::board, {"kc", "qd"});
    g::lastCard = g::playerSide;
    table->directPlay(false);
    ASSERT_TRUE(g::opponentSaysGo) << "the computer said Go at 20 with a ten in hand";
    table->playerPlay(1);   // 21, and the computer's ten makes 31
    ASSERT_EQ(g::board->cardValueSum(), 31);
    EXPECT_TRUE(continueShown());
    EXPECT_FALSE(g::opponentSaysGo);
    EXPECT_FALSE(g::playerSaysGo);
}

// Every card counts at most 10, so at a pegging target of 10 or more each count takes a
// card and the hand reaches its show. Below 10 a hand of tens fits no count: each Continue
// ends another count in a Go point with no card played, and the hand never reaches its
// show, which is why a pegging target is never below 10.
TEST_F(Pegging, BelowATargetOfTenTheCountsOfAHandOfTensNeverEnd)
{
    for (const int target : {10, 9}) {
        SCOPED_TRACE(target);
        SetUp();
        g::sumDesired31 = target;
        startPegging({"kh", "kd", "kc", "ks"}, {"qh", "qd", "qc", "qs"}, "2c", false);
        for (int actions = 0; actions < 20 && g::state == g::statePegging; ++actions) {
            if (continueShown()) {
                table->pbContinueAction();
                continue;
            }
            for (int i = 1; i <= 4 && !continueShown(); ++i) {
                if (!g::playerHand->getCard(i)->getIsUsed())
                    table->playerPlay(i);
            }
        }
        if (target >= 10) {
            EXPECT_EQ(g::state, g::stateShow);
            continue;
        }
        EXPECT_EQ(g::state, g::statePegging);
        EXPECT_EQ(g::board->getSize(), 0);
        EXPECT_EQ(opponentTotal(), 21) << "a Go point at each of the twenty counts and the first";
    }
}

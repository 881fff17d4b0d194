// Whole games played through the table's buttons and clicks, at every strength and
// under every variant rule, checking after every action what a player relies on.

#include "tests/table/GameTable.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <set>

#include "app/g.h"
#include "cards/Hand.h"
#include "records/StandingsConnection.h"
#include "platform/BackdropPane.h"
#include "platform/StaticText.h"
#include "table/BoardCanvas.h"
#include "table/w_main.h"
#include "tools/AutoPlayer.h"
#include "tests/support/WholeText.h"

using namespace gametest;

namespace {

// Tallies across the games of one play() call. shows counts each action after which the table
// rests in the show state, not each hand.
struct Outcome {
    int playerWins = 0;
    int computerWins = 0;
    int skunks = 0;
    int shows = 0;
};

// The points that the play-by-play lines of one game give each side.
struct LoggedPoints {
    int player = 0;
    int computer = 0;

    // Fixed-amount endings are checked first: arithmetic and a cut jack give 2, a Go gives 1.
    // Otherwise the pattern's first alternative fills group 1 and the crib alternative fills group
    // 2, so an empty group 1 means the crib matched. For example, a line ending " scores 4 in the
    // crib." adds 4, and a line that matches nothing adds 0.
    void add(const QString& line)
    {
        static const QRegularExpression pointsIn(
            R"((?: makes run for | makes a flush for | pairs for |'s hand scores )(\d+) points\.$)"
            R"(| scores (\d+) in the crib\.$)");
        int points = 0;
        if (line.endsWith(" scores 2 points for arithmetic.") || line.endsWith(" cuts a jack for 2 points."))
            points = 2;
        else if (line.endsWith(" takes a point for a Go."))
            points = 1;
        else if (const auto m = pointsIn.match(line); m.hasMatch())
            points = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
        // The player's name must be followed by a space or "'s ". With a player named "Al" and a
        // computer named "Alice", the computer's lines therefore fall through to the second
        // branch. Lines that start with neither name are ignored.
        if (line.startsWith(g::playerProfile + " ") || line.startsWith(g::playerProfile + "'s "))
            player += points;
        else if (line.startsWith(g::opponentProfile))
            computer += points;
    }
};

class WholeGames : public GameTable {
protected:
    Outcome play(int games, bool randomPlayer)
    {
        // The fixed seed of 7 makes random play repeat from run to run. When randomPlayer is
        // false, a null generator is passed instead.
        std::mt19937 choices(7);
        AutoPlayer player(*table, randomPlayer ? &choices : nullptr);
        Outcome outcome;
        for (int n = 0; n < games; ++n)
            playOne(player, outcome);
        return outcome;
    }

    // Acts until g::gameCount changes. A fatal assertion returns from this helper only, so play()
    // goes on to the next game.
    void playOne(AutoPlayer& player, Outcome& outcome)
    {
        const int game = g::gameCount;
        LoggedPoints logged;
        int lastPlayer = 0;
        int lastComputer = 0;
        int lastHand = 0;
        bool lastDealer = false;
        // Cards already pegged this hand, kept as pointers, so that a repeat is caught.
        std::set<const CribbageCard*> pegged;
        int boardSize = 0;
        // 2000 actions is the cap that turns a game that never ends into a failure.
        for (int actions = 0; g::gameCount == game; ++actions) {
            ASSERT_LT(actions, 2000) << "the game never ended";
            ASSERT_TRUE(player.act()) << "no action possible in state " << g::state;
            if (afterEachAction)
                afterEachAction();
            for (const QString& line : newLines())
                logged.add(line);
            // Leaves before the per-action checks once the game is over, because the table has
            // then moved on to the end-of-game state.
            if (g::gameCount != game)
                break;
            if (g::state == g::stateCut)
                continue;

            // The count never passes the pegging target, and each card is pegged once.
            ASSERT_LE(g::board->cardValueSum(), g::sumDesired31);
            // A shorter board means a new pegging round. For example, if the board drops from 4
            // cards to 1, boardSize resets to 0 and card 1 is checked.
            if (g::board->getSize() < boardSize)
                boardSize = 0;
            // The board's getCard is 1-based, so this visits only the cards added since the last
            // action.
            for (int i = boardSize + 1; i <= g::board->getSize(); ++i) {
                const auto* card = g::board->getCard(i).get();
                ASSERT_TRUE(pegged.insert(card).second) << "a card pegged twice";
                ASSERT_TRUE(card->getIsUsed());
            }
            boardSize = g::board->getSize();

            // Totals never go down and stop at 121.
            ASSERT_GE(playerTotal(), lastPlayer);
            ASSERT_GE(opponentTotal(), lastComputer);
            // 120 is the cap inside the loop because reaching 121 changes gameCount, and the break
            // above has already left the loop.
            ASSERT_LE(std::max(playerTotal(), opponentTotal()), 120);
            lastPlayer = playerTotal();
            lastComputer = opponentTotal();

            // The dealer alternates from hand to hand.
            if (g::state == g::stateCribChoice || g::state == g::stateSwapChoice) {
                // The first action seen in a new hand compares the dealer with the previous hand's
                // dealer. lastHand 0 means there was no earlier hand to compare with.
                if (g::handCount != lastHand) {
                    if (lastHand != 0) {
                        ASSERT_NE(g::yourCrib, lastDealer);
                    }
                    lastHand = g::handCount;
                    lastDealer = g::yourCrib;
                    pegged.clear();
                    boardSize = 0;
                }
            }

            checkButtons();
            // At each show, the logged points for each side must equal that side's pegs.
            if (g::state == g::stateShow) {
                ++outcome.shows;
                ASSERT_EQ(logged.player, playerTotal()) << "the player's lines do not add up to the pegs";
                ASSERT_EQ(logged.computer, opponentTotal()) << "the computer's lines do not add up";
            }
        }
        // The game ended at 121, the result on the label and in the log.
        const QString result = table->st_crib->text().section('\r', 0, 0);
        if (playerTotal() == 121) {
            ++outcome.playerWins;
            EXPECT_LT(opponentTotal(), 121);
            // A loser with fewer than 91 points is skunked, and the message says so.
            outcome.skunks += opponentTotal() < 91 ? 1 : 0;
            EXPECT_EQ(result, opponentTotal() < 91 ? g::playerProfile + " gets a skunk!" : g::playerProfile + " wins!");
        } else {
            ++outcome.computerWins;
            EXPECT_EQ(opponentTotal(), 121);
            outcome.skunks += playerTotal() < 91 ? 1 : 0;
            EXPECT_EQ(result, playerTotal() < 91 ? QString("You've just been skunked!") : QString("You lose!"));
        }
        // A finished game leaves the table waiting for the cut.
        EXPECT_EQ(g::state, g::stateCut);
        closeAchievementWindows();
    }

    // The buttons shown match the state.
    void checkButtons()
    {
        const bool crib = !table->pb_crib->isHidden();
        const bool more = !table->pb_continue->isHidden();
        switch (g::state) {
        case g::stateCribChoice:
        case g::stateSwapChoice:
            ASSERT_TRUE(crib);
            ASSERT_FALSE(more);
            ASSERT_EQ(table->pb_crib->text(), g::state == g::stateCribChoice ? "Crib" : "Swap");
            break;
        case g::statePegging:
            // Continue must be visible exactly when the player has no legal play.
            ASSERT_EQ(more, !table->playerHasLegalPlay()) << "Continue shown exactly at a pause";
            ASSERT_TRUE(table->pb_cut->isHidden());
            break;
        case g::stateShow:
            ASSERT_TRUE(more);
            break;
        // Any other state is one the table should never rest in after an action.
        default:
            FAIL() << "the table rests in state " << g::state;
        }
    }

    // An optional hook run after each action; when it is empty it is skipped.
    std::function<void()> afterEachAction;
};

struct Rules {
    const char* name;
    // Indexes g::opponentNames and the result lists, so it must be 0, 1 or 2.
    int strength;
    void (*apply)();
};

const Rules rules[] = {
    {"standard, Novice Nelly", 0, [] {}},
    {"standard, The Professor", 1, [] {}},
    {"standard, God", 2, [] {}},
    {"card swap", 1, [] { g::cardSwap = true; }},
    {"pegging flushes", 2, [] { g::pegFlushes = true; }},
    {"random sums", 0, [] {
         g::random15 = g::random31 = true;
         g::sumDesired15lower = 11;
         g::sumDesired15upper = 19;
         g::sumDesired31lower = 21;
         g::sumDesired31upper = 40;
     }},
    {"custom sums", 1, [] {
         g::sumDesired15 = 13;
         g::sumDesired31 = 27;
     }},
    {"equal sums", 1, [] {
         g::sumDesired15 = 24;
         g::sumDesired31 = 24;
     }},
};

// Lets gtest print a parameter by its name.
void PrintTo(const Rules& rule, std::ostream* out)
{
    *out << rule.name;
}

class EveryRule : public WholeGames, public ::testing::WithParamInterface<Rules> {};

// The results recorded against a strength, oldest first.
std::vector<qint32> recorded(int strength)
{
    // Loads the stored records and picks the list for strength 0, 1 or 2.
    StandingsConnection store;
    store.loadRecords();
    return std::vector<std::vector<qint32>>{store.ii_noviceLast10, store.ii_expertLast10,
                                            store.ii_godlikeLast10}[std::size_t(strength)];
}

// The number of shows whose pegging totals went to the player's averages.
qint32 peggingAveragesKept()
{
    // Sums the counts of every average whose key ends in "pp".
    StandingsConnection store;
    store.loadAverages();
    qint32 count = 0;
    for (const QString& key : StandingsConnection::averageKeys()) {
        if (key.endsWith("pp"))
            count += store.averageCount(key);
    }
    return count;
}

} // namespace

TEST_P(EveryRule, WholeGamesKeepEveryInvariant)
{
    const Rules& r = GetParam();
    g::computerAbility = r.strength;
    g::opponentProfile = g::opponentNames[r.strength];
    r.apply();
    Outcome all;
    // Two deterministic games, then two random games: four in all, hence four recorded results.
    for (const bool randomPlayer : {false, true}) {
        const Outcome outcome = play(2, randomPlayer);
        EXPECT_EQ(outcome.playerWins + outcome.computerWins, 2);
        EXPECT_GT(outcome.shows, 2);
        all.playerWins += outcome.playerWins;
        all.shows += outcome.shows;
    }
    // Every game is recorded against its strength, and every show kept its averages
    // (a show that ended a game is not seen resting in the show).
    const std::vector<qint32> results = recorded(r.strength);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(std::count_if(results.begin(), results.end(), [](qint32 code) { return code > 0; }),
              all.playerWins);
    EXPECT_GE(peggingAveragesKept(), all.shows);
    // The upper bound allows one unseen show per game across the four games.
    EXPECT_LE(peggingAveragesKept(), all.shows + 4);
}

TEST_F(WholeGames, ACheatedGameRecordsNothingAndKeepsNoAverages)
{
    // Cheat mode is set before Reset, so the game is dealt already cheated.
    g::cheat = true;
    table->Reset();
    const Outcome outcome = play(1, false);
    EXPECT_EQ(outcome.playerWins + outcome.computerWins, 1);
    EXPECT_TRUE(recorded(1).empty());
    EXPECT_EQ(peggingAveragesKept(), 0);
    EXPECT_TRUE(g::cheated) << "the next game starts cheated while cheat mode stays on";
}

TEST_F(WholeGames, UnderVariantRulesWithALongNameEveryLabelShowsItsWholeText)
{
    for (const QString& name : {QStringLiteral("Bartholomew Featherstonehaugh-Wolverhampton the Third"),
                                QStringLiteral("Wolfeschlegelsteinhausenbergerdorffvortschaftswenschaffen")}) {
        g::playerProfile = name;
        // Sums reaching 99, together with pegging flushes, produce the widest numbers and messages
        // the labels may have to hold.
        g::random15 = g::random31 = true;
        g::sumDesired15lower = 10;
        g::sumDesired15upper = 99;
        g::sumDesired31lower = 40;
        g::sumDesired31upper = 99;
        g::pegFlushes = true;
        table->st_crib->setText(QString());
        table->Reset();
        table->show();
        // The window must be shown and exposed for isVisible() to report which labels are actually
        // on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
        EXPECT_EQ(table->st_crib->QLabel::text(), "Welcome " + name + "!  Cut for the crib on the new game.");
        int labelsSeen = 0;
        afterEachAction = [&] {
            for (const StaticText* label : table->table()->findChildren<StaticText*>()) {
                if (!label->isVisible())
                    continue;
                ++labelsSeen;
                // Each visible label's QLabel text must be its own text with carriage returns
                // turned into newlines, and it must show that text whole.
                ASSERT_EQ(label->QLabel::text(), QString(label->text()).replace('\r', '\n')) << "in state " << g::state;
                ASSERT_TRUE(testenv::showsWholeText(*label)) << "in state " << g::state;
            }
        };
        play(1, false);
        EXPECT_GT(labelsSeen, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, EveryRule, ::testing::ValuesIn(rules),
                         [](const auto& info) {
                             // Characters that are not letters or digits become underscores, since
                             // gtest names allow only those. For example, "standard, Novice Nelly"
                             // becomes "standard__Novice_Nelly".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The show: the order of the counts, the lines, the deal passing on, and a game won in
// the middle of it.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "table/BoardCanvas.h"
#include "table/DigitText.h"
#include "table/w_main.h"

using namespace gametest;

namespace {

// layOut sets up a deal at the end of its pegging. It lays out the hands and crib, puts the
// starter in as card 13 of the main deck, marks every hand card played, and redraws in the show
// state. It then discards the lines and sounds, so the tests see only what countHands produces.
class Show : public GameTable {
protected:
    // Hands counted 0 (player), 17 (computer) and a crib of four hearts.
    void layOut(bool playerDeals, const QString& starter = "jd",
                const QStringList& opponent = {"5h", "5d", "ks", "qc"},
                const QStringList& crib = {"2h", "4h", "6h", "8h"})
    {
        // The player's hand scores 0 with jd. The computer's 5h 5d ks qc scores 17 with jd: six
        // fifteens make 12, the pair of fives 2, and the run j-q-k 3.
        fill(g::playerHand, {"2s", "4d", "6c", "8h"});
        fill(g::opponentHand, opponent);
        fill(g::crib, crib);
        auto turned = std::make_shared<CribbageCard>();
        turned->setCard(indexOf(starter));
        g::mainDeck->setCard(13, turned);
        g::yourCrib = playerDeals;
        g::lastCard = g::computerSide;
        for (int i = 1; i <= 4; ++i) {
            g::playerHand->getCard(i)->setIsUsed(true);
            g::opponentHand->getCard(i)->setIsUsed(true);
        }
        g::state = g::stateShow;
        table->UpdateBoard();
        newLines();
        sounds->clear();
    }
};

} // namespace

TEST_F(Show, CountsTheHandsAndTheCribWritesThePlayersLineFirstAndPassesTheDeal)
{
    // Both dealers are run. The lines always come in the order player's hand, computer's hand,
    // then the crib under the dealer's name.
    for (const bool playerDeals : {false, true}) {
        SCOPED_TRACE(playerDeals ? "player deals" : "computer deals");
        layOut(playerDeals);
        setScores(10, 10);
        const int hand = g::handCount;
        table->countHands();
        const QString dealer = playerDeals ? "Tess" : "The Professor";
        EXPECT_EQ(newLines(), (QStringList{"Tess's hand scores 0 points.",
                                           "The Professor's hand scores 17 points.",
                                           dealer + " scores 0 in the crib."}));
        EXPECT_EQ(playerTotal(), 10);
        // Only the computer gains, by its 17, taking it from 10 to 27.
        EXPECT_EQ(opponentTotal(), 27);
        // After the count, the deal passes to the other side, the last-card side is cleared and
        // the hand count goes up by one.
        EXPECT_EQ(g::yourCrib, !playerDeals);
        EXPECT_EQ(g::lastCard, g::noSide);
        EXPECT_EQ(g::handCount, hand + 1);
        EXPECT_EQ(g::state, g::stateShow);
        EXPECT_FALSE(g::playerHand->getCard(2)->getIsUsed());
        EXPECT_FALSE(g::opponentHand->getCard(4)->getIsUsed());
        EXPECT_EQ(table->st_opponentScore->text(), "17");
        EXPECT_EQ(table->st_playerScore->text(), "0");
        // The hands, crib and target that were just counted are kept in the previous globals.
        ASSERT_TRUE(g::previousPlayerHand && g::previousCrib);
        EXPECT_EQ(g::previousPlayerHand->getCard(2)->GetIndex(), indexOf("4d"));
        EXPECT_EQ(g::previousCrib->getCard(4)->GetIndex(), indexOf("8h"));
        EXPECT_EQ(g::previousSumDesired15, 15);
    }
}

TEST_F(Show, AFiveCardFlushInThePlayersCribFiresBeforeItsPointsArePegged)
{
    // The player deals, and the ah starter makes the four-heart crib a five-card flush.
    layOut(true, "ah");
    table->countHands();
    EXPECT_EQ(achievementsAnnounced(), QStringList{"cribFlush"});
    closeAchievementWindows();

    // An ace of spades breaks the flush, and a computer crib does not fire even with ah.
    layOut(true, "as");
    table->countHands();
    layOut(false, "ah");
    table->countHands();
    EXPECT_TRUE(achievementsAnnounced().isEmpty());
}

TEST_F(Show, AHandThatReachesTheEndStopsTheShowWithoutItsLines)
{
    layOut(true);
    // The computer does not deal here, so its 17 is counted first and takes it from 110 past 121.
    // The player's hand is never counted, and the player's 40 makes a skunk.
    setScores(40, 110);
    table->st_playerScore->SetDisplay(7);
    table->countHands();
    // None of the show's score lines are written, only the game-end line and the new game's
    // header.
    EXPECT_EQ(newLines(), (QStringList{"You've just been skunked!\r", "*** GAME 2 ***"}));
    EXPECT_EQ(table->st_playerScore->text(), "7") << "the player's hand was not counted";
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_EQ(g::handCount, 1);
}

TEST_F(Show, ACribThatReachesTheEndIsLoggedAndPassesTheDealFirst)
{
    // Both hands score 0 with jd. The crib 5h 5c kh qh with jd scores 17 (12 + 2 + 3), taking the
    // computer from 120 to 121.
    layOut(false, "jd", {"2c", "4s", "6d", "8c"}, {"5h", "5c", "kh", "qh"});
    setScores(100, 120);
    table->countHands();
    const QStringList expected{"Tess's hand scores 0 points.", "The Professor's hand scores 0 points.",
                               "The Professor scores 17 in the crib.", "You lose!\r", "*** GAME 2 ***"};
    EXPECT_EQ(newLines(), expected);
    EXPECT_EQ(opponentTotal(), 121);
}

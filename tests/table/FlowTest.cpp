// The game flow: a new game, the cut for the first crib, the deal, the discards and the
// starter.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "table/BoardCanvas.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "platform/StaticText.h"

#include <QLineEdit>
#include <QPushButton>

using namespace gametest;

namespace {

// Helpers that turn what the window shows and what the hands hold into card indexes, so
// expectations can be written as card codes through indexOf.
class Flow : public GameTable {
protected:
    // Returns the card index in well i. It returns -1 when the well is hidden within the table or
    // holds no card, and 0 for a face-down card, as the deal test expects.
    int shown(const ControlArray<cardImageWell>& wells, int i) const
    {
        return wells(i)->isVisibleTo(table.get()) && wells(i)->card ? wells(i)->card->GetIndex() : -1;
    }

    // Hand positions run from 1 to getSize. The indexes become strings so a whole hand compares
    // with indexes() in one check.
    QStringList handOf(const std::shared_ptr<Hand>& hand) const
    {
        QStringList codes;
        for (int i = 1; i <= hand->getSize(); ++i)
            codes << QString::number(hand->getCard(i)->GetIndex());
        return codes;
    }

    static QStringList indexes(const QStringList& cards)
    {
        QStringList codes;
        for (const QString& c : cards)
            codes << QString::number(indexOf(c));
        return codes;
    }

    void chooseForCrib(int first, int second)
    {
        // The arguments are 1-based hand positions and the indicators are 0-based, so
        // chooseForCrib(2, 5) sets indicators 1 and 4 directly, without any clicks.
        table->bb_player(first - 1)->setValue(true);
        table->bb_player(second - 1)->setValue(true);
    }

    // Stacked as deck positions 1 to 6 and 7 to 12, with the player's six left unsorted so that
    // the sorting test can see the order change.
    const QStringList playerSix{"9s", "2d", "kc", "4h", "5s", "7c"};
    const QStringList computerSix{"3c", "8d", "ts", "ah", "6h", "qd"};
};

} // namespace

// SetUp already ran Reset once, so this second Reset logs game 2. With st_crib empty, Reset writes
// the greeting. With earlier text there, it keeps that text and appends the cut request. Setting
// cheat before Reset marks the game as cheated and shows the cheater label and the key-code field.
TEST_F(Flow, ANewGameGreetsAsksForTheCutAndLogsItsHeader)
{
    table->st_crib->setText("");
    table->Reset();
    EXPECT_EQ(table->st_crib->text(), "Welcome Tess!  Cut for the crib on the new game.");
    EXPECT_EQ(newLines(), QStringList{"*** GAME 2 ***"});
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_EQ(g::handCount, 1);
    EXPECT_TRUE(table->pb_cut->isVisibleTo(table.get()));
    EXPECT_TRUE(table->pb_cut->isDefault());
    EXPECT_FALSE(table->pb_crib->isVisibleTo(table.get()));
    EXPECT_FALSE(table->st_cheater->isVisibleTo(table.get()));

    g::cheat = true;
    table->st_crib->setText("Tess wins!\r");
    table->Reset();
    EXPECT_EQ(table->st_crib->text(), "Tess wins!\rCut for the crib on the new game.");
    EXPECT_TRUE(g::cheated);
    EXPECT_TRUE(table->st_cheater->isVisibleTo(table.get()));
    EXPECT_TRUE(table->ef_keyCode->isVisibleTo(table.get()));
}

// Each row stacks the player's cut card and then the computer's, and the lower card gets the first
// crib. The first row ties on sevens, so a second cut is stacked after it with afterPending: queen
// against king gives the player the crib. In the other rows, king against queen and five against
// ace give it to the computer, and ace against two gives it to the player.
TEST_F(Flow, TheLowerCutDealsAndEqualCutsAreCutAgain)
{
    struct Cut {
        QStringList first;
        QStringList second;
        bool playerDeals;
    };
    const Cut cuts[] = {
        {{"7s", "7h"}, {"qs", "kh"}, true},
        {{"ks", "qh"}, {}, false},
        {{"as", "2h"}, {}, true},
        {{"5c", "ad"}, {}, false},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.first.join(' ').toStdString());
        stackDeck(c.first);
        if (!c.second.isEmpty())
            stackDeck(c.second, true);
        table->Reset();
        // g::yourCrib is already settled after Reset, before the cut button is pressed.
        // pbCutAction then shows the two cut cards in well 4 of each row.
        EXPECT_EQ(g::yourCrib, c.playerDeals);
        table->pbCutAction();
        const QStringList shownCut = c.second.isEmpty() ? c.first : c.second;
        EXPECT_EQ(shown(table->ciw_player, 4), indexOf(shownCut[0]));
        EXPECT_EQ(shown(table->ciw_opponent, 4), indexOf(shownCut[1]));
        EXPECT_EQ(table->st_crib->text(), c.playerDeals ? QString("Congratulations! You get the first crib!")
                                                        : QString("The Professor gets the first crib."));
    }
    // After the last cut, the continue button replaces the cut button. The state stays stateCut,
    // and no sound was requested.
    EXPECT_TRUE(table->pb_continue->isVisibleTo(table.get()));
    EXPECT_FALSE(table->pb_cut->isVisibleTo(table.get()));
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_TRUE(sounds->requests.empty());
}

TEST_F(Flow, TheDealGivesSixCardsEachFromTheTopOfTheDeck)
{
    // The deck order is the player's six, then the computer's six, then jh. The deal gives the
    // first six cards to the player and the next six to the computer.
    stackDeck(playerSix + computerSix + QStringList{"jh"});
    table->pbContinueAction();
    EXPECT_EQ(g::state, g::stateCribChoice);
    EXPECT_EQ(handOf(g::playerHand), indexes(playerSix));
    EXPECT_EQ(handOf(g::opponentHand), indexes(computerSix));
    EXPECT_EQ(sounds->playedAtOnce(), QStringList{"sound_Shuffle"});
    EXPECT_EQ(newLines(), QStringList{"--- HAND 1 ---"});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shown(table->ciw_player, i), indexOf(playerSix[i]));
        EXPECT_EQ(shown(table->ciw_opponent, i), 0) << "the computer's cards lie face down";
        EXPECT_FALSE(table->bb_player(i)->value);
    }
    EXPECT_TRUE(table->pb_crib->isVisibleTo(table.get()));
    // The crib button is shown but disabled, because no card has been chosen yet.
    EXPECT_FALSE(table->pb_crib->isEnabled());
    EXPECT_EQ(table->st_crib->text(), g::yourCrib ? QString("Select cards for your crib.")
                                                  : QString("Select cards for The Professor's crib."));
}

TEST_F(Flow, SortingTheDealOrdersOnlyThePlayersCards)
{
    // With g::sequence on, the player's hand is expected to come out sorted by rank while the
    // computer's hand keeps its dealt order.
    g::sequence = true;
    stackDeck(playerSix + computerSix);
    table->pbContinueAction();
    EXPECT_EQ(handOf(g::playerHand), indexes({"2d", "4h", "5s", "7c", "9s", "kc"}));
    EXPECT_EQ(handOf(g::opponentHand), indexes(computerSix));
}

TEST_F(Flow, RandomTargetsAreDrawnAtEveryDealTheFifteensFirst)
{
    g::random15 = g::random31 = true;
    g::sumDesired15lower = 13;
    g::sumDesired15upper = 17;
    g::sumDesired31lower = 25;
    g::sumDesired31upper = 36;
    stackDeck(playerSix + computerSix);
    // The scripted values 16 and 27 are expected to land on the 15 target and then the 31 target,
    // which shows that the fifteens are drawn first. Equal bounds of 14 on the next deal must give
    // 14.
    g::r->script({16, 27});
    table->pbContinueAction();
    EXPECT_EQ(g::sumDesired15, 16);
    EXPECT_EQ(g::sumDesired31, 27);
    EXPECT_EQ(table->st_15sumDesired->text(), "16");
    EXPECT_EQ(table->st_31sumDesired->text(), "27");
    EXPECT_TRUE(table->st_15->isVisibleTo(table.get()));

    g::sumDesired15lower = g::sumDesired15upper = 14;
    table->pbContinueAction();
    EXPECT_EQ(g::sumDesired15, 14);
}

TEST_F(Flow, TheCribTakesThePlayersCardsHighestFirstThenTheComputersAndPeggingBegins)
{
    g::yourCrib = true;
    stackDeck(playerSix + computerSix + QStringList{"8h"});
    table->pbContinueAction();
    // This chooses 2d and 5s. The later position goes to the crib first, so removing 5s leaves 2d
    // at position 2. The hand 9s 2d kc 4h 5s 7c becomes 9s kc 4h 7c, in that order.
    chooseForCrib(2, 5);
    table->pbCribAction();
    ASSERT_EQ(g::crib->getSize(), 4);
    EXPECT_EQ(g::crib->getCard(1)->GetIndex(), indexOf("5s"));
    EXPECT_EQ(g::crib->getCard(2)->GetIndex(), indexOf("2d"));
    EXPECT_EQ(handOf(g::playerHand), indexes({"9s", "kc", "4h", "7c"}));
    EXPECT_EQ(g::opponentHand->getSize(), 4);
    // The 13th card, 8h, becomes the starter and is shown in the deck well, well 6 of the
    // computer's row.
    EXPECT_EQ(g::crib->cutCard->GetIndex(), indexOf("8h"));
    EXPECT_EQ(shown(table->ciw_opponent, 6), indexOf("8h"));
    EXPECT_EQ(table->ii_playerPeggingTotal, 0);
    EXPECT_EQ(g::state, g::statePegging);
    // The player deals, so the computer has led at once.
    EXPECT_EQ(g::board->getSize(), 1);
    EXPECT_TRUE(table->iw_playerCrib->isVisibleTo(table.get()));
}

TEST_F(Flow, AJackStarterGivesTheDealerTwoAndCanEndTheGame)
{
    for (const bool playerDeals : {true, false}) {
        g::state = g::stateCut;
        g::yourCrib = playerDeals;
        setScores(50, 50);
        stackDeck(playerSix + computerSix + QStringList{"jd"});
        table->pbContinueAction();
        // Discards the deal's lines, so the first fresh line is the one about the starter.
        newLines();
        chooseForCrib(1, 2);
        table->pbCribAction();
        const QString dealer = playerDeals ? "Tess" : "The Professor";
        // A jack starter gives the dealer 2 points, so the dealer's total goes from 50 to at least
        // 52 whichever side deals.
        EXPECT_EQ(newLines().first(), dealer + " cuts a jack for 2 points.");
        EXPECT_GE(playerDeals ? playerTotal() : opponentTotal(), 52);
    }

    g::state = g::stateCut;
    g::yourCrib = true;
    // At 119, the jack's 2 points finish the game. The log then reports the win and opens game 2,
    // and the state returns to the cut with no pegging played.
    setScores(119, 60);
    stackDeck(playerSix + computerSix + QStringList{"js"});
    table->pbContinueAction();
    chooseForCrib(1, 2);
    newLines();
    table->pbCribAction();
    EXPECT_EQ(newLines(), (QStringList{"Tess cuts a jack for 2 points.", "Tess gets a skunk!\r", "*** GAME 2 ***"}));
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_EQ(g::board->getSize(), 0) << "no pegging followed";
}

TEST_F(Flow, ButtonsOutsideTheirStatesOnlyRedrawThePegs)
{
    // pbCribAction is pressed outside the crib choice, once in pegging with an empty board and
    // once at the cut. The state must stay as it was in both cases.
    g::state = g::statePegging;
    g::board->Resize(0);
    table->pbCribAction();
    EXPECT_EQ(g::state, g::statePegging);
    g::state = g::stateCut;
    table->pbCribAction();
    EXPECT_EQ(g::state, g::stateCut);
}

// The card swap: the player's choice, the card the computer gives and the exchange.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"

#include <QPushButton>

using namespace gametest;

namespace {

// Each test deals a stacked deck. The first six names go to the player and the six given to deal
// go to the computer. Positions in both hands count from 1.
class Swap : public GameTable {
protected:
    // Deals these six to the computer and enters the swap choice.
    void deal(const QStringList& computerSix)
    {
        // The swap is switched on before the deal so that continuing from the cut stops in the
        // swap choice.
        g::cardSwap = true;
        stackDeck(QStringList{"9s", "2d", "kc", "4h", "8s", "7c"} + computerSix);
        table->pbContinueAction();
    }

    // Returns the card the computer gave: the first dealt card whose position in its hand now
    // holds another card, or an empty string if none changed. For the six 5s 5h 2c 5d jc th, a new
    // card at position 3 gives 2c.
    QString given(const QStringList& before) const
    {
        for (int i = 1; i <= 6; ++i) {
            if (g::opponentHand->getCard(i)->GetIndex() != indexOf(before[i - 1]))
                return before[i - 1];
        }
        return {};
    }
};

} // namespace

TEST_F(Swap, TheDealWaitsForOneCardAndSwapNeedsAChoice)
{
    deal({"3c", "8d", "ts", "ah", "6h", "qd"});
    EXPECT_EQ(g::state, g::stateSwapChoice);
    EXPECT_EQ(table->pb_crib->text(), "Swap");
    EXPECT_FALSE(table->pb_crib->isEnabled());
    EXPECT_FALSE(table->pb_continue->isVisibleTo(table.get()));
}

TEST_F(Swap, TheComputerGivesTheCardItCanBestSpare)
{
    struct Case {
        const char* what;
        QStringList six;
        QString gives;
    };
    const Case cases[] = {
        {"the lone card outside a strong hand", {"5s", "5h", "2c", "5d", "jc", "th"}, "2c"},
        {"equal fives: the higher position", {"5s", "5h", "5d", "jc", "9h", "9c"}, "9c"},
        {"no five counts anything: still a real card", {"ac", "3d", "7h", "9d", "jd", "ks"}, "ks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the cut, because the case before left the game in the crib
        // choice.
        g::state = g::stateCut;
        deal(c.six);
        // Kept so the test can check by identity that the computer holds this very card after the
        // exchange.
        const auto mine = g::playerHand->getCard(5);
        g::playerCardToSwap = 5;
        table->bb_player(4)->setValue(true);
        table->setPBCribEnabled(true);
        table->pbCribAction();
        EXPECT_EQ(given(c.six), c.gives);
        EXPECT_EQ(g::playerHand->getCard(5)->GetIndex(), indexOf(c.gives));
        bool received = false;
        for (int i = 1; i <= 6; ++i)
            received = received || g::opponentHand->getCard(i) == mine;
        EXPECT_TRUE(received);
        EXPECT_EQ(g::state, g::stateCribChoice);
        EXPECT_EQ(table->pb_crib->text(), "Crib");
        EXPECT_FALSE(table->bb_player(4)->value);
    }
}

TEST_F(Swap, TheReceivedCardKeepsThePlaceOfTheCardGivenEvenWhenSorted)
{
    // Sorting is on, so the player's hand is in order and position 6 holds the king rather than
    // the card dealt sixth.
    g::sequence = true;
    deal({"5s", "5h", "2c", "5d", "jc", "th"});
    // Sorted: 2d 4h 7c 8s 9s kc; give the king at position 6 and get the two of clubs.
    g::playerCardToSwap = 6;
    table->pbCribAction();
    EXPECT_EQ(g::playerHand->getCard(6)->GetIndex(), indexOf("2c"));
    EXPECT_EQ(g::playerHand->getCard(1)->GetIndex(), indexOf("2d"));
}

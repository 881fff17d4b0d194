/*
 * Tests cheat mode during the crib choice. When `g::cheat` is on and the table's `codeReceiver`
 * holds "#" plus a card code, a click on a hand well puts that card into the hand slot behind the
 * well. A click on the deck well instead swaps that card into deck place 13, the starter.
 * `CheatClicks` deals six cards and sets the state and cheat flag before each test. The checks
 * read the deck through `g::mainDeck` and require that it always stays one whole pack.
 */
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <numeric>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

namespace {

using gametest::indexOf;

// The crib choice with cheat mode on.
class CheatClicks : public gametest::GameTable {
protected:
    // Order matters: the base `SetUp` builds the table, `dealSix` fills the hands, and only then
    // are the state and cheat flag set.
    void SetUp() override
    {
        GameTable::SetUp();
        dealSix();
        g::state = g::stateCribChoice;
        g::cheat = true;
    }
    // The opponent row's seventh well, index 6, shows the deck's starter.
    cardImageWell* deckWell() const { return table->ciw_opponent(6); }
    // Lists card indexes in deck order, from place 1 to the deck's size.
    std::vector<int> deckOrder() const
    {
        std::vector<int> order;
        for (int i = 1; i <= g::mainDeck->getSize(); ++i)
            order.push_back(g::mainDeck->getCard(i)->GetIndex());
        return order;
    }
    // Passes only if the order holds each of 1 to 52 exactly once. A duplicate, a blank 0 or a
    // missing card fails it.
    static bool isPermutation(std::vector<int> order)
    {
        std::vector<int> pack(52);
        std::iota(pack.begin(), pack.end(), 1);
        std::sort(order.begin(), order.end());
        return order == pack;
    }
};

} // namespace

TEST_F(CheatClicks, ATypedCardOnTheDeckWellIsSwappedIntoTheStartersPlace)
{
    g::mainDeck->Shuffle();
    const std::vector<int> before = deckOrder();
    const int kingOfHearts = indexOf("kh");
    // `from` is the king's 1-based place; for example, a king at vector position 4 gives place 5.
    const int from = int(std::find(before.begin(), before.end(), kingOfHearts) - before.begin()) + 1;
    // Vector position 12 is deck place 13, the starter.
    const int oldStarter = before[12];
    table->codeReceiver = "#kh";

    EXPECT_FALSE(deckWell()->Event_MouseDown(3, 3));

    EXPECT_EQ(deckWell()->card->GetIndex(), kingOfHearts);
    EXPECT_EQ(g::mainDeck->getCard(13)->GetIndex(), kingOfHearts);
    // The king's old place now holds the old starter, unless the king already was the starter.
    EXPECT_EQ(g::mainDeck->getCard(from)->GetIndex(), from == 13 ? kingOfHearts : oldStarter);
    EXPECT_TRUE(isPermutation(deckOrder()));
    std::vector<int> expected = before;
    // The only expected change is this one swap between place 13 and the king's place.
    std::swap(expected[12], expected[from - 1]);
    EXPECT_EQ(deckOrder(), expected) << "nothing else moves";
    EXPECT_EQ(table->codeReceiver, "#kh") << "the typed text stays";
    EXPECT_TRUE(sounds->requests.empty());
    // A deck-well click leaves the Crib button disabled.
    EXPECT_FALSE(table->pb_crib->isEnabled());

    // Again with the same text: the king is already the starter.
    deckWell()->Event_MouseDown(3, 3);
    // The king already sits at place 13, so the swap is with itself and the order stays the same.
    EXPECT_EQ(deckOrder(), expected);
}

TEST_F(CheatClicks, EveryLaterDealIsFromAWholePack)
{
    table->codeReceiver = "#5c";
    for (int game = 0; game < 3; ++game) {
        // Each round swaps the five of clubs in and then reshuffles. A duplicate left by a swap
        // would show up in the final pack.
        deckWell()->Event_MouseDown(0, 0);
        g::mainDeck->Shuffle();
    }
    EXPECT_TRUE(isPermutation(deckOrder()));
}

TEST_F(CheatClicks, ATypedCardReplacesTheCardInTheHandBehindTheWell)
{
    table->codeReceiver = "#kh";
    // One typed code serves two wells, and each hand gets its own king of hearts.
    table->ciw_player(0)->Event_MouseDown(0, 0);
    table->ciw_opponent(2)->Event_MouseDown(0, 0);

    EXPECT_EQ(g::playerHand->getCard(1), table->ciw_player(0)->card);
    EXPECT_EQ(g::playerHand->getCard(1)->GetIndex(), indexOf("kh"));
    EXPECT_EQ(g::opponentHand->getCard(3), table->ciw_opponent(2)->card);
    EXPECT_EQ(g::opponentHand->getCard(3)->GetIndex(), indexOf("kh"));
    // The slot-2 card from `dealSix` has index 15 and must not change.
    EXPECT_EQ(g::playerHand->getCard(2)->GetIndex(), 15) << "the other cards stay";
    EXPECT_TRUE(table->bb_player(0)->value) << "the player's card is marked as well";
    EXPECT_FALSE(table->bb_player(2)->value) << "the computer's card marks nothing";
    // Only the player's well makes a click sound, and only once.
    EXPECT_EQ(sounds->requests, clicks(1));
}

// Two characters after "#" that name no card put a blank (index 0, the back) in place of
// the card clicked, which the show leaves out. The deck holds no blank to exchange, so the
// deck well shows the back and the pack stays whole.
TEST_F(CheatClicks, ACodeThatNamesNoCardPutsABlankInTheHand)
{
    for (const char* typed : {"#zz", "#1s"}) {
        SCOPED_TRACE(typed);
        // Typing a leading "x" before the code still leaves `codeReceiver` holding just the code.
        QTest::keyClicks(table.get(), QStringLiteral("x") + typed);
        ASSERT_EQ(table->codeReceiver, typed);
        // The mark is recorded first, so the check below can show that the click toggled it.
        const bool marked = table->bb_player(0)->value;
        const auto deck = deckOrder();

        QTest::mouseClick(table->ciw_player(0), Qt::LeftButton);
        QTest::mouseClick(table->ciw_opponent(2), Qt::LeftButton);
        QTest::mouseClick(deckWell(), Qt::LeftButton);

        for (const auto& [well, held] : {std::pair{table->ciw_player(0), g::playerHand->getCard(1)},
                                         std::pair{table->ciw_opponent(2), g::opponentHand->getCard(3)}}) {
            EXPECT_EQ(held, well->card);
            EXPECT_EQ(held->GetIndex(), 0);
            // A blank shows the back picture and stays visible, unlike index -1, which hides a
            // well.
            EXPECT_EQ(well->image(), PIC_BACK1());
            EXPECT_FALSE(well->isHidden());
        }
        EXPECT_EQ(g::playerHand->getCard(2)->GetIndex(), 15) << "the other cards stay";
        EXPECT_NE(table->bb_player(0)->value, marked) << "the click chose or un-chose the card as well";
        EXPECT_EQ(deckWell()->card->GetIndex(), 0);
        EXPECT_EQ(deckOrder(), deck);
        EXPECT_TRUE(isPermutation(deckOrder()));
    }
}

// A text that is no card code, or one typed without cheat mode, replaces nothing; the
// click on the player's card still marks it.
TEST_F(CheatClicks, OnlyACardCodeInCheatModeReplacesACard)
{
    struct Case {
        const char* typed;
        bool cheat;
    };
    // The cases are too short, too long, lacking the "#", and a valid code without cheat mode.
    for (const Case c : { Case { "#k", true }, Case { "#khs", true }, Case { "xkh", true },
             Case { "#kh", false } }) {
        SCOPED_TRACE(c.typed);
        g::cheat = c.cheat;
        table->codeReceiver = c.typed;
        // Starting unmarked lets the final check show that the click still marked the card.
        table->bb_player(0)->setValue(false);
        const auto shown = table->ciw_player(0)->card;
        const auto held = g::playerHand->getCard(1);
        const auto deck = deckOrder();
        const auto deckShown = deckWell()->card;

        table->ciw_player(0)->Event_MouseDown(0, 0);
        deckWell()->Event_MouseDown(0, 0);

        EXPECT_EQ(table->ciw_player(0)->card, shown);
        EXPECT_EQ(g::playerHand->getCard(1), held);
        EXPECT_EQ(deckOrder(), deck);
        EXPECT_EQ(deckWell()->card, deckShown);
        EXPECT_TRUE(table->bb_player(0)->value);
    }
}

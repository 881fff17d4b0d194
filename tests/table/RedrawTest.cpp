// The table laid out for each game state.

#include "tests/table/GameTable.h"

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "platform/StaticText.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"

#include <QPushButton>

using namespace gametest;

namespace {

// The fixture gives the player six spades and the computer six hearts, and puts the king of
// diamonds as card 13 of the main deck, which cheat mode shows in the computer's well 6 as the
// coming starter.
class Redraw : public GameTable {
protected:
    void SetUp() override
    {
        GameTable::SetUp();
        fill(g::playerHand, {"as", "2s", "3s", "4s", "5s", "6s"});
        fill(g::opponentHand, {"ah", "2h", "3h", "4h", "5h", "6h"});
        auto starter = std::make_shared<CribbageCard>();
        starter->setCard(indexOf("kd"));
        g::mainDeck->setCard(13, starter);
    }

    int shown(const ControlArray<cardImageWell>& wells, int i) const
    {
        // Returns the index of the well's card, or -1 when the well is hidden within the table or
        // holds no card. In these tests, 0 is what a face-down well shows.
        return wells(i)->isVisibleTo(table.get()) && wells(i)->card ? wells(i)->card->GetIndex() : -1;
    }

    void draw(int state)
    {
        // The state is set before UpdateBoard, because UpdateBoard lays out the table for the
        // current g::state.
        g::state = state;
        table->UpdateBoard();
    }

    // isVisibleTo(table) judges visibility within the table, whether or not the table window
    // itself is shown.
    bool visible(QWidget* w) const { return w->isVisibleTo(table.get()); }
};

} // namespace

TEST_F(Redraw, TargetDisplaysShowOnlyForRulesOtherThanTheStandardOnes)
{
    struct Case {
        int fifteens;
        bool random;
        bool shown;
    };
    // The standard target 15 without random targets hides both target displays. A target of 17, or
    // random targets even at 15, shows them. The 31 display stays hidden in every case.
    for (const Case c : {Case{15, false, false}, Case{17, false, true}, Case{15, true, true}}) {
        g::sumDesired15 = c.fifteens;
        g::random15 = c.random;
        draw(g::stateCribChoice);
        EXPECT_EQ(visible(table->st_15), c.shown);
        EXPECT_EQ(visible(table->st_15sumDesired), c.shown);
        EXPECT_FALSE(visible(table->st_31));
    }
}

TEST_F(Redraw, CheatModeShowsTheComputersCardsAndTheComingStarter)
{
    draw(g::stateCribChoice);
    // Wells are 0-based: well 2 holds the third card, 3h. Without cheat mode, wells 6 and 2 show
    // only backs.
    EXPECT_EQ(shown(table->ciw_opponent, 6), 0);
    EXPECT_EQ(shown(table->ciw_opponent, 2), 0);
    g::cheat = true;
    draw(g::stateCribChoice);
    EXPECT_EQ(shown(table->ciw_opponent, 6), indexOf("kd"));
    EXPECT_EQ(shown(table->ciw_opponent, 2), indexOf("3h"));

    g::cheat = false;
    draw(g::stateCribChoice);
    // After the discard to four cards, the starter redraw keeps the backs in wells 0 to 3, hides
    // well 4 and the player's well 5, and shows only the first four of the player's indicators.
    g::opponentHand->Resize(4);
    g::playerHand->Resize(4);
    draw(g::stateStarter);
    EXPECT_EQ(shown(table->ciw_opponent, 3), 0) << "the backs of the deal stay";
    EXPECT_EQ(shown(table->ciw_opponent, 4), -1);
    EXPECT_EQ(shown(table->ciw_player, 5), -1);
    EXPECT_FALSE(visible(table->bb_player(4)));
    EXPECT_TRUE(visible(table->bb_player(3)));
    g::cheat = true;
    draw(g::stateStarter);
    EXPECT_EQ(shown(table->ciw_opponent, 3), indexOf("4h"));
}

TEST_F(Redraw, TheStartersRedrawMarksEveryCardUnplayed)
{
    g::playerHand->Resize(4);
    g::opponentHand->Resize(4);
    // The player's cards 1 and 4 and the computer's card 2 are marked played; the starter redraw
    // must clear every mark.
    markPlayed(g::playerHand, {1, 4});
    markPlayed(g::opponentHand, {2});
    draw(g::stateStarter);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(g::playerHand->getCard(i)->getIsUsed());
        EXPECT_FALSE(g::opponentHand->getCard(i)->getIsUsed());
    }
}

TEST_F(Redraw, PeggingAddsOnlyTheNewestCardToThePlayedRow)
{
    g::playerHand->Resize(4);
    g::opponentHand->Resize(4);
    draw(g::stateStarter);
    fill(g::board, {"7c", "8c"});
    draw(g::statePegging);
    // Only 8c, the newest card on the board, is placed, in well 1. The count display shows 15,
    // which is 7 + 8.
    EXPECT_EQ(shown(table->ciw_public, 1), indexOf("8c"));
    EXPECT_EQ(shown(table->ciw_public, 0), -1) << "earlier wells are left as they were";
    EXPECT_EQ(table->st_digits->text(), "15");
    markPlayed(g::playerHand, {2});
    markPlayed(g::opponentHand, {3});
    // With the board emptied, the count display goes blank, but 8c stays in its well. The player's
    // card 2 (well 1) and the computer's card 3 (well 2) are hidden because they are marked
    // played.
    g::board->Resize(0);
    draw(g::statePegging);
    EXPECT_EQ(table->st_digits->text(), "");
    EXPECT_EQ(shown(table->ciw_public, 1), indexOf("8c"));
    EXPECT_EQ(shown(table->ciw_player, 1), -1);
    EXPECT_EQ(shown(table->ciw_opponent, 2), -1);
    EXPECT_EQ(shown(table->ciw_opponent, 0), 0);
    draw(g::stateClearCount);
    EXPECT_EQ(shown(table->ciw_public, 1), -1);
}

TEST_F(Redraw, TheShowLaysTheCribInThePlayedRow)
{
    g::playerHand->Resize(4);
    g::opponentHand->Resize(4);
    fill(g::crib, {"9c", "tc", "jc", "qc"});
    // The board holds five cards, but the show puts only the four crib cards in wells 0 to 3, so
    // well 4 ends up hidden.
    fill(g::board, {"7c", "8c", "7d", "8d", "7h"});
    draw(g::statePegging);
    draw(g::stateShow);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown(table->ciw_public, i), g::crib->getCard(i + 1)->GetIndex());
    EXPECT_EQ(shown(table->ciw_public, 4), -1);
    EXPECT_EQ(shown(table->ciw_opponent, 0), indexOf("ah"));
    EXPECT_TRUE(visible(table->pb_continue));
    EXPECT_FALSE(visible(table->pb_help));
}

TEST_F(Redraw, TheSwapChoiceNamesWhoseCribItWillBe)
{
    g::opponentProfile = "Novice Nelly";
    g::yourCrib = false;
    draw(g::stateCribChoice);
    EXPECT_EQ(table->st_crib->text(), "Select cards for Novice Nelly's crib.");
    draw(g::stateSwapChoice);
    // The two lines of the message are joined by \r. The second line depends on g::yourCrib, while
    // the first always names the computer.
    EXPECT_EQ(table->st_crib->text(), "Select a card to swap with Novice Nelly.\rIt will be Novice Nelly's crib.");
    EXPECT_EQ(table->pb_crib->text(), "Swap");
    EXPECT_FALSE(table->pb_crib->isEnabled());
    g::yourCrib = true;
    draw(g::stateSwapChoice);
    EXPECT_EQ(table->st_crib->text(), "Select a card to swap with Novice Nelly.\rIt will be your crib.");
}

TEST_F(Redraw, EveryRedrawHidesContinueAndClearsTheCutDefault)
{
    const int unknownState = 9;
    // The loop takes the cut state, several other states, and the value 9 named unknownState.
    for (int state : {g::stateCut, g::stateCribChoice, g::statePegging, g::stateClearCount, g::stateSwapChoice,
                      unknownState}) {
        SCOPED_TRACE(state);
        // Each pass resets the hand to six cards and turns on Continue and the cut default, so the
        // redraw itself must turn them off.
        g::playerHand->Resize(6);
        table->setPBContinueVisible(true);
        table->setPBCutDefault(true);
        draw(state);
        EXPECT_FALSE(visible(table->pb_continue));
        EXPECT_EQ(table->pb_cut->isDefault(), state == g::stateCut);
    }
}

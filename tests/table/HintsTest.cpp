/*
 * Tests the help action. During the crib choice it is expected to mark the two discards that
 * OptimalCribCards picks at professor strength and to enable the crib button. During pegging it is
 * expected to add a mark for one card that still fits. In every other state it must change
 * nothing. SetUp seeds the generator, sets the hands, a crib with starter qh and an empty board,
 * and only then opens the window.
 */
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"
#include "tests/cards/CardFixtures.h"
#include "tests/table/PlainWindow.h"

namespace {

using cardfix::hand;

class HintsTest : public gametest::PlainWindow {
protected:
    void SetUp() override
    {
        PlainWindow::SetUp();
        g::r = std::make_shared<Random>(7);
        g::playerHand = hand({"5h", "5s", "jd", "kc", "2c", "9h"});
        g::opponentHand = hand({"ac", "4d", "7s", "8s"});
        g::crib = hand({}, "qh");
        g::board = hand({});
        openTable();
    }
    void mark(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            window->bb_player(i)->setValue(true);
    }
};

std::vector<bool> only(std::initializer_list<int> indexes)
{
    // Six booleans with only the given indicators on, in the form that marks() returns.
    std::vector<bool> on(6, false);
    for (int i : indexes)
        on[std::size_t(i)] = true;
    return on;
}

TEST_F(HintsTest, DiscardHintReplacesThePlayersMarksAndEnablesCrib)
{
    g::state = g::stateCribChoice;
    for (bool yourCrib : {false, true}) {
        g::yourCrib = yourCrib;
        const auto [first, second] = g::playerHand->OptimalCribCards(yourCrib, Strength::professor);
        // Picks an indicator that is not one of the hinted pair, for example (0,1) gives 2, (0,3)
        // gives 1 and (2,4) gives 0. A mark placed there must be cleared by the hint.
        const int other = first == 0 ? (second == 1 ? 2 : 1) : 0;
        for (bevelButtonImageWell* indicator : window->bb_player)
            indicator->setValue(false);
        mark({other});
        window->setPBCribEnabled(false);

        // The hint is triggered through the menu action, as the player would trigger it.
        window->m_help()->trigger();
        EXPECT_EQ(marks(), only({first, second})) << "yourCrib " << yourCrib;
        EXPECT_TRUE(window->pb_crib->isEnabled());
    }
}

TEST_F(HintsTest, DiscardHintIsTheSameAtEveryStrength)
{
    g::state = g::stateCribChoice;
    g::playerHand = hand({"ah", "2h", "3h", "qs", "kd", "6c"});
    window->helpAction();
    // The marks from the start strength are compared with computer strengths 0 and 2, which must
    // give the same discards.
    const std::vector<bool> atOne = marks();
    for (int strength : {0, 2}) {
        g::computerAbility = strength;
        window->helpAction();
        EXPECT_EQ(marks(), atOne) << strength;
    }
}

TEST_F(HintsTest, PeggingHintMarksOnlyAPlayableCard)
{
    g::state = g::statePegging;
    g::board = hand({"tc", "qd", "8s"}); // 28: only a card of 3 or less would fit
    g::playerHand = hand({"kh", "2d", "9c", "3h"});
    mark({0});
    window->helpAction();
    const std::vector<bool> after = marks();
    EXPECT_TRUE(after[0]) << "an earlier mark stays";
    // Exactly two marks: the earlier mark at 0, plus one new mark on 2d or 3h, the only cards of 3
    // or less.
    EXPECT_EQ(window->countBooleans(after), 2);
    EXPECT_TRUE(after[1] || after[3]);
}

TEST_F(HintsTest, PeggingHintWithNoCardThatFitsMarksNothing)
{
    g::state = g::statePegging;
    // The count already stands at 31, so no card fits and nothing is marked.
    g::board = hand({"tc", "qd", "8s", "3s"}); // 31
    g::playerHand = hand({"kh", "5d", "9c", "7h"});
    window->helpAction();
    EXPECT_EQ(marks(), only({}));
}

TEST_F(HintsTest, OutsideTheCribChoiceAndPeggingNothingChanges)
{
    mark({2});
    window->setPBCribEnabled(false);
    // In each of these states, the earlier mark at 2 must stay and the crib button must stay
    // disabled.
    for (int state : {g::stateCut, g::stateStarter, g::stateShow, g::stateClearCount, g::stateSwapChoice}) {
        g::state = state;
        window->m_help()->trigger();
        EXPECT_EQ(marks(), only({2})) << state;
        EXPECT_FALSE(window->pb_crib->isEnabled()) << state;
    }
}

} // namespace

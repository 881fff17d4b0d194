/*
 * Clicks one control on the table while the player leads the pegging, then checks which of the
 * player's four cards became used and was laid on the board. Row and index pick the control; the
 * index counts from 0 and the played position from 1, so well 3 plays position 4.
 */
#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

namespace {

using gametest::control;
using gametest::Row;

// In the pegging a click on the player's well or on the indicator under it lays that
// hand position; the other wells play nothing.
struct Play {
    const char* name;
    Row row;
    int index;
    int played; // the hand position laid on the table, 0 for none
};

std::ostream& operator<<(std::ostream& out, const Play& play)
{
    return out << play.name;
}

class PeggingClicks : public gametest::GameTable, public ::testing::WithParamInterface<Play> {};

} // namespace

TEST_P(PeggingClicks, PlayTheCardAtThatPosition)
{
    const Play p = GetParam();
    startPegging({ "as", "2h", "3d", "4c" }, { "7d", "8c", "9s", "th" }, "kd", false);
    ASSERT_EQ(g::state, g::statePegging);
    ASSERT_EQ(g::board->getSize(), 0) << "the player leads";
    // The cards are saved before the click so they can be compared with the board afterwards.
    std::vector<CardPtr> playerCards;
    for (int position = 1; position <= 4; ++position)
        playerCards.push_back(g::playerHand->getCard(position));

    // The handler is expected to return false in every case, whether a card was laid or not.
    EXPECT_FALSE(control(*table, p.row, p.index)->Event_MouseDown(1, 1));

    // Only the played position may be marked used; when played is 0, no card is.
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(playerCards[position - 1]->getIsUsed(), position == p.played) << position;
    if (p.played) {
        ASSERT_GE(g::board->getSize(), 1);
        // The board starts empty, so a laid card is its first.
        EXPECT_EQ(g::board->getCard(1), playerCards[p.played - 1]);
    } else {
        EXPECT_EQ(g::board->getSize(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PeggingClicks,
    ::testing::Values(Play { "playerWellPlaysPosition4", Row::player, 3, 4 },
        Play { "playerWellPlaysPosition1", Row::player, 0, 1 },
        Play { "indicatorPlaysPosition4", Row::indicator, 3, 4 },
        Play { "computersCardPlaysNothing", Row::opponent, 3, 0 },
        Play { "playedRowPlaysNothing", Row::pub, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

/*
 * Scores the row of cards laid in one count during pegging, with a Hand holding the row in the
 * order laid. Pairs, runs and flushes look only at the latest cards. peggingArithmeticPoints
 * compares the total with the targets in g::sumDesired15 and g::sumDesired31, and peggingPoints
 * adds everything up, counting flushes only when g::pegFlushes is set. The globals are reset
 * around each case because the targets and the flush switch persist between cases.
 */
#include <gtest/gtest.h>

#include "app/g.h"
#include "platform/Exceptions.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/FreshGlobals.h"

using cardfix::hand;

namespace {

class PeggingScoringTest : public ::testing::Test {
protected:
    void SetUp() override { testenv::resetGlobals(); }
    void TearDown() override { testenv::resetGlobals(); }
};

struct RowCase {
    cardfix::Codes row; // in the order laid, the latest last
    int points;
};

TEST_F(PeggingScoringTest, PairsCountOnlyTheLatestCardsOfOneValue)
{
    // A different card between two equal ones ends the pair, and a ten and a king count the same
    // but are not a pair.
    const RowCase cases[] = {
        {{"7s", "7h"}, 2},
        {{"7s", "7h", "7d"}, 6},
        {{"7s", "7h", "7d", "7c"}, 12},
        {{"7s", "8h", "7d"}, 0},
        {{"7s", "7h", "8d"}, 0},
        {{"8s", "7h", "7d"}, 2},
        {{"ts", "kh"}, 0},
        {{"7s"}, 0},
        {{}, 0},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(hand(expected.row)->peggingPairPoints(), expected.points) << expected.row.size();
}

TEST_F(PeggingScoringTest, RunsAreTheLongestRunOfTheLatestCardsInAnyOrder)
{
    // Runs are sought among the latest cards. In 4-6-5-4-3 the last four make 6-5-4-3 for 4, while
    // a final card outside any run, such as the six after A-2-3-4, leaves nothing.
    const RowCase cases[] = {
        {{"3s", "5h", "4d"}, 3},
        {{"3s", "4h", "5d", "3c"}, 3},
        {{"5s", "5h", "6d", "7c"}, 3},
        {{"7s", "8h", "6d", "5c"}, 4},
        {{"4s", "6h", "5d", "4c", "3s"}, 4},
        {{"5s", "3h", "ad", "2c", "4s"}, 5},
        {{"as", "2h", "3d", "4c", "6s"}, 0},
        {{"qs", "kh", "ad"}, 0},
        {{"4s", "5h"}, 0},
        {{"9s", "2h", "3d", "ac"}, 3},
        {{}, 0},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(hand(expected.row)->peggingRunPoints(), expected.points) << expected.row.size();
}

TEST_F(PeggingScoringTest, FlushesCountTheLatestCardsOfTheLastSuit)
{
    // The argument 3 is the fewest cards that score. Three spades laid after four hearts score 3;
    // two hearts score nothing.
    const RowCase cases[] = {
        {{"2h", "5h", "9h"}, 3},
        {{"2s", "5h", "9h"}, 0},
        {{"2h", "5h", "9s"}, 0},
        {{"2h", "3h", "4h", "5h", "2s", "3s", "4s"}, 3},
        {{"2h", "3h", "4h", "5h"}, 4},
        {{"2h", "3h"}, 0},
        {{}, 0},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(hand(expected.row)->peggingFlushPoints(3), expected.points) << expected.row.size();
}

TEST_F(PeggingScoringTest, CountAndTargetSums)
{
    auto row = hand({"kh", "5s"});
    EXPECT_EQ(row->cardValueSum(), 15);
    EXPECT_EQ(row->peggingArithmeticPoints(), 2);

    // Targets of 13 and 27 move both scoring totals: king and five no longer score, king and three
    // do, and K-Q-7 reaches 27.
    g::sumDesired15 = 13;
    g::sumDesired31 = 27;
    EXPECT_EQ(row->peggingArithmeticPoints(), 0);
    EXPECT_EQ(hand({"kh", "3s"})->peggingArithmeticPoints(), 2);
    EXPECT_EQ(hand({"kh", "qs", "7d"})->peggingArithmeticPoints(), 2);

    // With both targets at 13, reaching 13 still scores 2 once, not 4.
    g::sumDesired31 = 13;
    EXPECT_EQ(hand({"kh", "3s"})->peggingArithmeticPoints(), 2);

    auto empty = hand({});
    EXPECT_EQ(empty->cardValueSum(), 0);
    g::sumDesired15 = 0;
    // An empty row sums to 0, which meets a target of 0.
    EXPECT_EQ(empty->peggingArithmeticPoints(), 2);
}

TEST_F(PeggingScoringTest, PeggingPointsAddTheRulesAndFlushesOnlyWhenOn)
{
    // Three fives score 6 for the pair royal plus 2 for fifteen. The run 4-5-6 scores 3 plus 2 for
    // fifteen, and 3 more for the heart flush once flushes are on.
    EXPECT_EQ(hand({"5s", "5h", "5d"})->peggingPoints(), 8);
    auto run = hand({"4h", "5h", "6h"});
    EXPECT_EQ(run->peggingPoints(), 5);
    g::pegFlushes = true;
    EXPECT_EQ(run->peggingPoints(), 8);
    // Ten, king, five and four total 29 and make no pair, run or flush.
    EXPECT_EQ(hand({"ts", "kh", "5d", "4c"})->peggingPoints(), 0);
}

TEST_F(PeggingScoringTest, RowIsLeftAsItWas)
{
    auto row = hand({"5s", "5h", "5d"});
    std::vector<CardPtr> before;
    for (int i = 1; i <= 3; ++i)
        before.push_back(row->getCard(i));
    g::pegFlushes = true;
    row->peggingPoints();
    ASSERT_EQ(row->getSize(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(row->getCard(i), before[static_cast<std::size_t>(i - 1)]);
}

TEST_F(PeggingScoringTest, AnEmptyPositionThrows)
{
    Hand row;
    row.Resize(3);
    row.setCard(1, cardfix::card("5s"));
    EXPECT_THROW(row.cardValueSum(), NilObjectException);
    EXPECT_THROW(row.peggingPoints(), NilObjectException);
}

} // namespace

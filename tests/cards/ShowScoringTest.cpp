/*
 * Checks the show count of a hand or crib: fifteens against a chosen target, pairs, runs, knobs
 * and flush, and their sum from Evaluate, which can also write one text line per rule. A Hand
 * holds the cards with cutCard as the starter. isCrib changes the flush rule, and g::sumDesired15
 * supplies the target that Evaluate uses. A closing census scores every four-card hand with every
 * starter and compares the counts with the known distribution.
 */
#include <gtest/gtest.h>

#include "app/g.h"
#include "platform/Exceptions.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/FreshGlobals.h"
#include "tools/ScoreCensus.h"

using cardfix::hand;

namespace {

class ShowScoringTest : public ::testing::Test {
protected:
    void SetUp() override { testenv::resetGlobals(); }
    void TearDown() override { testenv::resetGlobals(); }
};

// Holds one show position and the points expected from each rule. The target is passed to
// ArithmeticPoints and also set as the global, so the total from Evaluate matches.
struct ShowCase {
    const char* name;
    cardfix::Codes cards;
    std::string_view starter; // empty: none
    bool isCrib;
    int target;
    int fifteens, pairs, runs, knobs, flush;
};

// Some cases pin edge rules. A crib scores no four-card flush but does score five. With no
// starter, five cards of one suit score 5, four score nothing, and four of a suit followed by
// another suit score 4. A jack starter pairs with the hand's jack for 2 but gives no knobs.
const ShowCase showCases[] = {
    {"best hand", {"5h", "5s", "5d", "jc"}, "5c", false, 15, 16, 12, 0, 1, 0},
    {"jack as starter", {"5h", "5s", "5d", "5c"}, "jh", false, 15, 16, 12, 0, 0, 0},
    {"ace to five", {"as", "2h", "3d", "4c"}, "5s", false, 15, 2, 0, 5, 0, 0},
    {"double run", {"3s", "3h", "4d", "5c"}, "9s", false, 15, 4, 2, 6, 0, 0},
    {"double double run", {"3s", "3h", "4d", "4c"}, "5s", false, 15, 4, 4, 12, 0, 0},
    {"triple run", {"7s", "7h", "7d", "8c"}, "9s", false, 15, 6, 6, 9, 0, 0},
    {"two runs apart", {"as", "2h", "3d", "9c", "td", "jh"}, "", false, 15, 6, 0, 6, 0, 0},
    {"ten and king are no pair", {"ts", "kh", "2d", "7c"}, "9s", false, 15, 0, 0, 0, 0, 0},
    {"queen king ace is no run", {"qs", "kh", "ad", "7c"}, "4s", false, 15, 4, 0, 0, 0, 0},
    {"single card on a low target", {"ts", "2h", "3d", "9c"}, "6s", false, 10, 2, 0, 0, 0, 0},
    {"hand flush of four", {"2h", "4h", "6h", "8h"}, "ts", false, 15, 0, 0, 0, 0, 4},
    {"crib flush of four", {"2h", "4h", "6h", "8h"}, "ts", true, 15, 0, 0, 0, 0, 0},
    {"five-card flush in hand", {"2h", "4h", "6h", "8h"}, "th", false, 15, 0, 0, 0, 0, 5},
    {"five-card flush in crib", {"2h", "4h", "6h", "8h"}, "th", true, 15, 0, 0, 0, 0, 5},
    {"four of a suit without a starter", {"2h", "4h", "6h", "8h"}, "", false, 15, 0, 0, 0, 0, 0},
    {"five of a suit without a starter", {"2h", "4h", "6h", "8h", "th"}, "", false, 15, 0, 0, 0, 0, 5},
    {"first four of a suit without a starter", {"2h", "4h", "6h", "8h", "ts"}, "", false, 15, 0, 0, 0, 0, 4},
    {"knobs", {"jh", "2s", "4d", "8c"}, "kh", false, 15, 0, 0, 0, 1, 0},
    {"jack starter and no jack of its suit", {"jh", "2s", "4d", "8c"}, "jc", false, 15, 0, 2, 0, 0, 0},
    {"a starter alone", {}, "5h", false, 15, 0, 0, 0, 0, 0},
    {"a starter alone on its own target", {}, "5h", false, 5, 2, 0, 0, 0, 0},
    {"fifteens under another target", {"6s", "7h", "8d", "9c"}, "ks", false, 13, 2, 0, 4, 0, 0},
};

TEST_F(ShowScoringTest, EachRuleAndTheTotal)
{
    for (const auto& expected : showCases) {
        SCOPED_TRACE(expected.name);
        // Evaluate takes no target, so the global is set to the case's target before each count.
        g::sumDesired15 = expected.target;
        auto h = hand(expected.cards, expected.starter);
        h->isCrib = expected.isCrib;
        EXPECT_EQ(h->ArithmeticPoints(expected.target), expected.fifteens);
        EXPECT_EQ(h->PairPoints(), expected.pairs);
        EXPECT_EQ(h->RunPoints(), expected.runs);
        EXPECT_EQ(h->Knobs(), expected.knobs);
        EXPECT_EQ(h->FlushPoints(), expected.flush);
        EXPECT_EQ(h->Evaluate(),
            expected.fifteens + expected.pairs + expected.runs + expected.knobs + expected.flush);
    }
}

TEST_F(ShowScoringTest, RunsStoppingAtTheFirstBreak)
{
    struct Case {
        cardfix::Codes cards;
        int stopping, full;
    };
    // Counting up from the lowest rank, RunPoints(true) stops at the first gap or repeated rank.
    // A-2-3-3-4 stops after A-2-3 for 3, where the full count finds the double run of four for 8.
    // A-5-6-7-8 breaks at once and scores 0.
    const Case cases[] = {
        {{"as", "2h", "3d", "3c", "4s"}, 3, 8},
        {{"as", "5h", "6d", "7c", "8s"}, 0, 4},
        {{"as", "2h", "3d", "4c", "5s"}, 5, 5},
        {{"6s", "4h", "5d"}, 3, 3},
        {{"4h", "5d"}, 0, 0},
    };
    for (const auto& expected : cases) {
        auto h = hand(expected.cards);
        EXPECT_EQ(h->RunPoints(true), expected.stopping);
        EXPECT_EQ(h->RunPoints(false), expected.full);
    }
}

TEST_F(ShowScoringTest, EvaluateWritesOneLinePerRuleOnlyWhenAsked)
{
    auto h = hand({"5h", "5s", "5d", "jc"}, "5c");
    EXPECT_EQ(h->Evaluate(true), 29);
    // The lines come in a fixed order, fifteens, runs, pairs, flush, knobs, including rules that
    // scored nothing.
    EXPECT_EQ(h->handEvaluationText,
        QStringList({"16 points for 15s", "0 points for runs", "12 points for pairs",
            "0 points for a flush", "1 points for knobs"}));

    auto other = hand({"as", "2h", "3d", "4c"}, "5s");
    other->handEvaluationText = QStringList{"kept"};
    EXPECT_EQ(other->Evaluate(false), 7);
    // Evaluate(false) returns the total and leaves the earlier text as it was.
    EXPECT_EQ(other->handEvaluationText, QStringList{"kept"});

    g::sumDesired15 = 13;
    other->Evaluate(true);
    EXPECT_EQ(other->handEvaluationText.size(), 5);
    // The fifteens label follows the target, so under 13 it reads "13s".
    EXPECT_EQ(other->handEvaluationText[0].toStdString(), "2 points for 13s");
    EXPECT_EQ(other->handEvaluationText[1].toStdString(), "5 points for runs");
}

// Placeholders (the back, no card) are not counted; the starter is, whatever it is.
TEST_F(ShowScoringTest, PlaceholdersDoNotCount)
{
    auto h = hand({"5h", "5s", "5d", "jc"}, "5c");
    // An index of 0 turns the second card into a placeholder. The three fives left give 6 for
    // pairs and 8 for four fifteens, and the jack still scores knobs, 15 in all. cardsTrimmed then
    // holds slot 0, three cards and the starter.
    h->getCard(2)->setCard(0);
    EXPECT_EQ(h->PairPoints(), 6);
    EXPECT_EQ(h->Evaluate(), 8 + 6 + 1);
    EXPECT_EQ(h->cardsTrimmed.size(), 5u);
}

TEST_F(ShowScoringTest, NothingToScoreGivesZeroAndAnEmptyPositionThrows)
{
    Hand empty;
    empty.Resize(0);
    EXPECT_EQ(empty.FlushPoints(), 0);
    // An empty hand and a never-resized hand both score 0; a hole at position 2 throws instead.
    EXPECT_EQ(empty.Evaluate(), 0);
    Hand never;
    EXPECT_EQ(never.Evaluate(), 0);

    Hand holed;
    holed.Resize(2);
    holed.setCard(1, cardfix::card("5h"));
    EXPECT_THROW(holed.Evaluate(), NilObjectException);
}

TEST_F(ShowScoringTest, ScoringLeavesTheCardsAndStarterInPlace)
{
    auto h = hand({"jh", "5s", "5d", "5c"}, "5h");
    auto starter = h->cutCard;
    std::vector<CardPtr> before;
    for (int i = 1; i <= 4; ++i)
        before.push_back(h->getCard(i));
    // isCrib is set so that the check below shows scoring does not clear it.
    h->isCrib = true;
    h->Evaluate(true);
    EXPECT_EQ(h->cutCard, starter);
    EXPECT_TRUE(h->isCrib);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(h->getCard(i), before[static_cast<std::size_t>(i - 1)]);
}

// Every four-card hand with every starter: the hand figures are the well-known
// distribution of the game; the crib differs from it only where a four-card flush would
// have counted.
TEST_F(ShowScoringTest, CensusOfEveryShowMatchesTheKnownDistribution)
{
    // Each index is a score from 0 to 29. The counts for 19, 25, 26 and 27 are zero because no
    // show reaches them.
    const ScoreCensus::Counts knownHands = {1009008, 99792, 2813796, 505008, 2855676, 697508,
        1800268, 751324, 1137236, 361224, 388740, 51680, 317340, 19656, 90100, 9168, 58248, 11196,
        2708, 0, 8068, 2496, 444, 356, 3680, 0, 0, 0, 76, 4};
    const ScoreCensus census = ScoreCensus::take();
    EXPECT_EQ(census.hand, knownHands);
    long long cribTotal = 0;
    for (long long count : census.crib)
        cribTotal += count;
    // The crib counts cover the same 12994800 positions: 270725 four-card hands times 48 starters.
    EXPECT_EQ(cribTotal, 12994800);
    for (int impossible : {19, 25, 26, 27})
        EXPECT_EQ(census.crib[static_cast<std::size_t>(impossible)], 0);
    // The two highest scores match the hand figures exactly.
    EXPECT_EQ(census.crib[28], 76);
    EXPECT_EQ(census.crib[29], 4);
    // Cribs lose the points of four-card flushes, so more of them total zero.
    EXPECT_GT(census.crib[0], census.hand[0]);
}

} // namespace

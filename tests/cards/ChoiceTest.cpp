#include <gtest/gtest.h>

#include <random>

#include "app/g.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/ChoiceModel.h"
#include "tests/support/FreshGlobals.h"

using cardfix::card;
using cardfix::hand;
using cardfix::indexOf;

namespace {

using Laid = std::array<int, 2>;

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { testenv::resetGlobals(); }
    void TearDown() override { testenv::resetGlobals(); }

    // The computer holds `computer`, the player `player`; the crib holds the player's two
    // discards then the computer's; `played` lists cards of either hand already on the
    // row of this count, in the order laid.
    static void deal(const cardfix::Codes& computer, const cardfix::Codes& player, const cardfix::Codes& crib,
        const cardfix::Codes& played)
    {
        g::opponentHand = hand(computer);
        g::playerHand = hand(player);
        g::crib = hand(crib);
        g::board = hand({});
        for (auto code : played)
            for (const auto& side : {g::opponentHand, g::playerHand})
                for (int i = 1; i <= side->getSize(); ++i)
                    if (side->getCard(i)->GetIndex() == indexOf(code)) {
                        side->getCard(i)->setIsUsed(true);
                        g::board->appendCard(side->getCard(i));
                    }
    }
};

// Discards ---------------------------------------------------------------------------

// Laying into the player's crib: with no starter the computer keeps 9-5-5-K; over every
// starter it keeps 5-5-K-4; with the real starter (an eight) and the player's six and jack
// in the crib it keeps 5-2-5-K.
TEST_F(ChoiceTest, EachStrengthDiscardsDifferently)
{
    auto six = hand({"9h", "5c", "2s", "5h", "kd", "4c"});
    auto crib = hand({"6c", "js"}, "8h");
    EXPECT_EQ(six->OptimalCribCards(false, Strength::novice, *crib), (Laid{2, 5}));
    EXPECT_EQ(six->OptimalCribCards(false, Strength::professor, *crib), (Laid{0, 2}));
    EXPECT_EQ(six->OptimalCribCards(false, Strength::god, *crib), (Laid{0, 5}));
}

// With no starter, laying 2-5, 0-5 and 0-2 (rows 3, 10 and 13) are all worth 6: the
// earliest row wins. Where no split scores at all, row 0 (positions 4 and 5) holds.
TEST_F(ChoiceTest, EqualSplitsGoToTheEarliestRow)
{
    auto six = hand({"9h", "5c", "2s", "5h", "kd", "4c"});
    EXPECT_EQ(six->OptimalCribCards(false, Strength::novice), (Laid{2, 5}));

    auto nothing = hand({"as", "3h", "7d", "9c", "jh", "kd"});
    EXPECT_EQ(nothing->OptimalCribCards(true, Strength::novice), (Laid{4, 5}));
}

// When every split costs points (the player's five and six already in the crib, a four
// turned), the least harmful one is laid: the ten and queen, not the two fives at the
// last positions.
TEST_F(ChoiceTest, BestOfAllLosingSplitsIsChosen)
{
    auto six = hand({"4s", "ts", "qh", "4d", "5s", "5c"});
    auto crib = hand({"5h", "6h"}, "4c");
    EXPECT_EQ(six->OptimalCribCards(false, Strength::god, *crib), (Laid{1, 2}));
}

TEST_F(ChoiceTest, OtherHandMattersOnlyWithTheRealStarter)
{
    auto six = hand({"9h", "5c", "2s", "5h", "kd", "4c"});
    auto richCrib = hand({"5d", "5s"}, "ts");
    EXPECT_EQ(six->OptimalCribCards(false, Strength::professor),
              six->OptimalCribCards(false, Strength::professor, *richCrib));
    EXPECT_EQ(six->OptimalCribCards(false), six->OptimalCribCards(false, Strength::professor));
    EXPECT_EQ(six->OptimalCribCards(true, Strength::novice),
              six->OptimalCribCards(true, Strength::novice, *richCrib));
}

TEST_F(ChoiceTest, DiscardChoiceChangesNothing)
{
    auto six = hand({"9h", "5c", "2s", "5h", "kd", "4c"});
    six->cutCard = card("jd");
    six->TrimCards();
    const auto trimmed = six->cardsTrimmed;
    std::vector<CardPtr> cards;
    for (int i = 1; i <= 6; ++i)
        cards.push_back(six->getCard(i));
    auto crib = hand({"6c", "js"}, "8h");
    for (Strength mode : {Strength::novice, Strength::professor, Strength::god})
        six->OptimalCribCards(true, mode, *crib);
    ASSERT_EQ(six->getSize(), 6);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(six->getCard(i), cards[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(six->cardsTrimmed, trimmed);
    EXPECT_FALSE(six->isCrib);
    EXPECT_EQ(crib->getSize(), 2);
    EXPECT_EQ(crib->getCard(1)->GetIndex(), indexOf("6c"));
    EXPECT_EQ(crib->cutCard->GetIndex(), indexOf("8h"));
}

// Pegging ----------------------------------------------------------------------------

// The player led the king. Nothing scores at once, so Nelly lays the first card, the
// queen; weighing the replies, the Professor lays the ace and God, who sees the player's
// jack, eight and ace, the two.
TEST_F(ChoiceTest, EachStrengthPegsDifferently)
{
    deal({"qd", "2c", "3h", "as"}, {"kd", "jh", "8c", "ac"}, {"5d", "jd", "9s", "kc"}, {"kd"});
    const int expected[] = {1, 4, 2};
    for (int strength : {g::strengthNovice, g::strengthProfessor, g::strengthGod}) {
        g::computerAbility = strength;
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), expected[strength]) << strength;
    }
}

// The queen and king score alike against every reply; the king wins the tie from either
// position, and of two kings the first stays.
TEST_F(ChoiceTest, ProfessorBreaksTiesByFaceValue)
{
    struct Case {
        cardfix::Codes computer;
        int expected;
    };
    const Case cases[] = {
        {{"qh", "kd", "5c", "5s"}, 2},
        {{"kd", "qh", "5c", "5s"}, 1},
        {{"kd", "ks", "5c", "5s"}, 1},
    };
    for (const auto& c : cases) {
        deal(c.computer, {"7h", "8h", "9h", "th"}, {"6d", "7d", "2d", "3d"}, {});
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), c.expected);
    }
}

TEST_F(ChoiceTest, NellyTakesTheMostPointsAndTheFirstOfEqualOnes)
{
    g::computerAbility = g::strengthNovice;
    deal({"2c", "5h", "5s", "9d"}, {"th", "5d", "4h", "3c"}, {"ah", "ad", "as", "ac"}, {"th"});
    EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 2);
}

TEST_F(ChoiceTest, NothingPlayableGivesZero)
{
    for (int strength : {g::strengthNovice, g::strengthProfessor, g::strengthGod}) {
        g::computerAbility = strength;
        deal({"kd", "qh", "5c", "5s"}, {"th", "jh", "9h", "2h"}, {"6d", "7d", "2d", "3d"}, {"5c", "th", "jh", "5s"});
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 0) << strength;
        deal({"kd", "qh", "5c", "5s"}, {"th", "jh", "9h", "2h"}, {"6d", "7d", "2d", "3d"}, {"kd", "qh", "5c", "5s"});
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 0) << strength;
    }
}

TEST_F(ChoiceTest, TheOnlyCardThatFitsIsPlayedAtEveryStrength)
{
    for (int strength : {g::strengthNovice, g::strengthProfessor, g::strengthGod}) {
        g::computerAbility = strength;
        deal({"kd", "qh", "as", "5s"}, {"th", "jh", "9h", "2h"}, {"6d", "7d", "2d", "3d"}, {"5s", "th", "jh"});
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 3) << strength;
    }
}

// With no card of the player's that fits, God counts a Go point and its own follow-up,
// except for a card that reaches 31 exactly: at 25 the six (to 31) scores 2, the five
// (to 30) scores 0 + 1 + nothing, and so the six is laid. With a pegging target of 30 the five
// reaches it instead.
TEST_F(ChoiceTest, GodCountsTheGoWhenThePlayerCannotReply)
{
    g::computerAbility = g::strengthGod;
    deal({"5h", "6s", "kd", "qc"}, {"th", "5d", "jh", "ks"}, {"6d", "7d", "2d", "3d"}, {"th", "5d", "jh"});
    EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 2);
    g::sumDesired31 = 30;
    EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 1);
}

TEST_F(ChoiceTest, HintReadsTheComputersCardsOnlyForGod)
{
    // The player may lead a five or a king. Knowing the computer holds no ten-card, God
    // leads the five; the Professor fears the sixteen ten-cards it cannot see.
    deal({"2c", "3c", "4c", "7d"}, {"5h", "kh", "ah", "9s"}, {"6d", "8d", "js", "qs"}, {});
    g::computerAbility = g::strengthGod;
    EXPECT_EQ(g::playerHand->OptimalPeggingCard(Side::player), 1);
    g::computerAbility = g::strengthProfessor;
    EXPECT_NE(g::playerHand->OptimalPeggingCard(Side::player), 1);
}

// The choices are asked for by name: a number, such as g::computerSide where 0 meant the
// computer, is no side and no strength.
template <class Who>
constexpr bool asksForSide = requires(const Hand& h, Who who) { h.OptimalPeggingCard(who); };
template <class Mode>
constexpr bool asksAtStrength = requires(const Hand& h, Mode mode) { h.OptimalCribCards(true, mode); };
static_assert(asksForSide<Side> && !asksForSide<int>);
static_assert(asksAtStrength<Strength> && !asksAtStrength<int>);

// The settings file and the records keep the strength as the numbers 0 to 2. A number
// outside them (a settings file edited by hand) keeps choosing as it always has: every
// split alike, so hand positions 5 and 6 go to the crib, and the most points at once.
TEST_F(ChoiceTest, StoredStrengthsKeepTheirMeaning)
{
    EXPECT_EQ(strengthOf(0), Strength::novice);
    EXPECT_EQ(strengthOf(1), Strength::professor);
    EXPECT_EQ(strengthOf(2), Strength::god);

    auto six = hand({"9h", "5c", "2s", "5h", "kd", "4c"});
    auto crib = hand({"6c", "js"}, "8h");
    for (int stored : {-1, 3, 7}) {
        EXPECT_EQ(six->OptimalCribCards(false, strengthOf(stored), *crib), (Laid{4, 5})) << stored;
        g::computerAbility = stored;
        deal({"qd", "2c", "3h", "as"}, {"kd", "jh", "8c", "ac"}, {"5d", "jd", "9s", "kc"}, {"kd"});
        EXPECT_EQ(g::opponentHand->OptimalPeggingCard(Side::computer), 1) << stored;
    }
}

TEST_F(ChoiceTest, PeggingChoiceChangesNothing)
{
    deal({"qd", "2c", "3h", "as"}, {"kd", "jh", "8c", "ac"}, {"5d", "jd", "9s", "kc"}, {"kd", "qd"});
    std::vector<std::pair<CardPtr, bool>> before;
    for (const auto& h : {g::opponentHand, g::playerHand, g::crib, g::board})
        for (int i = 1; i <= h->getSize(); ++i)
            before.emplace_back(h->getCard(i), h->getCard(i)->getIsUsed());
    for (int strength : {g::strengthNovice, g::strengthProfessor, g::strengthGod}) {
        g::computerAbility = strength;
        g::opponentHand->OptimalPeggingCard(Side::computer);
        g::playerHand->OptimalPeggingCard(Side::player);
    }
    std::size_t k = 0;
    for (const auto& h : {g::opponentHand, g::playerHand, g::crib, g::board})
        for (int i = 1; i <= h->getSize(); ++i, ++k) {
            ASSERT_LT(k, before.size());
            EXPECT_EQ(h->getCard(i), before[k].first);
            EXPECT_EQ(h->getCard(i)->getIsUsed(), before[k].second);
        }
    EXPECT_EQ(k, before.size());
}

// Seeded random positions against the restated rules ----------------------------------

std::vector<int> shuffledPack(std::mt19937& random)
{
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i)
        pack[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(pack.begin(), pack.end(), random);
    return pack;
}

std::shared_ptr<Hand> handOf(const std::vector<int>& indices)
{
    auto h = std::make_shared<Hand>();
    h->Resize(0);
    for (int index : indices) {
        auto c = std::make_shared<CribbageCard>();
        c->setCard(index);
        h->appendCard(c);
    }
    return h;
}

TEST_F(ChoiceTest, DiscardsMatchTheRulesOnRandomPositions)
{
    std::mt19937 random(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        const auto pack = shuffledPack(random);
        model::Discard d;
        d.hand.assign(pack.begin(), pack.begin() + 6);
        d.mine = random() % 2 == 0;
        d.mode = trial % 10 == 0 ? 1 : static_cast<int>(random() % 2) * 2;
        d.otherDiscards = {pack[6], pack[7]};
        d.starter = pack[8];
        d.target = random() % 4 == 0 ? 13 + static_cast<int>(random() % 5) : 15;
        g::sumDesired15 = d.target;

        auto six = handOf(d.hand);
        auto other = handOf(d.otherDiscards);
        other->cutCard = handOf({d.starter})->getCard(1);
        ASSERT_EQ(six->OptimalCribCards(d.mine, strengthOf(d.mode), *other), model::discardChoice(d))
            << "trial " << trial << " mode " << d.mode;
    }
}

TEST_F(ChoiceTest, PeggingChoicesMatchTheRulesOnRandomPositions)
{
    std::mt19937 random(77);
    for (int trial = 0; trial < 3000; ++trial) {
        const auto pack = shuffledPack(random);
        model::Rules rules;
        if (random() % 3 == 0) {
            rules.target15 = 13 + static_cast<int>(random() % 5);
            rules.target31 = 25 + static_cast<int>(random() % 12);
        }
        rules.flushes = random() % 3 == 0;
        g::sumDesired15 = rules.target15;
        g::sumDesired31 = rules.target31;
        g::pegFlushes = rules.flushes;
        g::computerAbility = static_cast<int>(random() % 3);

        g::playerHand = handOf({pack[0], pack[1], pack[2], pack[3]});
        g::opponentHand = handOf({pack[4], pack[5], pack[6], pack[7]});
        g::crib = handOf({pack[8], pack[9], pack[10], pack[11]});
        g::board = handOf({});
        // Lay a few cards, alternating sides, starting a new count where one would pass.
        const int laid = static_cast<int>(random() % 8);
        for (int k = 0; k < laid; ++k) {
            const auto& side = (k + trial) % 2 == 0 ? g::playerHand : g::opponentHand;
            CardPtr next = side->getCard(1 + static_cast<int>(random() % 4));
            if (next->getIsUsed())
                continue;
            if (g::board->cardValueSum() + next->getCribbageValue() > rules.target31)
                g::board->Resize(0);
            next->setIsUsed(true);
            g::board->appendCard(next);
        }

        const Side who = random() % 2 == 0 ? Side::computer : Side::player;
        const auto& self = who == Side::computer ? g::opponentHand : g::playerHand;
        const auto& other = who == Side::computer ? g::playerHand : g::opponentHand;
        model::Pegging s;
        s.strength = g::computerAbility;
        s.rules = rules;
        for (int p = 0; p < 4; ++p) {
            s.own[static_cast<std::size_t>(p)] = self->getCard(p + 1)->GetIndex();
            s.used[static_cast<std::size_t>(p)] = self->getCard(p + 1)->getIsUsed();
        }
        for (int i = 1; i <= g::board->getSize(); ++i)
            s.board.push_back(g::board->getCard(i)->GetIndex());
        if (s.strength == g::strengthGod) {
            for (int i = 1; i <= 4; ++i)
                if (!other->getCard(i)->getIsUsed())
                    s.replies.push_back(other->getCard(i)->GetIndex());
        } else if (s.strength == g::strengthProfessor) {
            std::vector<int> seen(s.own.begin(), s.own.end());
            seen.insert(seen.end(), s.board.begin(), s.board.end());
            seen.push_back(g::crib->getCard(who == Side::player ? 1 : 3)->GetIndex());
            seen.push_back(g::crib->getCard(who == Side::player ? 2 : 4)->GetIndex());
            for (int u = 1; u <= 52; ++u)
                if (std::find(seen.begin(), seen.end(), u) == seen.end())
                    s.replies.push_back(u);
        }
        ASSERT_EQ(self->OptimalPeggingCard(who), model::peggingChoice(s))
            << "trial " << trial << " strength " << s.strength << " who " << int(who);
    }
}

} // namespace

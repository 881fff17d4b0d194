/*
 * Checks Hand and Deck as card containers. Positions run from 0 to getSize(): slot 0 is spare and
 * real cards start at position 1, so a size of -1 means there is no array at all. Resize, setCard,
 * discard, popCard and appendCard change that array, and TrimCards copies its real cards plus the
 * starter into cardsTrimmed. sortCards orders the cards by rank, and Shuffle and Deck::Initialize
 * refill or reorder them through the global generator g::r. The shuffle fixture resets the globals
 * around each case and installs its own generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/g.h"
#include "cards/Deck.h"
#include "platform/Exceptions.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/FreshGlobals.h"

using cardfix::card;
using cardfix::hand;

namespace {

// Lists the card index at positions 1 to getSize() and leaves out slot 0, so each result reads in
// the order a player sees the cards.
std::vector<int> indices(const Hand& h)
{
    std::vector<int> out;
    for (int i = 1; i <= h.getSize(); ++i)
        out.push_back(h.getCard(i)->GetIndex());
    return out;
}

// Maps an empty pointer to -99, so an empty slot such as cardsTrimmed[0] shows up in the
// comparison instead of being dereferenced.
std::vector<int> indicesOf(const std::vector<CardPtr>& cards)
{
    std::vector<int> out;
    for (const auto& card : cards)
        out.push_back(card ? card->GetIndex() : -99);
    return out;
}

TEST(HandContainerTest, NeverResizedHandHasNoElementsAndAppendFillsTheSpareSlot)
{
    Hand h;
    // A Hand that was never resized reports -1, and its first append grows it to size 0, which
    // puts the card in slot 0 rather than at position 1.
    EXPECT_EQ(h.getSize(), -1);
    h.appendCard(card("as"));
    EXPECT_EQ(h.getSize(), 0);
    EXPECT_EQ(h.getCard(0)->GetIndex(), 1);
}

TEST(HandContainerTest, ResizeKeepsLowPositionsDropsHighOnesAndLeavesNewOnesEmpty)
{
    auto h = hand({"as", "2s", "3s", "4s"});
    h->Resize(2);
    EXPECT_EQ(indices(*h), (std::vector<int>{1, 2}));
    h->Resize(3);
    EXPECT_EQ(h->getSize(), 3);
    // Growing the hand leaves the new position empty. Resize(0) keeps only slot 0, so the next
    // append lands at position 1.
    EXPECT_EQ(h->getCard(3), nullptr);
    h->Resize(0);
    EXPECT_EQ(h->getSize(), 0);
    h->appendCard(card("kc"));
    EXPECT_EQ(indices(*h), (std::vector<int>{52}));
}

TEST(HandContainerTest, SetCardReplacesTheReference)
{
    Hand h;
    h.Resize(2);
    auto ace = card("as");
    h.setCard(1, ace);
    h.setCard(2, ace);
    // One card object may sit at two positions; replacing position 2 swaps only that pointer, and
    // the ace at position 1 stays.
    h.setCard(2, card("kc"));
    EXPECT_EQ(h.getCard(1), ace);
    EXPECT_EQ(h.getCard(2)->GetIndex(), 52);
}

TEST(HandContainerTest, DiscardClosesTheGapAndPopTakesTheLast)
{
    auto h = hand({"as", "2s", "3s", "4s"});
    h->discard(2);
    EXPECT_EQ(indices(*h), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(h->popCard()->GetIndex(), 4);
    EXPECT_EQ(h->getSize(), 2);

    Hand empty;
    empty.Resize(0);
    // On a hand holding only slot 0, popCard removes that empty slot: it returns no card and the
    // size drops to -1.
    EXPECT_EQ(empty.popCard(), nullptr);
    EXPECT_EQ(empty.getSize(), -1);
}

// A release build answers a position outside the array with no card and changes nothing.
TEST(HandContainerTest, PositionsOutsideTheArrayGiveNoCard)
{
    auto h = hand({"as", "2s"});
    CardPtr got = card("kc");
    // Debug builds must die on each out-of-range call. In release the statements still run, which
    // is why got and popped start as a king and are checked for no card afterwards.
    EXPECT_DEBUG_DEATH(got = h->getCard(3), "");
    EXPECT_DEBUG_DEATH(h->setCard(-1, card("kc")), "");
    EXPECT_DEBUG_DEATH(h->discard(5), "");
    Hand never;
    CardPtr popped = card("kc");
    EXPECT_DEBUG_DEATH(popped = never.popCard(), "");
#ifdef NDEBUG
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(popped, nullptr);
    EXPECT_EQ(indices(*h), (std::vector<int>{1, 2}));
    EXPECT_EQ(never.getSize(), -1);
#endif
}

TEST(HandContainerTest, TrimCardsKeepsRealCardsThenTheStarter)
{
    auto h = hand({"as", "2s", "3s", "4s"}, "5h");
    h->TrimCards();
    // Slot 0 of cardsTrimmed stays empty (-99), positions 1 to 4 hold the hand's own objects, and
    // the starter 5h, index 18, comes last.
    EXPECT_EQ(indicesOf(h->cardsTrimmed), (std::vector<int>{-99, 1, 2, 3, 4, 18}));
    EXPECT_EQ(h->cardsTrimmed[1], h->getCard(1));

    h->cutCard = nullptr;
    // A default card (index 0) and a card set to -1 are placeholders and are dropped; with no
    // starter, nothing follows the real cards.
    h->setCard(2, std::make_shared<CribbageCard>());
    auto none = std::make_shared<CribbageCard>();
    none->setCard(-1);
    h->setCard(3, none);
    h->TrimCards();
    EXPECT_EQ(indicesOf(h->cardsTrimmed), (std::vector<int>{-99, 1, 4}));

    // The starter goes last whatever its index.
    h->cutCard = std::make_shared<CribbageCard>();
    h->TrimCards();
    EXPECT_EQ(indicesOf(h->cardsTrimmed), (std::vector<int>{-99, 1, 4, 0}));
}

TEST(HandContainerTest, EmptyPositionsAreNotReadAsCards)
{
    Hand h;
    h.Resize(2);
    h.setCard(1, card("as"));
    // Position 2 holds no card, so both calls throw, and the ace at position 1 is still there
    // afterwards.
    EXPECT_THROW(h.TrimCards(), NilObjectException);
    EXPECT_THROW(h.sortCards(), NilObjectException);
    EXPECT_EQ(h.getCard(1)->GetIndex(), 1);
}

TEST(HandContainerTest, SortByFaceValueKeepsEqualValuesInOrder)
{
    auto h = hand({"ks", "5h", "5c", "ad"});
    auto fiveOfHearts = h->getCard(2);
    h->sortCards();
    // The two fives keep their order, hearts before clubs, and the same object stays at position
    // 2.
    EXPECT_EQ(indices(*h), (std::vector<int>{27, 18, 44, 13}));
    EXPECT_EQ(h->getCard(2), fiveOfHearts);

    // Suits play no part: the ten and the king do not trade places with the queen.
    auto faces = hand({"kh", "td", "qs", "jc"});
    faces->sortCards();
    // The cards come out ten, jack, queen, king, in rank order, although all four count ten.
    EXPECT_EQ(indices(*faces), (std::vector<int>{36, 50, 12, 26}));
}

class ShuffleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        // The fixed seed makes the unscripted draws of the deck shuffle repeat from run to run, so
        // the check that the order changed always has the same outcome.
        g::r = std::make_shared<Random>(7u);
    }
    void TearDown() override { testenv::resetGlobals(); }
};

// The draw with upper bound m picks among the cards still in place, so drawing 1 every
// time keeps the order and drawing the top every time reverses it.
TEST_F(ShuffleTest, EachDrawTakesFromTheCardsLeft)
{
    auto h = hand({"as", "2s", "3s", "4s"});
    g::r->script({4, 3, 2, 1});
    h->Shuffle();
    EXPECT_EQ(indices(*h), (std::vector<int>{4, 3, 2, 1}));

    // From 4, 3, 2, 1: the 2nd of four, the 2nd of 4, 2, 1, then the 1st twice.
    g::r->script({2, 2, 1, 1});
    h->Shuffle();
    EXPECT_EQ(indices(*h), (std::vector<int>{3, 2, 4, 1}));
}

TEST_F(ShuffleTest, DeckShuffleKeepsTheSameCardObjectsAndSpareSlot)
{
    Deck deck;
    deck.Initialize(1);
    auto spare = card("as");
    // Slot 0 lies outside the shuffled range, so the card placed there stays put.
    deck.setCard(0, spare);
    std::set<CardPtr> before;
    for (int i = 1; i <= 52; ++i)
        before.insert(deck.getCard(i));
    deck.Shuffle();
    std::set<CardPtr> after;
    for (int i = 1; i <= 52; ++i)
        after.insert(deck.getCard(i));
    EXPECT_EQ(before, after);
    EXPECT_EQ(deck.getCard(0), spare);
    auto order = indices(deck);
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(ShuffleTest, EmptyHandIsLeftAlone)
{
    Hand h;
    h.Resize(0);
    // A hand holding only slot 0 has no cards to draw from, and its size stays 0.
    h.Shuffle();
    EXPECT_EQ(h.getSize(), 0);
}

TEST(DeckTest, InitializeFillsPacksInIndexOrderWithFreshCards)
{
    Deck deck;
    deck.Initialize(1);
    ASSERT_EQ(deck.getSize(), 52);
    for (int i = 1; i <= 52; ++i)
        EXPECT_EQ(deck.getCard(i)->GetIndex(), i);
    auto first = deck.getCard(1);
    first->setIsUsed(true);

    // Initializing again replaces every card with a new object: the card marked used is gone, and
    // the second pack carries indices 53 to 104.
    deck.Initialize(2);
    ASSERT_EQ(deck.getSize(), 104);
    EXPECT_EQ(deck.getCard(104)->GetIndex(), 104);
    EXPECT_NE(deck.getCard(1), first);
    EXPECT_FALSE(deck.getCard(1)->getIsUsed());
}

} // namespace

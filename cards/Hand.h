#pragma once

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "cards/CribbageCard.h"
#include "cards/PeggingScore.h"
#include "cards/Side.h"
#include "cards/Strength.h"

// Every container of cards in the game: the two hands, the crib, the pegging row and the
// computer's working hands. Positions count from 1; element 0 is a spare slot that holds
// no card in normal use, so getSize is both the upper bound and the number of cards.
//
// A position outside the array asserts in a debug build; a release build gives a defined
// result instead (getCard and popCard give no card, setCard and discard do nothing).
// Scoring a hand that holds an empty position throws NilObjectException.
class Hand {
public:
    virtual ~Hand() = default;

    // The container (HandContainer.cpp).

    // Elements 0 to upperBound: cards up to it stay, those above are dropped, new
    // positions are empty. Resize(0) empties a hand.
    virtual void Resize(int upperBound);
    virtual CardPtr getCard(int position) const;
    virtual void setCard(int position, CardPtr card);
    // The upper bound: the number of cards, -1 for a hand that was never resized.
    virtual int getSize() const;
    // Removes the card at the position; the cards behind it move down one.
    virtual void discard(int position);
    // Adds the card after the upper bound. On a hand never resized it lands in the spare
    // slot and the hand still reports no card: resize to 0 first.
    virtual void appendCard(CardPtr card);
    // Takes the element at the upper bound out and returns it.
    virtual CardPtr popCard();
    // Puts positions 1 to getSize into a random order, drawing from g::r.
    virtual void Shuffle();
    // Rebuilds cardsTrimmed: element 0 empty, the cards with an index above 0 in order,
    // then cutCard when one is set.
    virtual void TrimCards();
    // Orders positions 1 to getSize by face value; equal values keep their order.
    virtual void sortCards();

    // The show (HandShow.cpp). Each rule rebuilds cardsTrimmed and counts it; the
    // fifteens target is g::sumDesired15.

    // Fifteens, pairs, runs, knobs and the flush. With writeText, handEvaluationText gets
    // one line per rule.
    virtual int Evaluate(bool writeText);
    virtual int Evaluate();
    // 2 for each set of cards whose counting values add up to the target.
    // Nothing in the program calls it yet.
    virtual int ArithmeticPoints(int target);
    // 2 for each two cards of one face value.
    // Nothing in the program calls it yet.
    virtual int PairPoints();
    // Each run of 3 or more, times the cards of each of its values. With stopAtBreak,
    // only the run from the lowest card up to the first repeat or gap, multiples ignored.
    // Nothing in the program calls either yet.
    virtual int RunPoints(bool stopAtBreak);
    virtual int RunPoints();
    // 1 for each jack of the starter's suit in the hand.
    // Nothing in the program calls it yet.
    virtual int Knobs();
    // The last trimmed card stands as the starter: all of one suit scores them all; the
    // hand cards alone score one fewer, except in the crib. 0 below `minimum` hand cards
    // of one suit, and 0 for a hand with no card and no starter.
    virtual int FlushPoints(int minimum);
    virtual int FlushPoints();

    // The pegging (HandPegging.cpp), on a row of the current count, latest card last.

    // The count: the counting values added up.
    virtual int cardValueSum();
    // 2 when the count is g::sumDesired15 or g::sumDesired31.
    virtual int peggingArithmeticPoints();
    // 2, 6 or 12 for the latest cards of one face value.
    virtual int peggingPairPoints();
    // The length of the longest run that the latest cards form, 3 or more.
    virtual int peggingRunPoints();
    // The latest cards of the last card's suit, when there are `minimum` of them.
    virtual int peggingFlushPoints(int minimum);
    // What laying the last card scored, each kind apart: runs, the target sums, pairs, and
    // flushes of 3 when g::pegFlushes is on.
    virtual PeggingScore peggingScore();
    // Their sum.
    virtual int peggingPoints();
    // Whether a card of counting value `value` may join this row: the count may reach
    // g::sumDesired31 but never pass it.
    virtual bool fits(int value);
    // Whether one of this hand's unplayed cards at positions 1 to 4 fits `row`.
    virtual bool hasLegalPlay(Hand& row) const;

    // The computer's choices, also the player's hints. Neither changes any card, hand or
    // the pegging row.

    // The two 0-based positions (ascending) of the six cards at positions 1 to 6 to lay
    // away. mine: the crib is the choosing side's. mode: the strength to choose at:
    // novice no starter, professor every possible starter, god the real starter and the
    // other side's discards, read from `other` (positions 1 and 2 and its cutCard).
    // (HandDiscardChoice.cpp)
    virtual std::array<int, 2> OptimalCribCards(bool mine, Strength mode, const Hand& other) const;
    // Novice and professor, which need no other hand.
    virtual std::array<int, 2> OptimalCribCards(bool mine, Strength mode) const;
    virtual std::array<int, 2> OptimalCribCards(bool mine) const;
    // The position (1 to 4) of the card that `who` lays next in the pegging, at the
    // strength g::computerAbility, or 0 when no unplayed card fits: the computer's own
    // play (this is g::opponentHand) or the player's hint (this is g::playerHand). Reads
    // g::board, g::crib and, at god, the other side's unplayed cards.
    // (HandPeggingChoice.cpp)
    virtual int OptimalPeggingCard(Side who) const;
    // The position of the card to give back in the card swap: the one whose absence
    // leaves the other cards the highest show count, the highest position on a tie.
    // (HandSwapChoice.cpp)
    virtual int OptimalSwapCard() const;

    // The starter turned for this hand's show; nil while none is.
    CardPtr cutCard;
    // Only a five-card flush counts in the crib.
    bool isCrib = false;
    // The cards the show counts, rebuilt by TrimCards (the same card objects).
    std::vector<CardPtr> cardsTrimmed;
    // The lines written by Evaluate(true).
    QStringList handEvaluationText;

protected:
    std::vector<CardPtr> c;
};

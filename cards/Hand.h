#pragma once

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "cards/CribbageCard.h"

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

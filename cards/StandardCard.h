#pragma once

#include <QString>

#include "cards/Card.h"
#include "platform/ResourceStore.h"

// A card with a face picture, and the face value and suit read from its index.
class StandardCard : public Card {
public:
    // Face value: 1 ace to 13 king; 0 for the back.
    virtual int getCardValue() const;
    // Suit: 1 spades, 2 hearts, 3 diamonds, 4 clubs; 0 for the back.
    virtual int getCardSuit() const;
    // Short text: "1S" for the ace of spades, "10H", "KC"; "0" for the back.
    // Nothing in the program calls it yet.
    virtual QString getCardStringRepresentation() const;
    // Stores the index and picks the matching picture: the back for 0, none for -1, the
    // face for 1-52; any other index leaves the picture as it was.
    virtual void setCard(int newIndex);

    // The shared, cached picture of the catalog; nil while the resource is missing.
    Picture pic;
};

#pragma once

#include "cards/Hand.h"

// A hand that fills itself with whole packs. After a shuffle positions 1-6 are the
// player's cards, 7-12 the computer's and 13 the starter.
class Deck : public Hand {
public:
    // packs x 52 new cards, position i holding the card of index i. Element 0 keeps what
    // it held.
    virtual void Initialize(int packs);
};

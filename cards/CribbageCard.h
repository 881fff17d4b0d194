#pragma once

#include <memory>

#include "cards/StandardCard.h"

// A card as cribbage counts it: the counting value caps at 10, and the card remembers
// whether it has been played in the current hand's pegging.
class CribbageCard : public StandardCard {
public:
    virtual int getCribbageValue() const;
    virtual void setIsUsed(bool used);
    virtual bool getIsUsed() const;

private:
    bool isUsed = false;
};

// Cards are shared: a hand, the crib, the pegging row and a hand's trimmed list hold the
// same objects, so a card played through one is seen as played through all.
using CardPtr = std::shared_ptr<CribbageCard>;

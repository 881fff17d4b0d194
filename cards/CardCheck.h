#pragma once

#include "cards/CribbageCard.h"
#include "platform/Exceptions.h"

// The card a hand position holds, for the operations that read one: an empty position
// raises NilObjectException rather than reaching a null object.
inline const CribbageCard& cardAt(const CardPtr& card)
{
    if (!card)
        throw NilObjectException("an empty position in a hand was read as a card");
    return *card;
}

/*
 * Resize comes first, so positions 1 to packs x 52 exist before setCard, which ignores any
 * position outside the hand.
 */
#include "cards/Deck.h"

void Deck::Initialize(int packs)
{
    const int count = packs * 52;
    Resize(count);
    for (int i = 1; i <= count; ++i) {
        auto card = std::make_shared<CribbageCard>();
        card->setCard(i);
        setCard(i, std::move(card));
    }
}

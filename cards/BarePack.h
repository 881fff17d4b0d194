#pragma once

#include <algorithm>
#include <vector>

#include "cards/CribbageCard.h"

// One pack of cards (index i at element i - 1) that the computer's choices try as
// starters and replies. The choices only read these cards and never hand them out, so
// the pack is made once, without pictures, instead of on every call.
inline const std::vector<CardPtr>& barePack()
{
    static const std::vector<CardPtr> pack = [] {
        std::vector<CardPtr> cards;
        for (int index = 1; index <= 52; ++index) {
            cards.push_back(std::make_shared<CribbageCard>());
            cards.back()->SetIndex(index);
        }
        return cards;
    }();
    return pack;
}

// The cards of the pack whose index is not among `seen`, in ascending order of index.
inline std::vector<CardPtr> packLess(const std::vector<int>& seen)
{
    std::vector<CardPtr> rest;
    for (const CardPtr& card : barePack())
        if (std::find(seen.begin(), seen.end(), card->GetIndex()) == seen.end())
            rest.push_back(card);
    return rest;
}

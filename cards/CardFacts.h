#pragma once

#include <array>
#include <span>
#include <vector>

#include "cards/CribbageCard.h"

// What the scoring reads of a card: face value, suit and counting value.
struct CardFact {
    int value = 0;
    int suit = 0;
    int count = 0;
};

// A short list kept on the stack for any hand the game scores (at most a hand and its
// starter), so that scoring allocates nothing; longer lists go to the heap.
template <typename T>
class ShortList {
public:
    explicit ShortList(std::size_t size) : length(size)
    {
        if (size > onStack.size())
            onHeap.resize(size);
    }
    T* data() { return onHeap.empty() ? onStack.data() : onHeap.data(); }
    std::span<T> items() { return {data(), length}; }

private:
    std::array<T, 8> onStack{};
    std::vector<T> onHeap;
    std::size_t length;
};

// The facts of entries 1 onwards of a hand's trimmed list, read once per count.
class TrimmedFacts : public ShortList<CardFact> {
public:
    explicit TrimmedFacts(const std::vector<CardPtr>& trimmed)
        : ShortList(trimmed.empty() ? 0 : trimmed.size() - 1)
    {
        CardFact* fact = data();
        for (std::size_t i = 1; i < trimmed.size(); ++i, ++fact)
            *fact = {trimmed[i]->getCardValue(), trimmed[i]->getCardSuit(), trimmed[i]->getCribbageValue()};
    }
};

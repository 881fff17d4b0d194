#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "cards/Hand.h"

namespace cardfix {

// The index of a card named by value letter and suit letter: "as", "5h", "td", "kc".
inline int indexOf(std::string_view code)
{
    constexpr std::string_view values = "a23456789tjqk";
    constexpr std::string_view suits = "shdc";
    return static_cast<int>(13 * suits.find(code[1]) + values.find(code[0]) + 1);
}

inline CardPtr card(std::string_view code)
{
    auto made = std::make_shared<CribbageCard>();
    made->setCard(indexOf(code));
    return made;
}

// A hand resized to 0 with the cards appended in the order given.
using Codes = std::vector<std::string_view>;

inline std::shared_ptr<Hand> hand(const Codes& codes)
{
    auto made = std::make_shared<Hand>();
    made->Resize(0);
    for (auto code : codes)
        made->appendCard(card(code));
    return made;
}

// With a starter; an empty code leaves the hand without one.
inline std::shared_ptr<Hand> hand(const Codes& codes, std::string_view starter)
{
    auto made = hand(codes);
    if (!starter.empty())
        made->cutCard = card(starter);
    return made;
}

} // namespace cardfix

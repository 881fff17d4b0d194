#pragma once

#include <QAnyStringView>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardCode.h"
#include "cards/Hand.h"

namespace cardfix {

// The index of a card named by its code, read by the program's own parser as the table
// reads a typed code: "as" the ace of spades, "5h", "td", "kc" the king of clubs. A code
// that names no card is a mistake in the test and throws.
inline int indexOf(QAnyStringView code)
{
    const QString text = code.toString();
    const int index = cardCodeIndex(text);
    if (index == 0)
        throw std::invalid_argument("not a card code: " + text.toStdString());
    return index;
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

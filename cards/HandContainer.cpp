/*
 * Stores cards in the vector c, where position p is element p and element 0 is the spare slot, so
 * c always holds getSize plus one elements. The positional methods check against getSize, and
 * Shuffle, TrimCards and sortCards touch only positions 1 onwards.
 */
#include <algorithm>
#include <cassert>

#include "app/g.h"
#include "cards/CardCheck.h"
#include "cards/Hand.h"

void Hand::Resize(int upperBound)
{
    assert(upperBound >= -1);
    // Resize(3) makes four elements, 0 to 3, while Resize(-1) leaves none, which is the
    // never-resized state.
    c.resize(static_cast<std::size_t>(std::max(upperBound, -1) + 1));
}

CardPtr Hand::getCard(int position) const
{
    const bool inside = position >= 0 && position <= getSize();
    assert(inside);
    return inside ? c[static_cast<std::size_t>(position)] : nullptr;
}

void Hand::setCard(int position, CardPtr card)
{
    const bool inside = position >= 0 && position <= getSize();
    assert(inside);
    if (inside)
        c[static_cast<std::size_t>(position)] = std::move(card);
}

int Hand::getSize() const
{
    // An empty vector gives -1, so no position passes the checks on a hand that was never resized.
    return static_cast<int>(c.size()) - 1;
}

void Hand::discard(int position)
{
    const bool inside = position >= 0 && position <= getSize();
    assert(inside);
    if (inside)
        c.erase(c.begin() + position);
}

void Hand::appendCard(CardPtr card)
{
    c.push_back(std::move(card));
}

CardPtr Hand::popCard()
{
    assert(!c.empty());
    if (c.empty())
        return nullptr;
    CardPtr last = std::move(c.back());
    c.pop_back();
    return last;
}

// A draw without replacement: the first card drawn ends at position 1. The draw bounds
// shrink from n to 1, so a scripted generator can lay out any order.
void Hand::Shuffle()
{
    const int n = getSize();
    if (n < 1)
        return;
    if (!g::r)
        throw NilObjectException("the random generator does not exist");
    std::vector<CardPtr> drawn;
    drawn.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const int k = g::r->InRange(1, n + 1 - i);
        // Erasing element k moves the undrawn cards down, so positions 1 to n - i hold exactly the
        // cards not yet drawn.
        drawn.push_back(std::move(c[static_cast<std::size_t>(k)]));
        c.erase(c.begin() + k);
    }
    // Element 0 is never drawn because k is at least 1, so it stays in front of the reordered
    // cards.
    c.insert(c.end(), std::make_move_iterator(drawn.begin()), std::make_move_iterator(drawn.end()));
}

void Hand::TrimCards()
{
    cardsTrimmed.clear();
    cardsTrimmed.push_back(nullptr);
    for (std::size_t i = 1; i < c.size(); ++i) {
        // An empty position throws NilObjectException through cardAt, and cards of index 0 or
        // below are left out.
        if (cardAt(c[i]).GetIndex() > 0)
            cardsTrimmed.push_back(c[i]);
    }
    if (cutCard)
        cardsTrimmed.push_back(cutCard);
}

void Hand::sortCards()
{
    if (getSize() < 2)
        return;
    // Every card is checked before any moves, so a failed sort loses no card.
    std::for_each(c.begin() + 1, c.end(), cardAt);
    std::stable_sort(c.begin() + 1, c.end(),
        [](const CardPtr& a, const CardPtr& b) { return a->getCardValue() < b->getCardValue(); });
}

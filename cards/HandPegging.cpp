#include <algorithm>

#include "app/g.h"
#include "cards/CardCheck.h"
#include "cards/Hand.h"

// The pegging row's cards lie at positions 1 to getSize, the latest last. Each rule walks
// back from the latest card and stops where the latest cards stop scoring; a card with no
// face (index 0 or below) ends a pair or a run, since the show rules it follows do not
// count such cards.

int Hand::cardValueSum()
{
    int count = 0;
    for (int i = 1; i <= getSize(); ++i)
        count += cardAt(c[static_cast<std::size_t>(i)]).getCribbageValue();
    return count;
}

int Hand::peggingArithmeticPoints()
{
    const int count = cardValueSum();
    return count == g::sumDesired15 || count == g::sumDesired31 ? 2 : 0;
}

// k latest cards of one face value score k(k - 1): 2, 6, 12.
int Hand::peggingPairPoints()
{
    const int n = getSize();
    if (n < 1)
        return 0;
    const CribbageCard& latest = cardAt(c[static_cast<std::size_t>(n)]);
    if (latest.GetIndex() <= 0)
        return 0;
    int same = 1;
    for (int i = n - 1; i >= 1; --i) {
        const CribbageCard& card = cardAt(c[static_cast<std::size_t>(i)]);
        if (card.GetIndex() <= 0 || card.getCardValue() != latest.getCardValue())
            break;
        ++same;
    }
    return same * (same - 1);
}

// The longest m of 3 or more whose latest m cards, in any order, are m consecutive face
// values; the first repeated value ends the search.
int Hand::peggingRunPoints()
{
    const int n = getSize();
    if (n < 3)
        return 0;
    int best = 0;
    int taken = 0;
    int low = 14;
    int high = 0;
    unsigned seen = 0;
    for (int i = n; i >= 1; --i) {
        const CribbageCard& card = cardAt(c[static_cast<std::size_t>(i)]);
        const int value = card.getCardValue();
        if (card.GetIndex() <= 0 || (seen >> value & 1u))
            break;
        seen |= 1u << value;
        ++taken;
        low = std::min(low, value);
        high = std::max(high, value);
        if (taken >= 3 && high - low == taken - 1)
            best = taken;
    }
    return best;
}

// The latest card and the cards of its suit laid straight before it.
int Hand::peggingFlushPoints(int minimum)
{
    const int n = getSize();
    if (n < minimum || n < 1)
        return 0;
    const int suit = cardAt(c[static_cast<std::size_t>(n)]).getCardSuit();
    int length = 1;
    for (int i = n - 1; i >= 1 && cardAt(c[static_cast<std::size_t>(i)]).getCardSuit() == suit; --i)
        ++length;
    return length < minimum ? 0 : length;
}

PeggingScore Hand::peggingScore()
{
    PeggingScore score;
    score.run = peggingRunPoints();
    score.target = peggingArithmeticPoints();
    score.pairs = peggingPairPoints();
    if (g::pegFlushes)
        score.flush = peggingFlushPoints(3);
    return score;
}

int Hand::peggingPoints()
{
    return peggingScore().total();
}

bool Hand::fits(int value)
{
    return cardValueSum() + value <= g::sumDesired31;
}

bool Hand::hasLegalPlay(Hand& row) const
{
    for (int i = 1; i <= 4; ++i) {
        const CribbageCard& card = cardAt(getCard(i));
        if (!card.getIsUsed() && row.fits(card.getCribbageValue()))
            return true;
    }
    return false;
}

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "app/g.h"
#include "cards/CardFacts.h"
#include "cards/Hand.h"

// Each rule is a function of the trimmed cards' facts, so that Evaluate trims and reads
// the cards once for all five rules; each single rule trims the hand itself.
namespace {

using Cards = std::span<const CardFact>;

// Every non-empty set of cards is tried once. A Gray code walks the sets changing one
// card at a time, so each set's sum costs one addition and no table.
int fifteens(Cards cards, int target)
{
    assert(cards.size() <= 62);
    const int n = static_cast<int>(std::min<std::size_t>(cards.size(), 62));
    int points = 0;
    int sum = 0;
    std::uint64_t taken = 0;
    for (std::uint64_t step = 1; step < (std::uint64_t{1} << n); ++step) {
        const int card = std::countr_zero(step);
        taken ^= std::uint64_t{1} << card;
        sum += (taken >> card & 1) ? cards[card].count : -cards[card].count;
        if (sum == target)
            points += 2;
    }
    return points;
}

int pairs(Cards cards)
{
    int points = 0;
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i].value == cards[j].value)
                points += 2;
    return points;
}

// Walks the sorted face values keeping, for the run under way, how many cards carry each
// of its values. With stopAtBreak the walk ends at the first repeat or gap: only a run
// that starts at the lowest card counts, its multiples ignored. (The pegging walks back
// from the latest card instead, in HandPegging.cpp.)
int runs(Cards cards, bool stopAtBreak)
{
    const std::size_t n = cards.size();
    if (n < 3)
        return 0;
    ShortList<int> sorted(n);
    ShortList<int> counters(n);
    std::span<int> values = sorted.items();
    std::span<int> multiples = counters.items();
    std::transform(cards.begin(), cards.end(), values.begin(), [](const CardFact& c) { return c.value; });
    std::sort(values.begin(), values.end());
    std::fill(multiples.begin(), multiples.end(), 1);

    std::size_t length = 1;
    int total = 0;
    auto scoreRun = [&] {
        if (length < 3)
            return;
        int product = static_cast<int>(length);
        for (std::size_t i = 0; i < length; ++i)
            product *= multiples[i];
        total += product;
    };
    for (std::size_t i = 1; i < n; ++i) {
        if (values[i] == values[i - 1]) {
            if (stopAtBreak)
                break;
            ++multiples[length - 1];
        } else if (values[i] == values[i - 1] + 1) {
            ++length;
        } else {
            scoreRun();
            length = 1;
            if (stopAtBreak)
                break;
            std::fill(multiples.begin(), multiples.end(), 1);
        }
    }
    scoreRun();
    return total;
}

// The last entry is the starter.
int knobs(Cards cards)
{
    int points = 0;
    for (std::size_t i = 0; i + 1 < cards.size(); ++i)
        if (cards[i].value == 11 && cards[i].suit == cards.back().suit)
            ++points;
    return points;
}

// The last entry stands as the starter whether or not one is set, so a four-card hand
// without a starter never shows four hand cards of one suit.
int flush(Cards cards, int minimum, bool isCrib)
{
    const int n = static_cast<int>(cards.size());
    if (n == 0)
        return 0;
    const int suit = cards[0].suit;
    bool same = true;
    int count = 1;
    for (int i = 1; i < n - 1; ++i) {
        if (cards[static_cast<std::size_t>(i)].suit != suit) {
            same = false;
            break;
        }
        ++count;
    }
    if (count < minimum || !same)
        return 0;
    if (cards.back().suit == suit)
        return n;
    return isCrib ? 0 : n - 1;
}

} // namespace

int Hand::Evaluate(bool writeText)
{
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    const Cards cards = facts.items();
    const int fifteenPoints = fifteens(cards, g::sumDesired15);
    const int pairPoints = pairs(cards);
    const int runPoints = runs(cards, false);
    const int knobPoints = cutCard ? knobs(cards) : 0;
    const int flushPoints = flush(cards, 4, isCrib);
    if (writeText) {
        handEvaluationText = {
            QString("%1 points for %2s").arg(fifteenPoints).arg(g::sumDesired15),
            QString("%1 points for runs").arg(runPoints),
            QString("%1 points for pairs").arg(pairPoints),
            QString("%1 points for a flush").arg(flushPoints),
            QString("%1 points for knobs").arg(knobPoints),
        };
    }
    return fifteenPoints + pairPoints + runPoints + knobPoints + flushPoints;
}

int Hand::Evaluate()
{
    return Evaluate(false);
}

int Hand::ArithmeticPoints(int target)
{
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    return fifteens(facts.items(), target);
}

int Hand::PairPoints()
{
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    return pairs(facts.items());
}

int Hand::RunPoints(bool stopAtBreak)
{
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    return runs(facts.items(), stopAtBreak);
}

int Hand::RunPoints()
{
    return RunPoints(false);
}

int Hand::Knobs()
{
    if (!cutCard)
        return 0;
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    return knobs(facts.items());
}

int Hand::FlushPoints(int minimum)
{
    TrimCards();
    TrimmedFacts facts(cardsTrimmed);
    return flush(facts.items(), minimum, isCrib);
}

int Hand::FlushPoints()
{
    return FlushPoints(4);
}

#include <algorithm>
#include <limits>

#include "app/g.h"
#include "cards/BarePack.h"
#include "cards/CardCheck.h"
#include "cards/Hand.h"
#include "cards/Statistics.h"

namespace {

// Row i keeps the positions of keepRows[i] and lays away those of layRows[i]; both list
// their positions in descending order, which is the order the cards enter the working
// hands.
struct Splits {
    IntTable keepRows;
    IntTable layRows;
};

const Splits& splits()
{
    static const Splits tables = [] {
        Statistics statistics;
        return Splits{statistics.Combinations(6, 4), statistics.Combinations(6, 2, true)};
    }();
    return tables;
}

void fill(Hand& working, const Hand& from, const std::vector<int>& positions)
{
    working.Resize(0);
    for (int position : positions)
        working.appendCard(from.getCard(position + 1));
}

// The unseen cards: the pack less every card of the hand, by index.
std::vector<CardPtr> unseenBy(const Hand& hand)
{
    std::vector<int> seen;
    for (int i = 1; i <= hand.getSize(); ++i)
        seen.push_back(cardAt(hand.getCard(i)).GetIndex());
    return packLess(seen);
}

} // namespace

// Values each of the fifteen splits of six cards by the show scores it leads to, the crib
// counting for the side that chooses when `mine`, against it otherwise:
//   novice: the kept four and the laid-away two alone, no starter;
//   professor: summed over every unseen card as the starter;
//   god: with the real starter and the other side's two discards (other's positions
//        1 and 2, its cutCard the starter).
// The first split holds on equal values. The search starts from the first split's value,
// not from zero, so a side that must lay into the other's crib picks the least harmful
// split even when every split is worth less than nothing.
std::array<int, 2> Hand::OptimalCribCards(bool mine, Strength mode, const Hand& other) const
{
    const Splits& rows = splits();
    const std::vector<CardPtr> starters = mode == Strength::professor ? unseenBy(*this) : std::vector<CardPtr>{};
    const double cribSign = mine ? 1.0 : -1.0;
    Hand keep;
    Hand crib;
    auto value = [&] { return keep.Evaluate() + cribSign * crib.Evaluate(); };

    double best = -std::numeric_limits<double>::infinity();
    std::size_t chosen = 0;
    for (std::size_t r = 0; r < rows.keepRows.size(); ++r) {
        fill(keep, *this, rows.keepRows[r]);
        fill(crib, *this, rows.layRows[r]);
        crib.isCrib = true;
        double v = 0.0;
        if (mode == Strength::novice) {
            v = value();
        } else if (mode == Strength::professor) {
            for (const CardPtr& starter : starters) {
                keep.cutCard = crib.cutCard = starter;
                v += value();
            }
        } else if (mode == Strength::god) {
            for (int i = 1; i <= std::min(2, other.getSize()); ++i)
                crib.appendCard(other.getCard(i));
            keep.cutCard = crib.cutCard = other.cutCard;
            v = value();
        }
        if (v > best) {
            best = v;
            chosen = r;
        }
    }
    std::array<int, 2> laid{rows.layRows[chosen][0], rows.layRows[chosen][1]};
    std::sort(laid.begin(), laid.end());
    return laid;
}

std::array<int, 2> Hand::OptimalCribCards(bool mine, Strength mode) const
{
    return OptimalCribCards(mine, mode, Hand());
}

std::array<int, 2> Hand::OptimalCribCards(bool mine) const
{
    return OptimalCribCards(mine, Strength::professor);
}

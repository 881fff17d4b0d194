/*
 * Scores every set of four distinct cards from one 52-card deck with each of the 48 other cards as
 * starter, and tallies each score into the census's hand and crib counts.
 */
#include "tools/ScoreCensus.h"

#include "cards/Deck.h"

namespace {

void record(ScoreCensus::Counts& counts, int score)
{
    // A score outside 0 to 29 is dropped, not counted.
    if (score >= 0 && score < static_cast<int>(counts.size()))
        ++counts[static_cast<std::size_t>(score)];
}

} // namespace

// One hand object is filled again for every case, so the census allocates nothing after
// its first show.
ScoreCensus ScoreCensus::take()
{
    Deck pack;
    pack.Initialize(1);
    ScoreCensus census;
    Hand shown;
    shown.Resize(4);
    // Strictly rising indices give each four-card set once: 270,725 sets.
    for (int a = 1; a <= 52; ++a)
        for (int b = a + 1; b <= 52; ++b)
            for (int c = b + 1; c <= 52; ++c)
                for (int d = c + 1; d <= 52; ++d) {
                    shown.setCard(1, pack.getCard(a));
                    shown.setCard(2, pack.getCard(b));
                    shown.setCard(3, pack.getCard(c));
                    shown.setCard(4, pack.getCard(d));
                    for (int s = 1; s <= 52; ++s) {
                        // The starter skips the four held cards, so each set meets 48 starters.
                        if (s == a || s == b || s == c || s == d)
                            continue;
                        shown.cutCard = pack.getCard(s);
                        shown.isCrib = false;
                        record(census.hand, shown.Evaluate());
                        // The same cards and starter are scored again, as a crib.
                        shown.isCrib = true;
                        record(census.crib, shown.Evaluate());
                    }
                }
    return census;
}

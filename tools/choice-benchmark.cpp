// Times the computer's choices on seeded random positions and prints the median time of
// one discard choice and one pegging choice at each strength, in microseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/g.h"
#include "cards/Deck.h"
#include "tools/Usage.h"

namespace {

constexpr int positions = 300;

// Positions are dealt from a shuffled deck: cards first to first + count - 1.
std::shared_ptr<Hand> handOf(const Deck& deck, int first, int count)
{
    auto h = std::make_shared<Hand>();
    h->Resize(0);
    for (int i = first; i < first + count; ++i) {
        deck.getCard(i)->setIsUsed(false);
        h->appendCard(deck.getCard(i));
    }
    return h;
}

template <typename Call>
double microseconds(Call call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double discardMedian(int mode, Deck& deck)
{
    std::vector<double> times;
    for (int i = 0; i < positions; ++i) {
        deck.Shuffle();
        auto six = handOf(deck, 1, 6);
        auto crib = handOf(deck, 7, 2);
        crib->cutCard = deck.getCard(13);
        times.push_back(microseconds([&] { six->OptimalCribCards(i % 2 == 0, strengthOf(mode), *crib); }));
    }
    return median(times);
}

// The computer to lay after one or two cards of the count, as in play.
double peggingMedian(int strength, Deck& deck)
{
    g::computerAbility = strength;
    std::vector<double> times;
    for (int i = 0; i < positions; ++i) {
        deck.Shuffle();
        g::playerHand = handOf(deck, 1, 4);
        g::opponentHand = handOf(deck, 5, 4);
        g::crib = handOf(deck, 9, 4);
        g::board = std::make_shared<Hand>();
        g::board->Resize(0);
        g::playerHand->getCard(1)->setIsUsed(true);
        g::board->appendCard(g::playerHand->getCard(1));
        times.push_back(microseconds([] { g::opponentHand->OptimalPeggingCard(Side::computer); }));
    }
    return median(times);
}

} // namespace

// What --help prints.
const char usage[] = "usage: choice-benchmark\n";

int main(int argc, char* argv[])
{
    answerHelp(argc, argv, usage);
    g::r = std::make_shared<Random>(1u);
    Deck deck;
    deck.Initialize(1);
    for (int mode : {0, 1, 2})
        std::printf("discard strength %d: median %.1f us\n", mode, discardMedian(mode, deck));
    for (int strength : {g::strengthNovice, g::strengthProfessor, g::strengthGod})
        std::printf("pegging strength %d: median %.1f us\n", strength, peggingMedian(strength, deck));
    return 0;
}

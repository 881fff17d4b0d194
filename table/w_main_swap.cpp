// The card swap: the player gives one dealt card and the computer gives back the card
// whose absence leaves its other five the highest show count.

#include "table/w_main.h"

#include "app/g.h"
#include "cards/Hand.h"

int w_main::cardToGiveInSwap()
{
    Hand trial;
    const int size = g::opponentHand->getSize();
    trial.Resize(0);
    for (int i = 1; i <= size; ++i)
        trial.appendCard(g::opponentHand->getCard(i));
    // Starting from the highest position means a hand whose every five counts 0 still
    // gives a real card; the highest position keeps winning ties.
    int bestScore = 0;
    int bestPosition = size;
    for (int i = size; i >= 1; --i) {
        const auto card = trial.getCard(i);
        trial.discard(i);
        const int score = trial.Evaluate();
        if (score > bestScore) {
            bestScore = score;
            bestPosition = i;
        }
        trial.appendCard(card);
    }
    return bestPosition;
}

void w_main::swapCards()
{
    const int given = cardToGiveInSwap();
    const auto fromOpponent = g::opponentHand->getCard(given);
    g::opponentHand->setCard(given, g::playerHand->getCard(g::playerCardToSwap));
    g::playerHand->setCard(g::playerCardToSwap, fromOpponent);
}

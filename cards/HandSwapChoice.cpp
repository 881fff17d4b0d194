#include "cards/Hand.h"

int Hand::OptimalSwapCard() const
{
    Hand trial;
    const int size = getSize();
    trial.Resize(0);
    for (int i = 1; i <= size; ++i)
        trial.appendCard(getCard(i));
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

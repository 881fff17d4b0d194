// The card swap: the player gives one dealt card and the computer gives back the card
// whose absence leaves its other five the highest show count.

#include "table/w_main.h"

#include "app/g.h"
#include "cards/Hand.h"

void w_main::swapCards()
{
    const int given = g::opponentHand->OptimalSwapCard();
    const auto fromOpponent = g::opponentHand->getCard(given);
    g::opponentHand->setCard(given, g::playerHand->getCard(g::playerCardToSwap));
    g::playerHand->setCard(g::playerCardToSwap, fromOpponent);
}

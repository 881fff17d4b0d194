/*
 * Fills module g's shared pointers for a run: it stores the given generator and sound queue, and
 * builds a fresh deck, log, four empty hands and progress monitor.
 */
#include "table/SharedObjects.h"

#include "app/Logger.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"

void makeSharedObjects(std::shared_ptr<Random> random, std::shared_ptr<QueuedSound> sound)
{
    g::r = std::move(random);
    g::mainDeck = std::make_shared<Deck>();
    g::mainLogger = std::make_shared<Logger>();
    g::mainDeck->Initialize(1);
    // Every hand slot gets a new Hand object that is sized to zero cards.
    for (auto* hand : {&g::board, &g::playerHand, &g::opponentHand, &g::crib}) {
        *hand = std::make_shared<Hand>();
        (*hand)->Resize(0);
    }
    g::q = std::move(sound);
    g::progressionControl = std::make_shared<progressMonitor>();
}

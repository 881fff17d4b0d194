/*
 * Empties every shared object and window reference, then clears the three profile names, once at
 * program exit.
 */
#include "app/g.h"

namespace g {

void releaseGlobals()
{
    r.reset();
    mainDeck.reset();
    mainLogger.reset();
    playerHand.reset();
    opponentHand.reset();
    crib.reset();
    board.reset();
    q.reset();
    previousOpponentHand.reset();
    previousPlayerHand.reset();
    previousCrib.reset();
    playerProfile.clear();
    playerProfiles.clear();
    opponentProfile.clear();
    progressionControl.reset();
    statsWindow.clear();
    gw_updates.clear();
}

} // namespace g

#pragma once

#include "app/g.h"

namespace testenv {

// Puts the settings, the profiles and the game state of module g back to the values they
// have when the program starts, and leaves the shared objects as they are, so that a case
// can start afresh while its windows stay open.
inline void resetGlobalValues()
{
    g::sumDesired15 = 15;
    g::sumDesired31 = 31;
    g::sumDesired15lower = 13;
    g::sumDesired15upper = 17;
    g::sumDesired31lower = 25;
    g::sumDesired31upper = 36;
    g::random15 = g::random31 = g::cardSwap = g::pegFlushes = false;
    g::computerAbility = g::strengthProfessor;

    g::playerProfile.clear();
    g::playerProfiles.clear();
    g::opponentProfile.clear();

    g::tableBackdrop = 0;
    g::sequence = g::showSuggest = g::showProgress = false;
    g::progressWidth = g::progressHeight = g::progressTop = g::progressLeft = 0;
    g::progressFontSize = 0;

    g::state = g::stateCribChoice;
    g::yourCrib = g::playerSaysGo = g::opponentSaysGo = false;
    g::lastCard = g::noSide;
    g::handCount = g::gameCount = g::playerCardToSwap = 0;
    g::previousSumDesired15 = 0;
    g::cheat = g::cheated = g::statsWindowOpen = g::runningLeopard = false;
    g::toldResultsUnsaved = false;
}

// Module g as the program starts: every value as above and no shared object made, so that
// no test sees what an earlier one left behind. Every fixture starts from here and then
// sets only what its cases need.
inline void resetGlobals()
{
    g::r.reset();
    g::mainDeck.reset();
    g::mainLogger.reset();
    g::board.reset();
    g::playerHand.reset();
    g::opponentHand.reset();
    g::crib.reset();
    g::q.reset();
    g::progressionControl.reset();
    g::previousPlayerHand.reset();
    g::previousOpponentHand.reset();
    g::previousCrib.reset();
    g::statsWindow.clear();
    g::gw_updates.clear();
    resetGlobalValues();
}

} // namespace testenv

// Suggest Play: marks what the computer would do in the player's place. A hint only
// marks; it plays nothing, lays nothing away and makes no sound.

#include "table/w_main.h"

#include "app/g.h"
#include "cards/Hand.h"
#include "table/bevelButtonImageWell.h"

void w_main::helpAction()
{
    if (g::state == g::stateCribChoice)
        helpCribSelection();
    else if (g::state == g::statePegging)
        helpPlay();
}

void w_main::helpCribSelection()
{
    // The discard hint is always the Professor's, whatever the opponent.
    helpCribSelection(Strength::professor);
}

void w_main::helpCribSelection(Strength mode)
{
    const std::array<int, 2> discards = g::playerHand->OptimalCribCards(g::yourCrib, mode);
    for (bevelButtonImageWell* indicator : bb_player)
        indicator->setValue(false);
    for (int position : discards)
        bb_player(position)->setValue(true);
    setPBCribEnabled(true);
}

void w_main::helpPlay()
{
    // No card fits while the count waits for Continue: there is nothing to mark then.
    const int position = g::playerHand->OptimalPeggingCard(Side::player);
    // Only the hinted card is marked: the marks of earlier hints stay beside it.
    if (position >= 1 && position <= 4)
        bb_player(position - 1)->setValue(true);
}

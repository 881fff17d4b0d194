/*
 * Exposes st_crib as the message line and forwards peg redraws to the board canvas.
 */
#include "table/w_main.h"

#include "table/BoardCanvas.h"

StaticText* w_main::messageLine()
{
    return st_crib;
}

void w_main::redrawPegs()
{
    cribbageBoard->redrawPegs();
}

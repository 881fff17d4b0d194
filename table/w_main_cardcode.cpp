/*
 * Turns a card code typed by the player into a card index through cardCodeIndex.
 */
#include "table/w_main.h"

#include "cards/CardCode.h"

int w_main::getKeyCodeCardIndex(const QString& code)
{
    return cardCodeIndex(code);
}

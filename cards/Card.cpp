/*
 * Plain accessors with no range check, so any int is kept as given.
 */
#include "cards/Card.h"

void Card::SetIndex(int newIndex)
{
    index = newIndex;
}

int Card::GetIndex() const
{
    return index;
}

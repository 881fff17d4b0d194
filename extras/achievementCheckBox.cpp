#include "extras/achievementCheckBox.h"

void achievementCheckBox::nextCheckState()
{
    // Only the window sets the value; the player's click changes nothing.
}
